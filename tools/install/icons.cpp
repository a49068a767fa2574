// arkenta-make-icons: the program's icons, drawn from the solid itself. The
// dodecahedron of the quiz, folded and turned as the quiz turns it, is
// projected with the program's view into a large view of the page; its seen
// faces, their patches and their outlines, farthest first, become the
// shapes of a scalable SVG (polygons, each point as high as an EGA pixel
// looks on a 4:3 screen), and cairo paints the same shapes into PNGs of the
// usual sizes and into the window's own icon, a C++ table compiled into the
// window host.
//
//   arkenta-make-icons DATA_DIR OUT_DIR WINDOW_ICON_CPP
// writes OUT_DIR/arkenta.svg, OUT_DIR/NxN/arkenta.png and WINDOW_ICON_CPP.

#include "icons.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/screen_layout.h"
#include "files/file_writer.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "presentation/palette_rgba.h"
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
// The window's icon, the size window managers ask for most.
constexpr int WINDOW_ICON_SIZE = 64;
// The largest view of the page that a 4:3 screen shows square.
constexpr ScreenRect ICON_VIEW = {0, 0, 339, 247};
// How much taller than wide a pixel of the page looks on a 4:3 screen.
constexpr double PIXEL_HEIGHT =
    (SCREEN_WIDTH / 4.0) / (static_cast<double>(SCREEN_HEIGHT) / 3.0);
// The outlines, in pixels of the page, as wide as the program's lines; never
// thinner than OUTLINE_MIN_PIXELS of a small PNG, where they would vanish.
constexpr double OUTLINE_WIDTH = 1.0;
constexpr double OUTLINE_MIN_PIXELS = 0.7;
constexpr uint8_t OUTLINE_COLOUR = 1;  // as the renderer outlines a face
constexpr uint8_t PLAIN_FACE_COLOUR = 7;
constexpr int MAX_POINTS = 8;

struct Point {
  double x;
  double y;
};

// One polygon, filled or outlined, in painting order.
struct Shape {
  std::vector<Point> points;
  uint32_t rgb;
  bool outline;
};

struct Drawing {
  std::vector<Shape> shapes;
  // The square of the page that holds them, centred on them.
  double left = 0;
  double top = 0;
  double side = 0;
};

uint32_t rgb_of(uint8_t index) {
  return argb_of_palette_value(adapter_palette(index)) & 0xFFFFFFu;
}

// A point of the current fold stage, turned by the current matrix and
// projected as project_point does, but to the pixel's fraction.
Point project(const Fixed* in, Fixed* depth) {
  Fixed out[4];
  transform_point(in[0], in[1], in[2], FIXED_ONE, out);
  *depth = out[2];
  const int32_t across = static_cast<int32_t>(
      static_cast<uint32_t>(fixed_mul(out[0], view_mapping.x_scale)) +
      static_cast<uint32_t>(view_mapping.x_offset));
  const int32_t down = static_cast<int32_t>(
      static_cast<uint32_t>(view_mapping.y_offset) -
      static_cast<uint32_t>(fixed_mul(out[1], view_mapping.y_scale)));
  return {across / 65536.0 + 0.5, (down / 65536.0 + 0.5) * PIXEL_HEIGHT};
}

// The faces of the folded solid that face the viewer, painted as the
// renderer paints them: the face, its patch over it, its outline.
Drawing draw_solid() {
  const ObjectTypeInfo& info = object_types[ICON_TYPE];
  current_object_type = ICON_TYPE;
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  load_object_file(ICON_TYPE);
  set_view(ICON_VIEW, VIEW_SOLID);
  load_identity();
  start_turns(rotate_about_axis);
  for (long i = 0; i < ICON_TURNS; ++i) frame_turn(rotate_about_axis);

  struct Face {
    int64_t depth;
    int logical;
    std::vector<Point> points;
  };
  std::vector<Face> faces;
  for (int n = 0; n < info.face_count; ++n) {
    Face face{0, n, {}};
    const int record = FACE_MAP[ICON_TYPE][n];
    for (int k = 0; k < info.points_per_face; ++k) {
      Fixed z = 0;
      face.points.push_back(
          project(fold_stages[FOLD_STAGE_COUNT - 1][record][k], &z));
      if (k < info.corners_per_face) face.depth += z;
    }
    if (face.depth <= 0) faces.push_back(face);  // turned to the viewer
  }
  std::stable_sort(
      faces.begin(), faces.end(),
      [](const Face& a, const Face& b) { return a.depth > b.depth; });

  Drawing drawing;
  for (const Face& face : faces) {
    const uint8_t code = face_codes[ICON_TYPE][ICON_COLOURING][face.logical];
    const int pattern = face_pattern(code);
    const uint32_t colour = rgb_of(FACE_COLOURS[face_colour_slot(code)]);
    const std::vector<Point> corners(
        face.points.begin(), face.points.begin() + info.corners_per_face);
    drawing.shapes.push_back(
        {corners, pattern == 1 ? colour : rgb_of(PLAIN_FACE_COLOUR), false});
    if (pattern >= 2) {
      const uint8_t set = mark_sets[info.corners_per_face - 3][pattern - 2];
      int16_t indices[MAX_POINTS];
      const int16_t count = patch_point_indices(ICON_TYPE, set, indices);
      std::vector<Point> patch;
      for (int16_t i = 0; i < count; ++i)
        patch.push_back(face.points[indices[i]]);
      if (count > 0) drawing.shapes.push_back({patch, colour, false});
    }
    drawing.shapes.push_back({corners, rgb_of(OUTLINE_COLOUR), true});
  }
  free_table4(fold_stages);
  fold_stages = nullptr;

  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const Shape& shape : drawing.shapes)
    for (const Point& p : shape.points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  // A margin of one outline, so the outermost lines are whole.
  drawing.side = std::max(right - left, bottom - top) + 2 * OUTLINE_WIDTH;
  drawing.left = (left + right - drawing.side) / 2;
  drawing.top = (top + bottom - drawing.side) / 2;
  return drawing;
}

bool write_svg(const Drawing& drawing, const std::filesystem::path& path) {
  char text[200];
  std::snprintf(text, sizeof text,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                "height=\"256\" viewBox=\"%.2f %.2f %.2f %.2f\">\n",
                drawing.left, drawing.top, drawing.side, drawing.side);
  std::string svg = text;
  std::snprintf(text, sizeof text,
                "<g stroke-width=\"%.2f\" stroke-linejoin=\"round\">\n",
                OUTLINE_WIDTH);
  svg += text;
  for (const Shape& shape : drawing.shapes) {
    svg += "<polygon points=\"";
    for (size_t i = 0; i < shape.points.size(); ++i) {
      std::snprintf(text, sizeof text, "%s%.2f,%.2f", i > 0 ? " " : "",
                    shape.points[i].x, shape.points[i].y);
      svg += text;
    }
    std::snprintf(text, sizeof text,
                  shape.outline ? "\" fill=\"none\" stroke=\"#%06x\"/>\n"
                                : "\" fill=\"#%06x\"/>\n",
                  shape.rgb);
    svg += text;
  }
  svg += "</g>\n</svg>\n";
  return save_file(path.string(), svg, nullptr);
}

void set_rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0,
                       (rgb & 255) / 255.0);
}

// The drawing painted into a new size x size surface (premultiplied ARGB).
cairo_surface_t* paint(const Drawing& drawing, int size) {
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(target);
  const double scale = size / drawing.side;
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -drawing.left, -drawing.top);
  cairo_set_line_width(cr, std::max(OUTLINE_WIDTH, OUTLINE_MIN_PIXELS / scale));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Shape& shape : drawing.shapes) {
    cairo_new_path(cr);
    for (const Point& p : shape.points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    set_rgb(cr, shape.rgb);
    if (shape.outline) {
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  return target;
}

// cairo hands the PNG over in pieces; they are collected and saved whole.
cairo_status_t append_bytes(void* closure, const unsigned char* data,
                            unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool write_png(const Drawing& drawing, int size,
               const std::filesystem::path& path) {
  cairo_surface_t* target = paint(drawing, size);
  std::string png;
  const bool written =
      cairo_surface_write_to_png_stream(target, append_bytes, &png) ==
          CAIRO_STATUS_SUCCESS &&
      save_file(path.string(), png, nullptr);
  cairo_surface_destroy(target);
  return written;
}

// The window's icon as the window host's table: straight (not
// premultiplied) 0xAARRGGBB, row by row, as a window manager takes it.
bool write_window_icon(const Drawing& drawing, const std::string& path) {
  cairo_surface_t* target = paint(drawing, WINDOW_ICON_SIZE);
  const unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  std::string code =
      "// Made by arkenta-make-icons from the same drawing as the installed\n"
      "// icons.\n"
      "#include \"hosts/window/window_icon.h\"\n\n"
      "namespace arkenta {\n\n"
      "const int WINDOW_ICON_SIZE = " +
      std::to_string(WINDOW_ICON_SIZE) +
      ";\n"
      "const uint32_t WINDOW_ICON_ARGB[] = {\n";
  char text[16];
  for (int y = 0; y < WINDOW_ICON_SIZE; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < WINDOW_ICON_SIZE; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t straight = 0;
      if (a > 0) {
        const auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
        straight = a << 24 | un(p >> 16 & 255) << 16 | un(p >> 8 & 255) << 8 |
                   un(p & 255);
      }
      std::snprintf(text, sizeof text, "%s0x%08x,", x % 6 == 0 ? "    " : " ",
                    straight);
      code += text;
      if (x % 6 == 5 || x == WINDOW_ICON_SIZE - 1) code += "\n";
    }
  }
  code += "};\n\n}  // namespace arkenta\n";
  cairo_surface_destroy(target);
  return save_file(path, code, nullptr);
}

}  // namespace

int run_make_icons(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: arkenta-make-icons DATA_DIR OUT_DIR WINDOW_ICON_CPP\n",
               stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[2]);
  use_data_folder(argv[1]);
  ScriptedHost host;
  Drawing drawing;
  try {
    if (start_up(StartUpOptions{})) return 1;  // it said why
    drawing = draw_solid();
    shut_down();
  } catch (const DataFileError& error) {
    std::fprintf(stderr, "arkenta-make-icons: %s\n", error.what());
    return 1;
  }
  std::error_code error;
  fs::create_directories(out, error);
  bool written = write_svg(drawing, out / "arkenta.svg");
  for (int size : PNG_SIZES) {
    const fs::path folder =
        out / (std::to_string(size) + "x" + std::to_string(size));
    fs::create_directories(folder, error);
    written = written && write_png(drawing, size, folder / "arkenta.png");
  }
  if (!written) {
    std::fprintf(stderr, "arkenta-make-icons: cannot write into %s\n",
                 out.c_str());
    return 1;
  }
  if (!write_window_icon(drawing, argv[3])) {
    std::fprintf(stderr, "arkenta-make-icons: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace arkenta
