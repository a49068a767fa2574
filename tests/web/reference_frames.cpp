// Plays the browser tests' session (session.txt) on the scripted host and
// writes each compared frame as raw RGBA (640 x 350 x 4 bytes, the canvas's
// layout) into a folder, so that the page's canvas can be compared with it.
// Keys are named as the page's DOM events name them and mapped through the
// page's own key map.
//
//   web_reference_frames SESSION DATA_DIR OUT_DIR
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

#include "platform/palette_rgba.h"
#include "platform/scripted_host.h"
#include "platform/web/dom_key_map.h"
#include "shell/program_entry.h"

namespace {

struct Step {
  std::string kind;  // key, run, frame
  std::string name;
  int count = 0;
};

struct SessionEnd {};

bool read_session(const std::string& path, uint32_t* seed,
                  std::vector<Step>* steps) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Step step;
    if (!(words >> step.kind) || step.kind[0] == '#') continue;
    if (step.kind == "seed") {
      words >> *seed;
    } else if (step.kind == "run") {
      words >> step.count;
      steps->push_back(step);
    } else {
      words >> step.name;
      steps->push_back(step);
    }
  }
  return true;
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
  uint32_t seed = 0;
  std::vector<Step> steps;
  if (!read_session(argv[1], &seed, &steps)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string out_dir = argv[3];
  if (chdir(argv[2]) != 0) {
    std::perror(argv[2]);
    return 1;
  }

  arkenta::ScriptedHost host;
  host.set_calendar_seconds(seed);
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

  char name[] = "arkenta";
  char* program_argv[] = {name, nullptr};
  try {
    arkenta::program_main(1, program_argv);
    std::fprintf(stderr, "the program ended before the session did\n");
    return 1;
  } catch (const SessionEnd&) {
  } catch (const arkenta::ScriptExhausted& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return failed ? 1 : 0;
}
