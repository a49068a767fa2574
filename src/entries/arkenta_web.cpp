// The browser edition's program: the shell on the web host. The page calls
// the exports below from its event handlers; they run while the program
// sleeps in a wait, and never wait themselves.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/web/web_host.h"
#include "record/browser_record.h"
#include "record/results_record.h"
#include "shell/program_entry.h"

namespace {

arkenta::WebHost* web_host = nullptr;

// The page writes a keydown's "key" and "code" here (UTF-8, cut to fit)
// before it calls arkenta_web_key_down.
constexpr int KEY_TEXT_BYTES = 64;
char key_text[KEY_TEXT_BYTES];
char code_text[KEY_TEXT_BYTES];

// clang-format off
EM_JS(double, js_test_clock, (), {
  return Module.arkentaTestClock === undefined ? -1 : Module.arkentaTestClock;
});

EM_JS(void, js_program_ended, (int status), {
  Module.arkentaPage.ended(status);
});
// clang-format on

// What the page's "Download my results" saves: the results of the player who
// plays now (the last one named) in the stored record text, as a record of
// its own, and its file's name after the player (arkenta-results-Anna.txt,
// other than letters, digits, "-" and "_" as "_"). False when the text holds
// no record.
bool players_results(const std::string& stored, std::string* file,
                     std::string* text) {
  const arkenta::ParsedRecord parsed = arkenta::parse_record(stored);
  if (parsed.version == 0) return false;
  std::string player = arkenta::DEFAULT_PLAYER;
  for (const arkenta::Result& r : parsed.results)
    if (r.kind == arkenta::RESULT_PLAYER) player = r.player;
  std::vector<arkenta::Result> kept;
  for (const arkenta::Result& r : parsed.results)
    if (arkenta::same_player(r.player, player)) kept.push_back(r);
  std::string name;
  bool in_run = false;  // of other characters, which are one "_"
  for (const char c : player) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain || !in_run) name += plain ? c : '_';
    in_run = !plain;
  }
  *file = "arkenta-results-" + name + ".txt";
  *text = arkenta::format_record(kept);
  return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* arkenta_web_key_text() { return key_text; }
EMSCRIPTEN_KEEPALIVE char* arkenta_web_code_text() { return code_text; }
EMSCRIPTEN_KEEPALIVE int arkenta_web_key_text_bytes() { return KEY_TEXT_BYTES; }

// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta, 16 AltGraph; 32 marks an
// auto-repeat (the key held down). Returns the
// DomKeyAction: 0 pass, 1 queue, 2 queue and pass, 3 full screen,
// 4 screenshot.
EMSCRIPTEN_KEEPALIVE int arkenta_web_key_down(int modifier_bits) {
  if (web_host == nullptr) return 0;
  arkenta::DomModifiers m;
  m.shift = (modifier_bits & 1) != 0;
  m.ctrl = (modifier_bits & 2) != 0;
  m.alt = (modifier_bits & 4) != 0;
  m.meta = (modifier_bits & 8) != 0;
  m.alt_graph = (modifier_bits & 16) != 0;
  key_text[KEY_TEXT_BYTES - 1] = 0;
  code_text[KEY_TEXT_BYTES - 1] = 0;
  return static_cast<int>(
      web_host->key_down(key_text, code_text, m, (modifier_bits & 32) != 0));
}

// The primary pointer on the canvas, in picture coordinates: pressed,
// moved while pressed, released, or taken over by the browser.
EMSCRIPTEN_KEEPALIVE void arkenta_web_pointer_down(int x, int y) {
  if (web_host != nullptr)
    web_host->pointer(arkenta::PointerEvent::press, x, y);
}
EMSCRIPTEN_KEEPALIVE void arkenta_web_pointer_move(int x, int y) {
  if (web_host != nullptr) web_host->pointer(arkenta::PointerEvent::move, x, y);
}
EMSCRIPTEN_KEEPALIVE void arkenta_web_pointer_up(int x, int y) {
  if (web_host != nullptr)
    web_host->pointer(arkenta::PointerEvent::release, x, y);
}
EMSCRIPTEN_KEEPALIVE void arkenta_web_pointer_cancel() {
  if (web_host != nullptr)
    web_host->pointer(arkenta::PointerEvent::cancel, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void arkenta_web_let_waits_pass(int n) {
  if (web_host != nullptr) web_host->let_waits_pass(n);
}

EMSCRIPTEN_KEEPALIVE double arkenta_web_wait_count() {
  return web_host == nullptr ? 0 : static_cast<double>(web_host->wait_count());
}

// The player's results in a stored record text (UTF-8): the file's name, a
// newline, and the text, in memory the page frees; nullptr when there are
// none. It reads only its argument, so that the page may ask after the
// program has ended too.
EMSCRIPTEN_KEEPALIVE char* arkenta_web_players_results(const char* stored) {
  std::string file, text;
  if (stored == nullptr || !players_results(stored, &file, &text))
    return nullptr;
  const std::string answer = file + "\n" + text;
  char* bytes = static_cast<char*>(std::malloc(answer.size() + 1));
  if (bytes != nullptr) std::memcpy(bytes, answer.c_str(), answer.size() + 1);
  return bytes;
}

}  // extern "C"

int main(int argc, char** argv) {
  arkenta::WebHost host(js_test_clock());
  web_host = &host;
  arkenta::install_host(&host);
  // Only the complete edition reads or writes it.
  arkenta::BrowserRecord record(
      []() -> std::time_t { return arkenta::bios_calendar_seconds(); });
  arkenta::install_record_storage(&record);
  const int status = arkenta::program_main(argc, argv);
  web_host = nullptr;
  js_program_ended(status);
  return status;
}
