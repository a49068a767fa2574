// The one way a test drives the program: the scripted host, with keys from
// its script or decided by the test at the moment the program asks for one,
// the screen recorded at every wait if asked, and the program's entry point
// run as a shell would run it.
//
// Two moments are offered to a test that decides keys as it goes:
//   - a key wait: the program blocks until a key arrives (the menu, an
//     information screen). at_key_wait must give a key.
//   - a frame poll: the quiz looks for a key once per frame, in its question
//     loop, in the fold-up animation or while practice explains a wrong
//     answer. at_frame_poll may give a key, which the program reads at once.
// A frame poll is the first poll after a wait while the quiz is asking,
// folding or explaining (its phase says so): those loops wait for each frame,
// then look for a key. The keyboard flush before a question's first frame comes
// while the quiz is still setting up and so is not one: a key given there would
// be thrown away.
//
// With none of the three set the driver is the plain scripted host.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/scripted_host.h"
#include "pc/bios.h"
#include "support/screen.h"

namespace arkenta {

class ProgramDriver : public ScriptedHost {
 public:
  std::function<BiosKey()> at_key_wait;
  std::function<std::optional<BiosKey>()> at_frame_poll;
  // Called at every wait and poll, before the above.
  std::function<void()> at_every_call;

  // Records the screen at every wait into `screens`, before any key of the
  // wait is delivered (default off).
  void record_screens(bool on) { record_screens_ = on; }
  std::vector<Screen> screens;

  // program_main with these arguments after the program's name.
  int run(std::vector<std::string> args = {});
  // The same, with what the program writes to standard output and standard
  // error kept in `out` and `err` instead.
  int run_capturing_output(std::vector<std::string> args = {});
  std::string out;
  std::string err;

  void wait(double deadline) override;
  void poll() override;

 private:
  bool record_screens_ = false;
  bool waited_ = false;  // a wait since the last poll
};

// program_main with these arguments after the program's name, on whatever
// host is installed.
int run_program_main(std::vector<std::string> args);

}  // namespace arkenta
