#include "display/display_model.h"
#include "hosts/scripted_host.h"
#include "ratio.h"

int main(int argc, char** argv) {
  // No window: the scripted host's virtual time makes waits cost nothing.
  arkenta::ScriptedHost host;
  arkenta::set_graphics_mode(1);
  return arkenta::bench::run_and_report(argc, argv);
}
