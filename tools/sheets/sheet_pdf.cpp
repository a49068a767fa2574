#include "sheet_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "files/file_writer.h"
#include "quiz/quiz_controller.h"
#include "shapes/object_types.h"

namespace arkenta::sheets {

namespace {

constexpr const char* FONT = "DejaVu Sans";
constexpr double OUTLINE_WIDTH = 0.6;
constexpr double CUT_WIDTH = 0.9;
constexpr double FOLD_DASH[] = {4, 2.5};
// How far a face number stands from its corner toward the face's centre.
constexpr double NUMBER_INSET = 0.3;

// ---- Writing whole or not at all -------------------------------------------

void remove_unfinished_and_exit(int signal_number) {
  remove_unfinished_save();
  _exit(128 + signal_number);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data,
                            unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the pages in memory, then saves them through the file writer: a
// regular file is replaced whole or not at all, a FIFO or a device is
// written in place, a link is followed to its target.
bool write_pdf(const std::string& path, const Paper& paper,
               const std::string& title,
               const std::function<void(cairo_t*)>& draw_pages,
               std::string* error) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      append_bytes, &pdf, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 "arkenta-sheets");
  cairo_t* cr = cairo_create(surface);
  draw_pages(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }

  // Ended during the save, the tool leaves no temporary file behind.
  struct sigaction action = {}, old_int = {}, old_term = {}, old_hup = {};
  action.sa_handler = remove_unfinished_and_exit;
  sigaction(SIGINT, &action, &old_int);
  sigaction(SIGTERM, &action, &old_term);
  sigaction(SIGHUP, &action, &old_hup);
  SaveFailure failure;
  const bool ok = save_file(path, pdf, &failure);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  if (!ok) *error = "cannot write " + failure.message;
  return ok;
}

// ---- Drawing ----------------------------------------------------------------

void set_rgb(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void polygon_path(cairo_t* cr, const std::vector<Vec2>& p) {
  cairo_new_path(cr);
  for (size_t i = 0; i < p.size(); ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

enum class Align { LEFT, CENTRE, RIGHT };

void text(cairo_t* cr, double x, double y, const std::string& s, double size,
          bool bold = false, Align align = Align::LEFT, double grey = 0) {
  cairo_select_font_face(
      cr, FONT, CAIRO_FONT_SLANT_NORMAL,
      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, s.c_str(), &extents);
  double left = x;
  if (align == Align::CENTRE) left = x - extents.x_advance / 2;
  if (align == Align::RIGHT) left = x - extents.x_advance;
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, s.c_str());
}

// Paints one face as the screen does: filled, its patch, then (when asked)
// its outline in black. points: every stored point of the face record on
// the page.
void paint_face(cairo_t* cr, int type, uint8_t code,
                const std::vector<Vec2>& points, int corners, bool outline) {
  const FacePaint paint = face_paint(type, code);
  const std::vector<Vec2> face(points.begin(), points.begin() + corners);
  set_rgb(cr, paint.fill);
  polygon_path(cr, face);
  cairo_fill(cr);
  if (paint.patch.size() >= 3) {
    std::vector<Vec2> patch;
    for (int k : paint.patch) patch.push_back(points[k]);
    set_rgb(cr, paint.patch_colour);
    polygon_path(cr, patch);
    cairo_fill(cr);
  }
  if (outline) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, OUTLINE_WIDTH);
    polygon_path(cr, face);
    cairo_stroke(cr);
  }
}

// Whether p lies inside the convex polygon.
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

// Text on this colour reads better in white.
bool dark(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 128; }

std::vector<Vec2> placed(const Placement& p, const std::vector<Vec3>& points) {
  std::vector<Vec2> out;
  for (Vec3 q : points) out.push_back(p.at(q));
  return out;
}

void draw_flat_net(cairo_t* cr, const SolidData& solid, int colouring,
                   const Placement& p, bool outlines) {
  for (int f = 0; f < solid.faces; ++f)
    paint_face(cr, solid.type, face_code_of_record(solid.type, colouring, f),
               placed(p, solid.flat[f]), solid.corners, outlines);
}

void draw_view(cairo_t* cr, const SolidData& solid, const PrintedView& view,
               int colouring, const Box& box) {
  const Placement p = fit_solid(solid, box);
  for (int f = 0; f < solid.faces; ++f)
    if (view.drawn[f])
      paint_face(cr, solid.type, face_code_of_record(solid.type, colouring, f),
                 placed(p, view.points[f]), solid.corners, true);
}

std::string level_line(const SheetRequest& r) {
  return std::string(SOLIDS[r.type].sheet_title) + "  \xC2\xB7  level " +
         std::to_string(r.level) + " (" + LEVELS[r.level].name + ")";
}

void header(cairo_t* cr, const Paper& paper, const std::string& title,
            const std::vector<std::string>& lines, const std::string& right) {
  text(cr, PAGE_MARGIN, PAGE_MARGIN + 15, title, 16, true);
  for (size_t i = 0; i < lines.size(); ++i)
    text(cr, PAGE_MARGIN, PAGE_MARGIN + 29 + 11 * static_cast<double>(i),
         lines[i], 9.5);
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
       "page " + std::to_string(page) + " of " + std::to_string(pages), 7.5,
       false, Align::RIGHT, 0.35);
}

std::string remake_line(const SheetRequest& r, bool foldable) {
  std::string s = "arkenta-sheets --type " + std::to_string(r.type) +
                  " --level " + std::to_string(r.level);
  if (!foldable) s += " --seed " + std::to_string(r.seed);
  s += " --paper " + std::string(r.paper.name);
  if (foldable) s += " --foldable";
  return s;
}

}  // namespace

bool write_worksheet(const std::string& path, const SheetRequest& request,
                     const SolidData& solid, const PrintedViews& views,
                     std::string* error) {
  const WorksheetLayout layout = worksheet_layout(request.paper, solid);
  const size_t per_page = layout.rows.size();
  const size_t count = request.questions.size();
  const int question_pages =
      static_cast<int>((count + per_page - 1) / per_page);
  const int pages = question_pages + 1;
  const std::vector<int> orders = candidate_orders(request.seed, count);
  const std::string seed_text = "seed " + std::to_string(request.seed);
  const std::string title = std::string("Arkenta worksheet: ") +
                            SOLIDS[request.type].sheet_title + ", level " +
                            std::to_string(request.level);
  const Paper& paper = request.paper;

  return write_pdf(
      path, paper, title,
      [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int page = 0; page < question_pages; ++page) {
          header(cr, paper, "Which solid does the net fold up into?",
                 {level_line(request) + "  \xC2\xB7  " + seed_text,
                  "Each solid is shown from the front and from the back. Write "
                  "the letter of the one the net folds up into."},
                 "Name: ____________________");
          for (size_t r = 0; r < per_page; ++r) {
            const size_t i = page * per_page + r;
            if (i >= count) break;
            const WorksheetRow& row = layout.rows[r];
            const uint8_t* question =
                questions[request.type][request.level][request.questions[i]];
            if (r > 0) {
              cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
              cairo_set_line_width(cr, 0.5);
              cairo_move_to(cr, row.number.x, row.number.y);
              cairo_line_to(cr, paper.width - PAGE_MARGIN, row.number.y);
              cairo_stroke(cr);
            }
            text(cr, row.number.x, row.number.y + 18,
                 std::to_string(i + 1) + ".", 13, true);
            draw_flat_net(cr, solid, question[0], fit_flat_net(solid, row.net),
                          true);
            for (int s = 0; s < 3; ++s) {
              const Box& letter = row.letter[s];
              text(cr, letter.x + letter.width / 2, letter.y + 11,
                   std::string(1, static_cast<char>('A' + s)), 12, true,
                   Align::CENTRE);
              const int colouring = question[CANDIDATE_ORDERS[orders[i]][s]];
              for (int v = 0; v < 2; ++v) {
                draw_view(cr, solid, v == 0 ? views.front : views.back,
                          colouring, row.view[s][v]);
                if (s == 0)
                  text(cr, row.view[s][v].x - 2, row.view[s][v].y + 6,
                       v == 0 ? "front" : "back", 6.5, false, Align::LEFT,
                       0.45);
              }
            }
          }
          footer(cr, paper, remake_line(request, false), page + 1, pages);
          cairo_show_page(cr);
        }

        header(cr, paper, "Answer key",
               {level_line(request) + "  \xC2\xB7  " + seed_text}, "");
        const double top = PAGE_MARGIN + HEADER_HEIGHT + 8;
        const double line = 15;
        const int per_column = static_cast<int>(
            (paper.height - top - PAGE_MARGIN - FOOTER_HEIGHT) / line);
        const double column = (paper.width - 2 * PAGE_MARGIN) / 3;
        for (size_t i = 0; i < count; ++i) {
          const double x =
              PAGE_MARGIN + column * static_cast<double>(i / per_column);
          const double y =
              top + line * static_cast<double>(i % per_column) + 10;
          text(cr, x, y, std::to_string(i + 1) + ".", 10, true);
          text(cr, x + 28, y,
               std::string(1, static_cast<char>('A' + right_slot(orders[i]))),
               10, true);
          text(cr, x + 46, y,
               "question " + std::to_string(request.questions[i]) +
                   " of level " + std::to_string(request.level),
               7.5, false, Align::LEFT, 0.45);
        }
        footer(cr, paper, remake_line(request, false), pages, pages);
        cairo_show_page(cr);
      },
      error);
}

bool write_foldable(const std::string& path, const SheetRequest& request,
                    const SolidData& solid, const FoldableNet& net,
                    std::string* error) {
  const Paper& paper = request.paper;
  const Box area = foldable_area(paper);
  const Placement p = fit_foldable(solid, net, area);
  const int pages = static_cast<int>(request.questions.size());
  const std::string title = std::string("Arkenta nets to fold: ") +
                            SOLIDS[request.type].sheet_title + ", level " +
                            std::to_string(request.level);
  const double edge = p.scale * solid.edge;
  const double number_size = std::clamp(edge * 0.1, 6.0, 10.0);

  return write_pdf(
      path, paper, title,
      [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int page = 0; page < pages; ++page) {
          const int q = request.questions[page];
          const int colouring = questions[request.type][request.level][q][0];
          header(
              cr, paper,
              std::string(SOLIDS[request.type].sheet_title) +
                  " to cut out and fold",
              {level_line(request) + "  \xC2\xB7  question " +
                   std::to_string(q) + ": the net of the right answer.",
               "Cut along the solid lines. Fold the dashed ones away from you, "
               "printed side out.",
               "Glue each tab under the face whose number it shows."},
              "");

          // Tabs, plain white with the number of the face they go under.
          for (const GlueTab& tab : net.tabs) {
            std::vector<Vec2> outline;
            for (Vec2 v : tab.outline) outline.push_back(p.at(v));
            cairo_set_source_rgb(cr, 1, 1, 1);
            polygon_path(cr, outline);
            cairo_fill(cr);
            Vec2 c{};
            for (Vec2 v : outline) c = {c.x + v.x / 4, c.y + v.y / 4};
            text(cr, c.x, c.y + number_size * 0.35,
                 std::to_string(
                     logical_face_of_record(solid.type, tab.partner.face) + 1),
                 number_size, false, Align::CENTRE, 0.4);
          }
          draw_flat_net(cr, solid, colouring, p, false);

          // Face numbers, small, each in the corner of its face farthest from
          // the numbers already placed, in black or white to stand out.
          std::vector<Vec2> numbers;
          for (int f = 0; f < solid.faces; ++f) {
            const std::vector<Vec2> face = placed(p, solid.flat[f]);
            Vec2 c{};
            for (int k = 0; k < solid.corners; ++k)
              c = {c.x + face[k].x / solid.corners,
                   c.y + face[k].y / solid.corners};
            Vec2 best{};
            double room = -1;
            for (int k = 0; k < solid.corners; ++k) {
              const Vec2 at{face[k].x + NUMBER_INSET * (c.x - face[k].x),
                            face[k].y + NUMBER_INSET * (c.y - face[k].y)};
              double nearest = 1e300;
              for (Vec2 other : numbers)
                nearest = std::min(nearest,
                                   std::hypot(at.x - other.x, at.y - other.y));
              if (nearest > room + 1e-9) room = nearest, best = at;
            }
            numbers.push_back(best);
            const FacePaint paint = face_paint(
                solid.type, face_code_of_record(solid.type, colouring, f));
            std::vector<Vec2> patch;
            for (int k : paint.patch) patch.push_back(face[k]);
            const Rgb under = patch.size() >= 3 && inside(patch, best)
                                  ? paint.patch_colour
                                  : paint.fill;
            text(cr, best.x, best.y + number_size * 0.35,
                 std::to_string(logical_face_of_record(solid.type, f) + 1),
                 number_size, false, Align::CENTRE, dark(under) ? 1 : 0);
          }

          // Cut lines solid, fold lines dashed.
          auto edge_line = [&](NetEdge e) {
            const std::vector<Vec2> face = placed(p, solid.flat[e.face]);
            const Vec2 a = face[e.edge], b = face[(e.edge + 1) % solid.corners];
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
          };
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_set_line_width(cr, CUT_WIDTH);
          cairo_new_path(cr);
          for (NetEdge e : net.cuts) edge_line(e);
          for (const GlueTab& tab : net.tabs)
            for (int k = 1; k < 4; ++k) {
              const Vec2 a = p.at(tab.outline[k]),
                         b = p.at(tab.outline[(k + 1) % 4]);
              cairo_move_to(cr, a.x, a.y);
              cairo_line_to(cr, b.x, b.y);
            }
          cairo_stroke(cr);
          cairo_set_line_width(cr, OUTLINE_WIDTH);
          cairo_set_dash(cr, FOLD_DASH, 2, 0);
          cairo_new_path(cr);
          for (const auto& hinge : net.hinges) edge_line(hinge.first);
          for (const GlueTab& tab : net.tabs) edge_line(tab.carrier);
          cairo_stroke(cr);
          cairo_set_dash(cr, nullptr, 0, 0);

          footer(cr, paper, remake_line(request, true), page + 1, pages);
          cairo_show_page(cr);
        }
      },
      error);
}

}  // namespace arkenta::sheets
