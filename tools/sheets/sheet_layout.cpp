/*
 * Computes where things go on a page, with y growing downwards, and draws nothing itself. Each fit
 * goes through fit_points, which returns a Placement that maps a solid's coordinates into a box.
 * worksheet_layout uses these fits to find how many rows stay legible, and fit_foldable to find
 * the turn that prints a net with its tabs largest.
 */
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "quiz/quiz_controller.h"

namespace arkenta::sheets {

namespace {

constexpr double NUMBER_WIDTH = 22;
constexpr double NET_SHARE = 0.42;  // of the row, right of the number
constexpr double LETTER_HEIGHT = 15;
constexpr double PADDING = 4;
constexpr int FOLDABLE_TURN_STEPS = 180;  // whole degrees from 0 to 179
constexpr double UPRIGHT_SHARE = 0.97;

// Takes only the corners of each face, not the further points a face record stores.
std::vector<Vec2> flat_points(const SolidData& solid) {
  std::vector<Vec2> points;
  for (int f = 0; f < solid.faces; ++f)
    for (int k = 0; k < solid.corners(f); ++k)
      points.push_back({solid.flat[f][k].x, solid.flat[f][k].y});
  return points;
}

// A box too small for the padding shrinks to size 0, never to a negative one.
Box inset(const Box& b, double d) {
  return {b.x + d, b.y + d, std::max(0.0, b.width - 2 * d),
          std::max(0.0, b.height - 2 * d)};
}

std::vector<WorksheetRow> rows_of(const Paper& paper, int count) {
  const double left = PAGE_MARGIN, width = paper.width - 2 * PAGE_MARGIN;
  const double top = PAGE_MARGIN + HEADER_HEIGHT;
  const double height =
      (paper.height - 2 * PAGE_MARGIN - HEADER_HEIGHT - FOOTER_HEIGHT) / count;
  // With 522 units between the margins, 500 remain beside the number: 210 for the net and about
  // 96.7 for each candidate.
  const double net_width = NET_SHARE * (width - NUMBER_WIDTH);
  const double column = (width - NUMBER_WIDTH - net_width) / 3;
  std::vector<WorksheetRow> rows(count);
  for (int r = 0; r < count; ++r) {
    WorksheetRow& row = rows[r];
    const double y = top + r * height;
    row.number = {left, y, NUMBER_WIDTH, height};
    row.net = inset({left + NUMBER_WIDTH, y, net_width, height}, PADDING);
    const double view_height = (height - LETTER_HEIGHT) / 2;
    for (int s = 0; s < 3; ++s) {
      const double x = left + NUMBER_WIDTH + net_width + s * column;
      row.letter[s] = {x, y + PADDING, column, LETTER_HEIGHT};
      for (int v = 0; v < 2; ++v)
        row.view[s][v] =
            inset({x, y + LETTER_HEIGHT + v * view_height, column, view_height},
                  PADDING);
    }
  }
  return rows;
}

}  // namespace

// Turns counterclockwise, scales, then flips y for the page. With scale 2, origin (10, 50) and no
// turn, (1, 3) lands on (12, 44).
Vec2 Placement::at(Vec2 p) const {
  const double c = std::cos(turn), s = std::sin(turn);
  const double u = c * p.x - s * p.y, v = s * p.x + c * p.y;
  return {x + scale * u, y - scale * v};
}

Placement fit_points(const std::vector<Vec2>& points, const Box& box,
                     double turn) {
  // Measured through at() itself, so the extents already include the turn and the flipped y.
  Placement unit{1, 0, 0, turn};
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (Vec2 p : points) {
    const Vec2 q = unit.at(p);
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  Placement p = unit;
  // The tighter direction decides; the 1e-9 avoids a division by zero when the points have no
  // extent that way.
  p.scale = std::min(box.width / std::max(x1 - x0, 1e-9),
                     box.height / std::max(y1 - y0, 1e-9));
  p.x = box.x + box.width / 2 - p.scale * (x0 + x1) / 2;
  p.y = box.y + box.height / 2 - p.scale * (y0 + y1) / 2;
  return p;
}

Placement fit_flat_net(const SolidData& solid, const Box& box) {
  return fit_points(flat_points(solid), box, 0);
}

Placement fit_solid(const SolidData& solid, const Box& box) {
  // Fits the whole circumscribed circle rather than the points, so the solid stays inside however
  // it is turned, and boxes of equal size give equal scales.
  const double r = solid.circumradius;
  return fit_points({{-r, -r}, {r, r}}, box, 0);
}

WorksheetLayout worksheet_layout(const Paper& paper, const SolidData& solid) {
  // One question is accepted without a test, so a page always has a row. Testing the first row is
  // enough, as all rows are the same size.
  int count = 1;
  for (int n = 2; n <= MOST_QUESTIONS_PER_PAGE; ++n) {
    const WorksheetRow row = rows_of(paper, n)[0];
    const bool legible =
        fit_flat_net(solid, row.net).scale * solid.edge >= LEGIBLE_NET_EDGE &&
        fit_solid(solid, row.view[0][0]).scale * solid.circumradius >=
            LEGIBLE_SOLID_RADIUS;
    if (legible) count = n;
  }
  return {paper, rows_of(paper, count)};
}

std::vector<int> candidate_orders(uint32_t seed, size_t count) {
  // mt19937's sequence is fixed by the language, so a seed gives the same
  // sheet everywhere.
  std::mt19937 generator(seed);
  std::vector<int> rows(count);
  // The raw output is used because the standard leaves the algorithm of its distributions to each
  // library. A smaller count gives the beginning of the same sequence.
  for (int& row : rows) row = static_cast<int>(generator() % 6);
  return rows;
}

// Candidate 0 is the right one; the result is the place where this order prints it.
int right_slot(int order_row) {
  for (int s = 0; s < 3; ++s)
    if (CANDIDATE_ORDERS[order_row][s] == 0) return s;
  return 0;
}

Box foldable_area(const Paper& paper) {
  return {PAGE_MARGIN, PAGE_MARGIN + HEADER_HEIGHT,
          paper.width - 2 * PAGE_MARGIN,
          paper.height - 2 * PAGE_MARGIN - HEADER_HEIGHT - FOOTER_HEIGHT};
}

Placement fit_foldable(const SolidData& solid, const FoldableNet& net,
                       const Box& area) {
  // The tabs count too, or they could run off the area.
  std::vector<Vec2> points = flat_points(solid);
  for (const GlueTab& tab : net.tabs)
    points.insert(points.end(), tab.outline.begin(), tab.outline.end());
  Placement best = fit_points(points, area, 0);
  // Half a circle is enough: a further half turn gives a bounding box of the same size.
  for (int step = 1; step < FOLDABLE_TURN_STEPS; ++step) {
    const Placement p = fit_points(points, area, step * M_PI / 180);
    if (p.scale > best.scale) best = p;
  }
  // An upright net is easier to cut; it stands when it is nearly as large.
  for (double turn : {0.0, M_PI / 2}) {
    const Placement p = fit_points(points, area, turn);
    // With a best scale of 100, an upright net is taken from 97 on, and turn 0 is tried before the
    // quarter turn.
    if (p.scale >= UPRIGHT_SHARE * best.scale) return p;
  }
  return best;
}

}  // namespace arkenta::sheets
