// A small program on the window host for the real-window test: it shows a
// known pattern on page 1 (page 0 holds a different one), reports every key
// on standard output as "key EXTENDED CODE", and on 'x' goes to text mode,
// says "text mode" and keeps reading the clock for 5 s before it ends.
//
//   window_probe                 run (status 3 and the reason when there is
//                                no display)
//   window_probe --check FILE    is FILE exactly the pattern as an indexed
//                                640 x 350 PNG? (status 0 yes, 1 no)
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/png_file.h"
#include "platform/window/window_host.h"
#include "tools/png_reader.h"

namespace {

using namespace arkenta;

uint8_t pattern(int x, int y) {
  // Sixteen colour bars, each row block shifted, and a one-pixel grid that
  // a scaled copy would blur.
  if (x % 64 == 0 || y % 50 == 0) return 15;
  return static_cast<uint8_t>((x / 40 + y / 50) & 15);
}

// Palette 0 is blue, as the program sets it; the rest is the default.
uint8_t pattern_palette(int i) { return i == 0 ? 0x01 : DEFAULT_PALETTE[i]; }

int check(const char* path) {
  PngImage image;
  std::string error;
  if (!read_png(path, &image, &error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  if (image.width != 640 || image.height != 350 || !image.indexed ||
      image.bit_depth != 8 || image.palette.size() != 16) {
    std::printf("%s: %d x %d, bit depth %d, %s, %zu palette entries\n", path,
                image.width, image.height, image.bit_depth,
                image.indexed ? "indexed" : "not indexed",
                image.palette.size());
    return 1;
  }
  for (int i = 0; i < 16; ++i) {
    const Rgb want = rgb_of_palette_value(pattern_palette(i));
    const Rgb got = image.palette[i];
    if (got.r != want.r || got.g != want.g || got.b != want.b) {
      std::printf("palette entry %d differs\n", i);
      return 1;
    }
  }
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (image.indices[y * 640 + x] != pattern(x, y)) {
        std::printf("pixel (%d, %d) is %d, not %d\n", x, y,
                    image.indices[y * 640 + x], pattern(x, y));
        return 1;
      }
    }
  }
  std::printf("exact\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return check(argv[2]);
  WindowHost host;
  install_host(&host);
  if (!host.display_available()) {
    std::fprintf(stderr, "window_probe: %s\n",
                 host.display_unavailable_reason());
    return 3;
  }
  adapter_set_mode(ADAPTER_MODE_GRAPHICS);
  for (int i = 0; i < 16; ++i) adapter_set_palette(i, pattern_palette(i));
  uint8_t* shown = adapter_page(1);
  std::memset(adapter_page(0), 4, ADAPTER_PAGE_BYTES);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) shown[y * 640 + x] = pattern(x, y);
  }
  adapter_show_page(1);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const BiosKey key = bios_read_key();
    std::printf("key %d %d\n", key.extended ? 1 : 0, key.code);
    std::fflush(stdout);
    if (!key.extended && key.code == 'x') break;
  }
  adapter_set_mode(ADAPTER_MODE_TEXT);
  std::printf("text mode\n");
  std::fflush(stdout);
  const uint32_t start = bios_ticks();
  while (bios_ticks() - start < 91) {
  }
  std::printf("done\n");
  return 0;
}
