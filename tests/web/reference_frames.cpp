// Plays the browser tests' session (session.txt) on the scripted host and
// writes each compared frame as raw RGBA (640 x 350 x 4 bytes, the canvas's
// layout) into a folder, so that the page's canvas can be compared with it.
// Keys are named as the page's DOM events name them and mapped through the
// page's own key map.
//
//   web_reference_frames SESSION DATA_DIR OUT_DIR
//
// The complete edition's record of results is kept in memory, starting from
// the session's "record" lines; what it holds at the end is written to
// OUT_DIR/record.txt (and a text kept aside to record-aside.txt).
//
// On the test clock the page stands still at every wait until the test
// presses a key or lets waits pass; the scripted host does the same here at
// each wait, so both see the same frames.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/web/dom_key_map.h"
#include "pc/bios.h"
#include "presentation/palette_rgba.h"
#include "record/browser_record.h"
#include "record/results_record.h"
#include "support/program_driver.h"

namespace {

struct Step {
  std::string kind;  // key, run, frame
  std::string name;
  int count = 0;
};

struct Session {
  uint32_t seed = 0;
  bool complete_edition = false;
  std::string record;  // the stored record of results at start
  std::vector<Step> steps;
};

struct SessionEnd {};

// The record of results in memory, as the page's local storage keeps it.
class MemoryRecord : public arkenta::RecordStorage {
 public:
  explicit MemoryRecord(std::string text) : text_(std::move(text)) {}
  bool begin_update() override { return true; }
  void end_update() override {}
  arkenta::ReadStatus read_all(std::string* text) override {
    if (text_.empty()) return arkenta::READ_ABSENT;
    *text = text_.substr(0, arkenta::RECORD_MAX_BYTES + 1);
    return arkenta::READ_OK;
  }
  // Named as the page names it.
  bool keep_aside(std::string* kept_as) override {
    aside_ = text_;
    *kept_as = arkenta::damaged_record_key(arkenta::bios_calendar_seconds(), 1);
    return true;
  }
  bool replace_all(const std::string& text) override {
    text_ = text;
    return true;
  }
  std::string location() override { return "memory"; }

  const std::string& text() const { return text_; }
  const std::string& aside() const { return aside_; }

 private:
  std::string text_;
  std::string aside_;
};

bool read_session(const std::string& path, Session* session) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Step step;
    if (!(words >> step.kind) || step.kind[0] == '#') continue;
    if (step.kind == "seed") {
      words >> session->seed;
    } else if (step.kind == "edition") {
      std::string edition;
      words >> edition;
      session->complete_edition = edition == "complete";
    } else if (step.kind == "record") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      session->record += rest + "\n";
    } else if (step.kind == "run") {
      words >> step.count;
      session->steps.push_back(step);
    } else {
      words >> step.name;
      session->steps.push_back(step);
    }
  }
  return true;
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The DOM "code" that goes with a plain key's value.
std::string dom_code(const std::string& key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
    return std::string("Key") + static_cast<char>(key[0] - 'a' + 'A');
  }
  return key;
}

bool write_rgba(const std::string& path, const arkenta::CapturedFrame& f) {
  std::vector<uint8_t> rgba(f.pixels.size() * 4);
  for (size_t i = 0; i < f.pixels.size(); ++i) {
    const arkenta::Rgb rgb =
        arkenta::rgb_of_palette_value(f.palette[f.pixels[i] & 0x0F]);
    rgba[4 * i] = rgb.r;
    rgba[4 * i + 1] = rgb.g;
    rgba[4 * i + 2] = rgb.b;
    rgba[4 * i + 3] = 0xFF;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(rgba.data()),
            static_cast<std::streamsize>(rgba.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SESSION DATA_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  Session session;
  if (!read_session(argv[1], &session)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string out_dir = argv[3];
  if (chdir(argv[2]) != 0) {
    std::perror(argv[2]);
    return 1;
  }

  const std::vector<Step>& steps = session.steps;
  arkenta::ProgramDriver host;
  host.set_calendar_seconds(session.seed);
  MemoryRecord record(session.record);
  arkenta::install_record_storage(&record);
  size_t next = 0;
  int waits_to_pass = 0;
  bool failed = false;
  host.on_wait([&] {
    if (waits_to_pass > 0) {
      --waits_to_pass;
      return;
    }
    while (next < steps.size()) {
      const Step& step = steps[next++];
      if (step.kind == "frame") {
        const std::string path = out_dir + "/" + step.name + ".rgba";
        if (host.last_frame().pixels.empty() ||
            !write_rgba(path, host.last_frame())) {
          std::fprintf(stderr, "cannot write %s\n", path.c_str());
          failed = true;
        }
        std::printf("%s: wait %lld, %.2f s\n", step.name.c_str(),
                    static_cast<long long>(host.wait_count()), host.now());
      } else if (step.kind == "key") {
        const arkenta::DomKeyDown key =
            arkenta::map_dom_key_down(step.name, dom_code(step.name), {});
        if (key.action != arkenta::DomKeyAction::queue &&
            key.action != arkenta::DomKeyAction::queue_and_pass) {
          std::fprintf(stderr, "%s is no key for the program\n",
                       step.name.c_str());
          failed = true;
          throw SessionEnd{};
        }
        host.keys_at_next_wait({key.key});
        return;
      } else if (step.kind == "run") {
        // This wait is the first of them.
        waits_to_pass = step.count - 1;
        return;
      }
    }
    throw SessionEnd{};
  });

  try {
    host.run(session.complete_edition ? std::vector<std::string>{"/complete"}
                                      : std::vector<std::string>{});
    std::fprintf(stderr, "the program ended before the session did\n");
    return 1;
  } catch (const SessionEnd&) {
  } catch (const arkenta::ScriptExhausted& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  arkenta::install_record_storage(nullptr);
  if (session.complete_edition &&
      (!write_text(out_dir + "/record.txt", record.text()) ||
       !write_text(out_dir + "/record-aside.txt", record.aside()))) {
    std::fprintf(stderr, "cannot write the record into %s\n", out_dir.c_str());
    failed = true;
  }
  return failed ? 1 : 0;
}
