// Looks into PNG files for script tests.
//
//   png_tool info FILE            WIDTH HEIGHT BITDEPTH indexed|rgb
//   png_tool pixel FILE X Y ...   R G B (hex, one line per point)
//   png_tool index FILE X Y ...   the palette index (indexed files only)
//   png_tool same FILE1 FILE2     status 0 when both show the same colours
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/png_reader.h"

using arkenta::PngImage;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: png_tool info FILE | pixel FILE X Y ... | index FILE "
               "X Y ... | same FILE1 FILE2\n");
  return 2;
}

bool load(const char* path, PngImage* image) {
  std::string error;
  if (arkenta::read_png(path, image, &error)) return true;
  std::fprintf(stderr, "png_tool: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  PngImage image;
  if (!load(argv[2], &image)) return 1;
  if (command == "info" && argc == 3) {
    std::printf("%d %d %d %s\n", image.width, image.height, image.bit_depth,
                image.indexed ? "indexed" : "rgb");
    return 0;
  }
  if ((command == "pixel" || command == "index") && argc >= 5 &&
      (argc - 3) % 2 == 0) {
    if (command == "index" && !image.indexed) {
      std::fprintf(stderr, "png_tool: %s is not indexed\n", argv[2]);
      return 1;
    }
    for (int i = 3; i + 1 < argc; i += 2) {
      const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        std::fprintf(stderr, "png_tool: (%d, %d) is outside the picture\n", x,
                     y);
        return 1;
      }
      const size_t at = static_cast<size_t>(y) * image.width + x;
      if (command == "index") {
        std::printf("%d\n", image.indices[at]);
      } else {
        std::printf("%02X %02X %02X\n", image.rgb[at].r, image.rgb[at].g,
                    image.rgb[at].b);
      }
    }
    return 0;
  }
  if (command == "same" && argc == 4) {
    PngImage other;
    if (!load(argv[3], &other)) return 1;
    if (image.width != other.width || image.height != other.height) return 1;
    for (size_t i = 0; i < image.rgb.size(); ++i) {
      const auto a = image.rgb[i], b = other.rgb[i];
      if (a.r != b.r || a.g != b.g || a.b != b.b) return 1;
    }
    return 0;
  }
  return usage();
}
