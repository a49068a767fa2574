// A small program on the window host for the real-window test: it shows a
// known pattern on page 1 (page 0 holds a different one), reports every key
// on standard output as "key EXTENDED CODE", on 'c' changes a block of the
// pattern (one small present) and says "changed", and on 'x' goes to text
// mode, says "text mode" and keeps reading the clock for 5 s before it ends.
//
//   window_probe                 run (status 3 and the reason when there is
//                                no display)
//   window_probe --check FILE [changed]
//                                is FILE exactly the pattern (changed: as
//                                'c' left it) as an indexed 640 x 350 PNG?
//                                (status 0 yes, 1 no)
//   window_probe --check-window FILE [changed]
//                                is FILE, a picture of the whole window at
//                                its size, exactly what the window image
//                                should hold for the pattern?
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/window/window_host.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "presentation/frame_presenter.h"
#include "presentation/palette_rgba.h"
#include "presentation/png_file.h"
#include "support/png_reader.h"

namespace {

using namespace arkenta;

uint8_t pattern(int x, int y) {
  // Sixteen colour bars, each row block shifted, and a one-pixel grid that
  // a scaled copy would blur.
  if (x % 64 == 0 || y % 50 == 0) return 15;
  return static_cast<uint8_t>((x / 40 + y / 50) & 15);
}

// What 'c' changes: a block that crosses rows and columns of the grid.
constexpr PixelRect CHANGED_BLOCK = {203, 101, 77, 45};

uint8_t changed_pattern(int x, int y) {
  const PixelRect& b = CHANGED_BLOCK;
  const bool inside = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
  return inside ? static_cast<uint8_t>(pattern(x, y) ^ 9) : pattern(x, y);
}

// Palette 0 is blue, as the program sets it; the rest is the default.
uint8_t pattern_palette(int i) { return i == 0 ? 0x01 : DEFAULT_PALETTE[i]; }

// The picture as shown before 'c', or after it.
uint8_t pattern_pixel(int x, int y, bool changed) {
  return changed ? changed_pattern(x, y) : pattern(x, y);
}

bool read_or_say(const char* path, PngImage* image) {
  std::string error;
  if (read_png(path, image, &error)) return true;
  std::printf("%s\n", error.c_str());
  return false;
}

int check(const char* path, bool changed) {
  PngImage image;
  if (!read_or_say(path, &image)) return 1;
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
      const uint8_t want = pattern_pixel(x, y, changed);
      if (image.indices[y * 640 + x] != want) {
        std::printf("pixel (%d, %d) is %d, not %d\n", x, y,
                    image.indices[y * 640 + x], want);
        return 1;
      }
    }
  }
  std::printf("exact\n");
  return 0;
}

// The window image the presenter draws for the pattern, at the picture's
// size, compared with every pixel of it.
int check_window(const char* path, bool changed) {
  PngImage image;
  if (!read_or_say(path, &image)) return 1;
  std::vector<uint8_t> picture(640 * 350);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      picture[y * 640 + x] = pattern_pixel(x, y, changed);
    }
  }
  uint8_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = pattern_palette(i);
  std::vector<uint32_t> expected(static_cast<size_t>(image.width) *
                                 image.height);
  PresentTarget target;
  target.pixels = expected.data();
  target.width = target.pitch = image.width;
  target.height = image.height;
  target.bar_colour = 0xFF000000u;
  FramePresenter presenter;
  presenter.set_frame({picture.data(), palette, {&WHOLE_PICTURE, 1}});
  std::vector<PixelRect> drawn;
  presenter.draw(target, &drawn);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t want = expected[static_cast<size_t>(y) * image.width + x];
      const Rgb got = image.rgb[static_cast<size_t>(y) * image.width + x];
      const uint32_t seen = 0xFF000000u | got.r << 16 | got.g << 8 | got.b;
      if (seen != want) {
        std::printf("window (%d, %d) of %d x %d is %06X, not %06X\n", x, y,
                    image.width, image.height, seen & 0xFFFFFFu,
                    want & 0xFFFFFFu);
        return 1;
      }
    }
  }
  std::printf("exact\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool changed = argc == 4 && std::strcmp(argv[3], "changed") == 0;
  if (argc == 3 || changed) {
    if (std::strcmp(argv[1], "--check") == 0) return check(argv[2], changed);
    if (std::strcmp(argv[1], "--check-window") == 0) {
      return check_window(argv[2], changed);
    }
  }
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
    if (!key.extended && key.code == 'c') {
      const PixelRect& b = CHANGED_BLOCK;
      uint8_t* page = adapter_page(1);
      for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
          page[y * 640 + x] = changed_pattern(x, y);
        }
      }
      adapter_present_if_changed();
      std::printf("changed\n");
      std::fflush(stdout);
    }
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
