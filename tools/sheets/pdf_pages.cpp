/*
 * Draws sheet pages with cairo into an in-memory PDF and then saves the bytes, so a drawing
 * failure is known before the target path is touched. The painting helpers build on one another: a
 * flat net paints its faces, a face fills its coloured part with a texture, and a texture is
 * clipped to its polygon. All of them share the cairo context's font, source colour, line width
 * and current path, so each sets what it needs and may leave it changed for the caller. Text is
 * measured and drawn in the same font, which lets headings shrink to the room they have.
 */
#include "pdf_pages.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "files/file_writer.h"
#include "geometry/renderer.h"
#include "printable_text.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

namespace {

constexpr double OUTLINE_WIDTH = 0.6;
// The textures: lines and dots this far apart, in points, anchored to the
// page so that neighbouring faces of one colour continue each other.
constexpr double TEXTURE_STEP = 3.2;
constexpr double TEXTURE_LINE = 0.55;
constexpr double TEXTURE_DOT = 0.75;  // radius

// Runs as a signal handler, so it ends with _exit, which skips exit handlers and destructors that
// could not safely run here. The status follows the shell's convention: SIGINT, signal 2, gives
// 130.
void remove_unfinished_and_exit(int signal_number) {
  remove_unfinished_save();
  _exit(128 + signal_number);
}

// Cairo may deliver the PDF in many pieces; each is appended in order to the string passed as the
// closure, which must therefore live until the surface is finished.
cairo_status_t append_bytes(void* closure, const unsigned char* data,
                            unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The texture of slot t over the clip, inside the box x0..x1, y0..y1.
void draw_texture(cairo_t* cr, int t, double x0, double y0, double x1,
                  double y1) {
  const double s = TEXTURE_STEP;
  // The greatest multiples of the step not beyond the box's corner: x0 = 10 gives floor(3.125) *
  // 3.2 = 9.6. The clip hides what falls outside the polygon.
  const double first_x = std::floor(x0 / s) * s,
               first_y = std::floor(y0 / s) * s;
  const double h = y1 - y0;
  cairo_new_path(cr);
  switch (t) {
    case 0:  // rising hatching
      // Each line moves right by h on its way up, so the first must start at least h left of the
      // box to cover its top left corner. With x0 = 10 and h = 20 it starts at -12.8 and ends at
      // 7.2.
      for (double c = std::floor((x0 - h) / s) * s; c <= x1; c += s) {
        cairo_move_to(cr, c, y1);
        cairo_line_to(cr, c + h, y0);
      }
      break;
    case 1:  // dots
      // One step beyond the far sides, because a dot centred just outside the box can still reach
      // into it.
      for (double y = first_y; y <= y1 + s; y += s)
        for (double x = first_x; x <= x1 + s; x += s) {
          // Without a new sub-path, cairo would join each dot to the one before with a line.
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, TEXTURE_DOT, 0, 2 * M_PI);
        }
      cairo_fill(cr);
      // Dots are filled, so they must not go on to the stroke that the line textures share.
      return;
    case 2:  // cross-hatching, upright
      for (double x = first_x; x <= x1; x += s) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
      }
      for (double y = first_y; y <= y1; y += s) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
      }
      break;
    default:  // falling lines, twice as far apart
      for (double c = std::floor((x0 - h) / (2 * s)) * 2 * s; c <= x1;
           c += 2 * s) {
        cairo_move_to(cr, c, y0);
        cairo_line_to(cr, c + h, y1);
      }
      break;
  }
  cairo_set_line_width(cr, TEXTURE_LINE);
  cairo_stroke(cr);
}

}  // namespace

// On failure *why holds cairo's reason and *pdf may hold an incomplete document, so its bytes are
// of use only after true.
bool render_pdf(const Paper& paper, const std::string& title,
                const std::function<void(cairo_t*)>& draw_pages,
                std::string* pdf, std::string* why) {
  pdf->clear();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      append_bytes, pdf, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 "arkenta-sheets");
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw_pages(cr);
  // Errors stick to the context, so one check after all the drawing is enough. It must be read
  // before the context is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing writes the last of the PDF through append_bytes; only then does the surface's status
  // cover the whole output.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *why = cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool save_pdf(const std::string& path, const std::string& pdf,
              std::string* error) {
  // Ended during the save, the tool leaves no temporary file behind.
  struct sigaction action = {}, old_int = {}, old_term = {}, old_hup = {};
  // The handlers are in place before the save begins and the previous ones return after it,
  // whether or not it succeeded.
  action.sa_handler = remove_unfinished_and_exit;
  sigaction(SIGINT, &action, &old_int);
  sigaction(SIGTERM, &action, &old_term);
  sigaction(SIGHUP, &action, &old_hup);
  SaveFailure failure;
  const bool ok = save_file(path, pdf, &failure);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  if (!ok)
    // TRANSLATORS: {failure} is the file's name, a colon and the reason.
    *error = fill_text(arkenta::text("cannot write {failure}"),
                       {{"failure", failure.message}});
  return ok;
}

bool write_pdf(const std::string& path, const Paper& paper,
               const std::string& title,
               const std::function<void(cairo_t*)>& draw_pages,
               std::string* error) {
  std::string pdf, why;
  if (!render_pdf(paper, title, draw_pages, &pdf, &why)) {
    *error = fill_text(arkenta::text("cannot write {file}: {reason}"),
                       {{"file", path}, {"reason", why}});
    return false;
  }
  return save_pdf(path, pdf, error);
}

void set_rgb(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Replaces the current path with the closed polygon, ready to fill, stroke or clip.
void polygon_path(cairo_t* cr, const std::vector<Vec2>& p) {
  cairo_new_path(cr);
  for (size_t i = 0; i < p.size(); ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size,
          bool bold, Align align, double gray) {
  cairo_select_font_face(
      cr, SHEET_FONT, CAIRO_FONT_SLANT_NORMAL,
      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  // A text cairo refuses would spoil the whole file.
  const std::string shown = printable_text(s);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, shown.c_str(), &extents);
  // Alignment uses the advance, not the inked width, so spaces at the ends count too.
  double left = x;
  if (align == Align::CENTRE) left = x - extents.x_advance / 2;
  if (align == Align::RIGHT) left = x - extents.x_advance;
  cairo_set_source_rgb(cr, gray, gray, gray);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, shown.c_str());
}

// The cross product tells on which side of each edge p lies; inside, all the signs agree,
// whichever way round the corners run. For the square (0,0), (10,0), (10,10), (0,10) and p =
// (15,5), the first edge gives 50 and the second -50, so p is outside. A zero is skipped, so
// points on the boundary count as inside.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
  int sign = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (side == 0) continue;
    if (sign == 0) sign = side > 0 ? 1 : -1;
    if ((side > 0 ? 1 : -1) != sign) return false;
  }
  return true;
}

// Weighted brightness on a scale of 0 to 255: pure red gives about 76 and is dark, pure yellow
// about 226 and is not.
bool dark(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 128; }

std::vector<Vec2> placed(const Placement& p, const std::vector<Vec3>& points) {
  std::vector<Vec2> out;
  for (Vec3 q : points) out.push_back(p.at(q));
  return out;
}

void fill_textured(cairo_t* cr, const std::vector<Vec2>& polygon, int texture) {
  const Rgb colour = palette_colour(FACE_COLOURS[texture]);
  set_rgb(cr, colour);
  polygon_path(cr, polygon);
  // The path is kept because the clip below uses the same polygon.
  cairo_fill_preserve(cr);
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (Vec2 p : polygon) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  cairo_save(cr);
  cairo_clip(cr);
  // White on the dark colours, black on yellow: both stay apart from the
  // colour when printed in gray.
  const double ink = dark(colour) ? 1 : 0;
  cairo_set_source_rgb(cr, ink, ink, ink);
  draw_texture(cr, texture, x0, y0, x1, y1);
  // Lifts the clip, which would otherwise cut off everything drawn afterwards.
  cairo_restore(cr);
  cairo_new_path(cr);
}

// The face's corners must come first in points; the patch picks its own points by index. A
// negative texture means a plain fill, but with a patch the texture must be a valid slot, since it
// selects the colour.
void paint_face(cairo_t* cr, int type, int f, uint8_t code,
                const std::vector<Vec2>& points, int corners, bool outline) {
  const FacePaint paint = face_paint(type, f, code);
  const std::vector<Vec2> face(points.begin(), points.begin() + corners);
  std::vector<Vec2> patch;
  for (int k : paint.patch) patch.push_back(points[k]);
  const bool patched = patch.size() >= 3;
  if (paint.texture >= 0 && !patched) {
    fill_textured(cr, face, paint.texture);
  } else {
    set_rgb(cr, paint.fill);
    polygon_path(cr, face);
    cairo_fill(cr);
  }
  if (patched) fill_textured(cr, patch, paint.texture);
  // Stroked last, so that neither the face nor its patch covers the inner half of the line.
  if (outline) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, OUTLINE_WIDTH);
    polygon_path(cr, face);
    cairo_stroke(cr);
  }
}

void draw_flat_net(cairo_t* cr, const SolidData& solid, int colouring,
                   const Placement& p, bool outlines) {
  for (int f = 0; f < solid.faces; ++f)
    paint_face(cr, solid.type, f, face_code_of_record(solid.type, colouring, f),
               placed(p, solid.flat[f]), solid.corners(f), outlines);
}

double text_width(cairo_t* cr, const std::string& s, double size, bool bold) {
  cairo_select_font_face(
      cr, SHEET_FONT, CAIRO_FONT_SLANT_NORMAL,
      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, printable_text(s).c_str(), &extents);
  return extents.x_advance;
}

// Takes width as proportional to size: a text 250 wide at size 10 fits 200 at size 8. A text that
// already fits is never enlarged.
double fitting_size(cairo_t* cr, const std::string& s, double size, bool bold,
                    double width) {
  const double wide = text_width(cr, s, size, bold);
  return wide <= width ? size : size * width / wide;
}

void header(cairo_t* cr, const Paper& paper, const std::string& title,
            const std::vector<std::string>& lines, const std::string& right) {
  // A language's longer words make the line smaller, never longer than
  // the page or into the text on the right.
  const double room = paper.width - 2 * PAGE_MARGIN;
  const double right_width =
      right.empty() ? 0 : text_width(cr, right, 10, false);
  // The title shares its baseline with the text on the right, so it gives up that width and a gap
  // of 12. The lines below have the full room.
  text(cr, PAGE_MARGIN, PAGE_MARGIN + 15, title,
       fitting_size(cr, title, 16, true,
                    room - (right.empty() ? 0 : right_width + 12)),
       true);
  // Baselines fall at 29, 40, 51 and so on below the margin; the rule's place is fixed, so the
  // lines must end above it.
  for (size_t i = 0; i < lines.size(); ++i)
    text(cr, PAGE_MARGIN, PAGE_MARGIN + 29 + 11 * static_cast<double>(i),
         lines[i], fitting_size(cr, lines[i], 9.5, false, room));
  text(cr, paper.width - PAGE_MARGIN, PAGE_MARGIN + 15, right, 10, false,
       Align::RIGHT);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, PAGE_MARGIN, PAGE_MARGIN + HEADER_HEIGHT - 6);
  cairo_line_to(cr, paper.width - PAGE_MARGIN, PAGE_MARGIN + HEADER_HEIGHT - 6);
  cairo_stroke(cr);
}

void footer(cairo_t* cr, const Paper& paper, const std::string& left, int page,
            int pages) {
  const double y = paper.height - PAGE_MARGIN - 4;
  text(cr, PAGE_MARGIN, y, left, 7.5, false, Align::LEFT, 0.35);
  text(cr, paper.width - PAGE_MARGIN, y,
       fill_text(
           arkenta::text("page {page} of {pages}"),
           {{"page", std::to_string(page)}, {"pages", std::to_string(pages)}}),
       7.5, false, Align::RIGHT, 0.35);
}

void draw_texture_legend(cairo_t* cr, double x, double y) {
  constexpr double SWATCH = 10, GAP = 4, SPACING = 8;
  for (int t = 0; t < TEXTURE_COUNT; ++t) {
    const std::vector<Vec2> square = {
        {x, y}, {x + SWATCH, y}, {x + SWATCH, y + SWATCH}, {x, y + SWATCH}};
    fill_textured(cr, square, t);
    // Filling the swatch left the texture's ink as the source, so black is set again for the
    // outline.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, OUTLINE_WIDTH);
    polygon_path(cr, square);
    cairo_stroke(cr);
    const char* name = arkenta::text(TEXTURE_NAMES[t]);
    text(cr, x + SWATCH + GAP, y + SWATCH - 1.5, name, 7.5);
    cairo_text_extents_t extents;
    // Measures with the font and size that text() has just selected, so it must directly follow
    // that call. A name 50 wide puts the next swatch 10 + 4 + 50 + 8 = 72 further right.
    cairo_text_extents(cr, name, &extents);
    x += SWATCH + GAP + extents.x_advance + SPACING;
  }
}

}  // namespace arkenta::sheets
