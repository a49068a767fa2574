/*
 * Draws worksheet pages, the answer key and nets to fold with cairo, and gathers them into PDF
 * files. The write functions work out the page counts, layout and candidate orders that their
 * sheets need and hand them to a page drawer, which draws one page and ends it with
 * cairo_show_page. Worksheet and key must be given the same orders vector, or the letters of the
 * key would not fit the sheet. Questions travel as bank indexes from 0 and are printed from 1.
 */
#include "sheet_pdf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "pdf_pages.h"
#include "quiz/quiz_controller.h"
#include "shapes/object_types.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

namespace {

constexpr double OUTLINE_WIDTH = 0.6;
constexpr double CUT_WIDTH = 0.9;
// 4 points drawn, 2.5 left open. Each edge is a subpath of its own, so cairo starts the pattern
// anew at its first corner.
constexpr double FOLD_DASH[] = {4, 2.5};
// How far a face number stands from its corner toward the face's centre.
constexpr double NUMBER_INSET = 0.3;
// The box a candidate writes the letter in, under the question's number.
constexpr double ANSWER_BOX = 18;

// Also the start of seed_line; the foldable page uses it alone, since it has no candidates to
// order.
std::string level_line(const SheetRequest& r) {
  return fill_text(
      // TRANSLATORS: under a sheet's title: the solid and the level.
      arkenta::text("{solid}  \u00B7  {level}"),
      {{"solid", solid_sheet_title(r.type)}, {"level", level_title(r.level)}});
}

std::string seed_line(const SheetRequest& r) {
  // TRANSLATORS: the seed that orders a sheet's candidates.
  return fill_text(arkenta::text("{line}  \u00B7  seed {seed}"),
                   {{"line", level_line(r)}, {"seed", std::to_string(r.seed)}});
}

// For failures of render_pdf, which is not told the path and so can give only a reason.
std::string cannot_write(const std::string& path, const std::string& why) {
  return fill_text(arkenta::text("cannot write {file}: {reason}"),
                   {{"file", path}, {"reason", why}});
}

// The command shown in the footer, built from the request and not from the arguments as typed: a
// solid given as "cube" or 1 comes out under its table name. The output file is not part of it.
std::string remake_line(const SheetRequest& r, bool foldable) {
  std::string s = std::string("arkenta-sheets --type ") + SOLIDS[r.type].name +
                  " --level " + LEVELS[r.level].name;
  const std::string listed = question_list_text(r.questions);
  if (listed != "1-" + std::to_string(QUESTIONS_PER_LEVEL))
    s += " --questions " + listed;
  if (!foldable) s += " --seed " + std::to_string(r.seed);
  s += " --paper " + std::string(r.paper.name);
  if (foldable) s += " --foldable";
  // The same sheet again is the same sheet in its language too.
  if (text_language() != "en") s += " --lang " + text_language();
  return s;
}

// The first and last page numbers of a part of a file, and its page count.
struct PageNumbers {
  int first = 1, total = 1;
};

// Question page `page` of the worksheet: the net and the candidates of each
// question, a box for the answer under its number.
void draw_worksheet_page(cairo_t* cr, const SheetRequest& request,
                         const SolidData& solid, const PrintedViews& views,
                         const WorksheetLayout& layout,
                         const std::vector<int>& orders, size_t page,
                         PageNumbers numbers) {
  const Paper& paper = request.paper;
  const size_t per_page = layout.rows.size();
  const size_t count = request.questions.size();
  header(cr, paper, arkenta::text("Which solid does the net fold up into?"),
         {seed_line(request),
          arkenta::text("Each solid is shown from the front and from the "
                        "back. Write the letter of the one the net folds up "
                        "into in the box.")},
         // TRANSLATORS: where the pupil writes a name on the worksheet.
         arkenta::text("Name: ____________________"));
  draw_texture_legend(cr, PAGE_MARGIN, PAGE_MARGIN + 44);
  for (size_t r = 0; r < per_page; ++r) {
    // Index into the request's questions, running on over the pages: with 4 rows a page, row 2 of
    // page 1 is index 6 and is printed as "7.".
    const size_t i = page * per_page + r;
    // The last page may have fewer questions than rows; the rows left over stay blank.
    if (i >= count) break;
    const WorksheetRow& row = layout.rows[r];
    // The question's record holds colourings. Entry 0 is that of the net and so of the right
    // solid; the other entries used here belong to the wrong candidates.
    const uint8_t* question =
        questions[request.type][request.level][request.questions[i]];
    // A thin grey rule parts a question from the one above it; the first row follows the header
    // and needs none.
    if (r > 0) {
      cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
      cairo_set_line_width(cr, 0.5);
      cairo_move_to(cr, row.number.x, row.number.y);
      cairo_line_to(cr, paper.width - PAGE_MARGIN, row.number.y);
      cairo_stroke(cr);
    }
    // The number on this sheet, not the one in the bank. The answer key prints both side by side.
    text(cr, row.number.x, row.number.y + 18, std::to_string(i + 1) + ".", 13,
         true);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, row.number.x, row.number.y + 26, ANSWER_BOX,
                    ANSWER_BOX);
    cairo_stroke(cr);
    draw_flat_net(cr, solid, question[0], fit_flat_net(solid, row.net), true);
    for (int s = 0; s < 3; ++s) {
      const Box& letter = row.letter[s];
      text(cr, letter.x + letter.width / 2, letter.y + 11,
           std::string(1, static_cast<char>('A' + s)), 12, true, Align::CENTRE);
      // The order row turns a slot into an entry of the record. If the row were {2, 0, 1}, A would
      // show entry 2, B entry 0 and C entry 1, so B would be right.
      const int colouring = question[CANDIDATE_ORDERS[orders[i]][s]];
      for (int v = 0; v < 2; ++v) {
        const Box& box = row.view[s][v];
        // The fit depends on the solid and the box, not on the view, so front and back have the
        // same scale in boxes of equal size.
        const Placement p = fit_solid(solid, box);
        const PrintedView& view = v == 0 ? views.front : views.back;
        for (int f = 0; f < solid.faces; ++f)
          if (view.drawn[f])
            paint_face(cr, solid.type, f,
                       face_code_of_record(solid.type, colouring, f),
                       placed(p, view.points[f]), solid.corners(f), true);
        // The words stand beside candidate A only; B and C show their views in the same order,
        // front first.
        if (s == 0)
          text(cr, box.x - 2, box.y + 6,
               // TRANSLATORS: beside a candidate's two views on the worksheet.
               v == 0 ? arkenta::text("front") : arkenta::text("back"), 6.5,
               false, Align::LEFT, 0.45);
      }
    }
  }
  footer(cr, paper, remake_line(request, false), numbers.first + page,
         numbers.total);
  cairo_show_page(cr);
}

// The answer key: the letter of each question's right solid.
void draw_answer_key(cairo_t* cr, const SheetRequest& request,
                     const std::vector<int>& orders, PageNumbers numbers) {
  const Paper& paper = request.paper;
  header(cr, paper, arkenta::text("Answer key"), {seed_line(request)}, "");
  const double top = PAGE_MARGIN + HEADER_HEIGHT + 8;
  const double line = 15;
  // Whole lines between the header and the footer. A4 leaves about 666.9 points, which makes 44
  // lines, and letter about 617, which makes 41; three columns of either hold the 50 questions of
  // a level.
  const int per_column = static_cast<int>(
      (paper.height - top - PAGE_MARGIN - FOOTER_HEIGHT) / line);
  const double column = (paper.width - 2 * PAGE_MARGIN) / 3;
  for (size_t i = 0; i < request.questions.size(); ++i) {
    // Fills a column downward before starting the next. With 44 lines a column, index 44 is the
    // first entry of the second column. The division must stay a whole-number one.
    const double x = PAGE_MARGIN + column * static_cast<double>(i / per_column);
    const double y = top + line * static_cast<double>(i % per_column) + 10;
    text(cr, x, y, std::to_string(i + 1) + ".", 10, true);
    // Taken from the same order row that placed the candidates on the worksheet, so the letter
    // follows the seed.
    text(cr, x + 28, y,
         std::string(1, static_cast<char>('A' + right_slot(orders[i]))), 10,
         true);
    // The number in the bank, as --questions takes it, so that a question can be looked up or
    // printed again.
    text(cr, x + 46, y,
         fill_text(arkenta::text("question {number}, {level}"),
                   {{"number", std::to_string(request.questions[i] + 1)},
                    {"level", level_title(request.level)}}),
         7.5, false, Align::LEFT, 0.45);
  }
  footer(cr, paper, remake_line(request, false), numbers.first, numbers.total);
  cairo_show_page(cr);
}

// The net of question q's right answer, to cut out, fold and glue.
void draw_foldable_page(cairo_t* cr, const SheetRequest& request,
                        const SolidData& solid, const FoldableNet& net, int q,
                        int page, int pages) {
  const Paper& paper = request.paper;
  // Depends only on the solid, the net and the paper, so the nets of one file are all of the same
  // size.
  const Placement p = fit_foldable(solid, net, foldable_area(paper));
  const double edge = p.scale * solid.edge;
  // A tenth of the printed edge, held between 6 and 10 points: an edge of 80 points gives 8, one
  // of 45 gives 6 and one of 130 gives 10.
  const double number_size = std::clamp(edge * 0.1, 6.0, 10.0);
  const int colouring = questions[request.type][request.level][q][0];
  // Each edge is stroked as a separate line, so no joins are made at the corners; round caps close
  // the notches there.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  header(cr, paper,
         fill_text(arkenta::text("{solid} to cut out and fold"),
                   {{"solid", solid_sheet_title(request.type)}}),
         {fill_text(arkenta::text("{line}  \u00B7  question {number}: the net "
                                  "of the right answer."),
                    {{"line", level_line(request)},
                     {"number", std::to_string(q + 1)}}),
          arkenta::text("Cut along the solid lines. Fold the dashed ones away "
                        "from you, printed side out."),
          arkenta::text("Glue each tab under the face whose number it shows.")},
         "");

  // Tabs, plain white with the number of the face they go under.
  for (const GlueTab& tab : net.tabs) {
    // The outline is moved to page points once, for both the fill and the centre. Its border is
    // stroked further down, after the faces are painted.
    std::vector<Vec2> outline;
    for (Vec2 v : tab.outline) outline.push_back(p.at(v));
    cairo_set_source_rgb(cr, 1, 1, 1);
    polygon_path(cr, outline);
    cairo_fill(cr);
    Vec2 c{};
    // A tab has four corners, and their mean is the place of its number.
    for (Vec2 v : outline) c = {c.x + v.x / 4, c.y + v.y / 4};
    // The baseline is lowered by about a third of the size, which sets the digits midway on the
    // point. The number goes through logical_face_of_record just as the face numbers below do;
    // both must use it, or tabs would name the wrong faces.
    text(cr, c.x, c.y + number_size * 0.35,
         std::to_string(logical_face_of_record(solid.type, tab.partner.face) +
                        1),
         number_size, false, Align::CENTRE, 0.4);
  }
  // Painted after the tabs, so that a face covers whatever a tab's fill lays over its edge.
  draw_flat_net(cr, solid, colouring, p, false);

  // Face numbers, small, each in the corner of its face farthest from the
  // numbers already placed, on a disc of the colour under it (the texture
  // would hide it), in black or white to stand out.
  std::vector<Vec2> numbers;
  for (int f = 0; f < solid.faces; ++f) {
    const std::vector<Vec2> face = placed(p, solid.flat[f]);
    Vec2 c{};
    const int n = solid.corners(f);
    for (int k = 0; k < n; ++k) c = {c.x + face[k].x / n, c.y + face[k].y / n};
    Vec2 best{};
    // Below any distance, so that the first corner tried is always taken and best is set.
    double room = -1;
    for (int k = 0; k < n; ++k) {
      // A spot 0.3 of the way from the corner to the centre: where the two are 40 points apart, it
      // lies 12 from the corner.
      const Vec2 at{face[k].x + NUMBER_INSET * (c.x - face[k].x),
                    face[k].y + NUMBER_INSET * (c.y - face[k].y)};
      // Stays this large for the first face, when no number is placed yet; its corners then tie
      // and corner 0 wins.
      double nearest = 1e300;
      for (Vec2 other : numbers)
        nearest = std::min(nearest, std::hypot(at.x - other.x, at.y - other.y));
      // The small margin keeps the earlier corner when two are equally far, so that rounding does
      // not decide between them.
      if (nearest > room + 1e-9) room = nearest, best = at;
    }
    numbers.push_back(best);
    const FacePaint paint = face_paint(
        solid.type, f, face_code_of_record(solid.type, colouring, f));
    std::vector<Vec2> patch;
    for (int k : paint.patch) patch.push_back(face[k]);
    // Fewer than three corners enclose nothing, so such a patch counts as absent and the disc
    // takes the face's fill.
    const Rgb under = patch.size() >= 3 && inside(patch, best)
                          ? paint.patch_colour
                          : paint.fill;
    set_rgb(cr, under);
    // Without a new path, cairo_arc would join a line from any current point to the start of the
    // circle.
    cairo_new_path(cr);
    cairo_arc(cr, best.x, best.y, number_size * 0.8, 0, 2 * M_PI);
    cairo_fill(cr);
    text(cr, best.x, best.y + number_size * 0.35,
         std::to_string(logical_face_of_record(solid.type, f) + 1), number_size,
         false, Align::CENTRE, dark(under) ? 1 : 0);
  }

  // Cut lines solid, fold lines dashed.
  auto edge_line = [&](NetEdge e) {
    // Edge k of a face runs from corner k to the next, the last one back to corner 0. This only
    // adds to the path; the caller sets the pen and strokes.
    const std::vector<Vec2> face = placed(p, solid.flat[e.face]);
    const Vec2 a = face[e.edge], b = face[(e.edge + 1) % solid.corners(e.face)];
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, CUT_WIDTH);
  cairo_new_path(cr);
  for (NetEdge e : net.cuts) edge_line(e);
  for (const GlueTab& tab : net.tabs)
    for (int k = 1; k < 4; ++k) {
      // Sides 1-2, 2-3 and 3-0 of the tab. Side 0-1 is left out, as the tab's fold is drawn dashed
      // below, along its carrier edge.
      const Vec2 a = p.at(tab.outline[k]), b = p.at(tab.outline[(k + 1) % 4]);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
    }
  cairo_stroke(cr);
  cairo_set_line_width(cr, OUTLINE_WIDTH);
  cairo_set_dash(cr, FOLD_DASH, 2, 0);
  cairo_new_path(cr);
  // One edge of each pair is enough: a second dashed line on top, run from the other end, could
  // fill the gaps.
  for (const auto& hinge : net.hinges) edge_line(hinge.first);
  for (const GlueTab& tab : net.tabs) edge_line(tab.carrier);
  cairo_stroke(cr);
  // The dash stays set on the context across pages, so without this the strokes of the next page
  // would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);

  footer(cr, paper, remake_line(request, true), page, pages);
  cairo_show_page(cr);
}

// A file's title: `kind` a catalogue text with {solid} and {level}.
std::string title_of(const char* kind, const SheetRequest& r) {
  return fill_text(arkenta::text(kind), {{"solid", solid_sheet_title(r.type)},
                                         {"level", level_title(r.level)}});
}

}  // namespace

std::string question_list_text(const std::vector<int>& questions) {
  std::string s;
  for (size_t i = 0; i < questions.size();) {
    size_t j = i;
    // Extends the run while each index is one more than the last. {0, 1, 2, 9} gives "1-3" and
    // then "10"; a repeated index ends the run, so {4, 4} gives "5,5". The list's order is kept.
    while (j + 1 < questions.size() && questions[j + 1] == questions[j] + 1)
      ++j;
    if (!s.empty()) s += ',';
    s += std::to_string(questions[i] + 1);
    if (j > i) s += '-' + std::to_string(questions[j] + 1);
    i = j + 1;
  }
  return s;
}

bool write_worksheet(const std::string& path, const std::string& key_path,
                     const SheetRequest& request, const SolidData& solid,
                     const PrintedViews& views, std::string* error) {
  const WorksheetLayout layout = worksheet_layout(request.paper, solid);
  const size_t per_page = layout.rows.size();
  const size_t count = request.questions.size();
  // Rounded up: 9 questions at 4 a page take 3 pages.
  const int pages = static_cast<int>((count + per_page - 1) / per_page);
  // One order row per question for the whole sheet, used by the pages and by the key.
  const std::vector<int> orders = candidate_orders(request.seed, count);
  // Both files are drawn before either is saved.
  std::string sheet, key, why;
  if (!render_pdf(
          request.paper,
          title_of(text_marker("Arkenta worksheet: {solid}, {level}"), request),
          [&](cairo_t* cr) {
            for (int page = 0; page < pages; ++page)
              draw_worksheet_page(cr, request, solid, views, layout, orders,
                                  page, {1, pages});
          },
          &sheet, &why)) {
    *error = cannot_write(path, why);
    return false;
  }
  // An empty key_path means that no key is wanted, and then none is drawn or saved.
  if (!key_path.empty() &&
      !render_pdf(
          request.paper,
          title_of(text_marker("Arkenta answer key: {solid}, {level}"),
                   request),
          [&](cairo_t* cr) {
            draw_answer_key(cr, request, orders, {1, 1});
          },
          &key, &why)) {
    *error = cannot_write(key_path, why);
    return false;
  }
  if (!save_pdf(path, sheet, error)) return false;
  if (key_path.empty() || save_pdf(key_path, key, error)) return true;
  // lstat looks at the name itself and does not follow a link, so a link or a device given as the
  // output is left in place. The message speaks of the sheet only when it is a regular file.
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    unlink(path.c_str());
    *error = fill_text(arkenta::text("{reason} (the sheet is not kept without "
                                     "its key)"),
                       {{"reason", *error}});
  }
  return false;
}

bool write_foldable(const std::string& path, const SheetRequest& request,
                    const SolidData& solid, const FoldableNet& net,
                    std::string* error) {
  const int pages = static_cast<int>(request.questions.size());
  return write_pdf(
      path, request.paper,
      title_of(text_marker("Arkenta nets to fold: {solid}, {level}"), request),
      [&](cairo_t* cr) {
        for (int page = 0; page < pages; ++page)
          draw_foldable_page(cr, request, solid, net, request.questions[page],
                             page + 1, pages);
      },
      error);
}

bool write_example(const std::string& path, const SheetRequest& request,
                   const SolidData& solid, const PrintedViews& views,
                   const FoldableNet& net, std::string* error) {
  const WorksheetLayout layout = worksheet_layout(request.paper, solid);
  SheetRequest first_page = request;
  // Cuts the list to what page 0 shows and leaves a shorter one as it is. The footers print this
  // request, so their command names only these questions.
  first_page.questions.resize(
      std::min(first_page.questions.size(), layout.rows.size()));
  const std::vector<int> orders =
      candidate_orders(request.seed, first_page.questions.size());
  return write_pdf(
      path, request.paper,
      title_of(text_marker("Arkenta sample sheets: {solid}, {level}"), request),
      [&](cairo_t* cr) {
        // The sample has exactly three pages, which is why the numbers are fixed here and in the
        // two calls below.
        draw_worksheet_page(cr, first_page, solid, views, layout, orders, 0,
                            {1, 3});
        draw_answer_key(cr, first_page, orders, {2, 3});
        SheetRequest one_net = first_page;
        one_net.questions.resize(1);
        draw_foldable_page(cr, one_net, solid, net, one_net.questions[0], 3, 3);
      },
      error);
}

}  // namespace arkenta::sheets
