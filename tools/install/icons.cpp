// arkenta-make-icons: the program's icons, drawn by the program itself. The
// dodecahedron of the quiz, folded and turned as the quiz turns it, is
// painted by the program's renderer on the scripted host into a large view
// of the page; its pixels become a scalable SVG (one rectangle per run of
// equal pixels, each as tall as an EGA pixel looks on a 4:3 screen) and
// PNGs of the usual sizes, smoothed down from the same picture.
//
//   arkenta-make-icons DATA_DIR OUT_DIR
// writes OUT_DIR/arkenta.svg and OUT_DIR/NxN/arkenta.png.

#include "icons.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "files/file_writer.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "platform/adapter.h"
#include "platform/palette_rgba.h"
#include "platform/scripted_host.h"
#include "quiz/quiz_motion.h"
#include "shapes/data_folder.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "shell/program_entry.h"

namespace arkenta {
namespace {

constexpr int16_t ICON_TYPE = 3;       // the dodecahedron
constexpr int16_t ICON_COLOURING = 0;  // of its first question's net
constexpr long ICON_TURNS = 9;         // quiz frames turned before the picture
// 192 and 512 are the browser edition's install icons.
constexpr int PNG_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};
// The largest view of the page that a 4:3 screen shows square.
constexpr ScreenRect ICON_VIEW = {0, 0, 339, 247};
// How much taller than wide a pixel of the page looks on a 4:3 screen.
constexpr double PIXEL_HEIGHT =
    (SCREEN_WIDTH / 4.0) / (static_cast<double>(SCREEN_HEIGHT) / 3.0);

// The painted solid: its bounding box of the view, as 0xAARRGGBB (clear
// where nothing was painted).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

Picture paint_solid() {
  const ObjectTypeInfo& info = object_types[ICON_TYPE];
  current_object_type = ICON_TYPE;
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  load_object_file(ICON_TYPE);

  set_colour(0);
  fill_rectangle(ICON_VIEW);
  set_view(ICON_VIEW, VIEW_SOLID);
  load_identity();
  start_turns(rotate_about_axis);
  for (long i = 0; i < ICON_TURNS; ++i) frame_turn(rotate_about_axis);
  draw_net(ICON_TYPE, ICON_COLOURING, FOLD_STAGE_COUNT - 1);

  const uint8_t* page = page_pixels(static_cast<int16_t>(adapter_shown_page()));
  int left = ICON_VIEW.right, right = ICON_VIEW.left;
  int top = ICON_VIEW.bottom, bottom = ICON_VIEW.top;
  for (int y = ICON_VIEW.top; y <= ICON_VIEW.bottom; ++y)
    for (int x = ICON_VIEW.left; x <= ICON_VIEW.right; ++x)
      if (page[y * SCREEN_WIDTH + x] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  Picture picture;
  picture.width = right - left + 1;
  picture.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const uint8_t index = page[y * SCREEN_WIDTH + x];
      picture.argb.push_back(
          index == 0
              ? 0
              : 0xFF000000u | argb_of_palette_value(adapter_palette(index)));
    }

  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  return picture;
}

bool write_svg(const Picture& picture, const std::filesystem::path& path) {
  const double height = picture.height * PIXEL_HEIGHT;
  const double side = std::max<double>(picture.width, height);
  char line[200];
  std::snprintf(line, sizeof line,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                "height=\"256\" viewBox=\"%.2f %.2f %.2f %.2f\" "
                "shape-rendering=\"crispEdges\">\n",
                (picture.width - side) / 2, (height - side) / 2, side, side);
  std::string svg = line;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width;) {
      const uint32_t colour = picture.argb[y * picture.width + x];
      int run = 1;
      while (x + run < picture.width &&
             picture.argb[y * picture.width + x + run] == colour)
        ++run;
      if (colour != 0) {
        std::snprintf(line, sizeof line,
                      "<rect x=\"%d\" y=\"%.3f\" width=\"%d\" "
                      "height=\"%.3f\" fill=\"#%06x\"/>\n",
                      x, y * PIXEL_HEIGHT, run, PIXEL_HEIGHT,
                      colour & 0xFFFFFFu);
        svg += line;
      }
      x += run;
    }
  }
  svg += "</svg>\n";
  return save_file(path.string(), svg, nullptr);
}

// cairo hands the PNG over in pieces; they are collected and saved whole.
cairo_status_t append_bytes(void* closure, const unsigned char* data,
                            unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool write_png(const Picture& picture, int size,
               const std::filesystem::path& path) {
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(
          const_cast<uint32_t*>(picture.argb.data())),
      CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.width * 4);
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(target);
  const double height = picture.height * PIXEL_HEIGHT;
  const double scale = size / std::max<double>(picture.width, height);
  cairo_translate(cr, (size - picture.width * scale) / 2,
                  (size - height * scale) / 2);
  cairo_scale(cr, scale, scale * PIXEL_HEIGHT);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string png;
  const bool written =
      cairo_surface_write_to_png_stream(target, append_bytes, &png) ==
          CAIRO_STATUS_SUCCESS &&
      save_file(path.string(), png, nullptr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return written;
}

}  // namespace

int run_make_icons(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: arkenta-make-icons DATA_DIR OUT_DIR\n", stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[2]);
  use_data_folder(argv[1]);
  ScriptedHost host;
  Picture picture;
  try {
    if (start_up(StartUpOptions{})) return 1;  // it said why
    picture = paint_solid();
    shut_down();
  } catch (const DataFileError& error) {
    std::fprintf(stderr, "arkenta-make-icons: %s\n", error.what());
    return 1;
  }
  std::error_code error;
  fs::create_directories(out, error);
  bool written = write_svg(picture, out / "arkenta.svg");
  for (int size : PNG_SIZES) {
    const fs::path folder =
        out / (std::to_string(size) + "x" + std::to_string(size));
    fs::create_directories(folder, error);
    written = written && write_png(picture, size, folder / "arkenta.png");
  }
  if (!written) {
    std::fprintf(stderr, "arkenta-make-icons: cannot write into %s\n",
                 out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace arkenta
