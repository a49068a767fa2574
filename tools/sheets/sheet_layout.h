// Where everything stands on the paper: paper sizes, the rows of a worksheet
// page, the candidate order of each question, and the place of a foldable
// net. Page coordinates are PDF points (1/72 inch) from the top left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foldable_net.h"
#include "sheet_data.h"

namespace arkenta::sheets {

struct Paper {
  const char* name;
  double width, height;
};
inline constexpr Paper PAPERS[] = {{"a4", 595.2756, 841.8898},
                                   {"letter", 612, 792}};

constexpr double MM = 72 / 25.4;
constexpr double PAGE_MARGIN = 15 * MM;
constexpr double HEADER_HEIGHT = 64;
constexpr double FOOTER_HEIGHT = 18;
// A worksheet holds as many questions a page as keep these sizes: the net's
// edges, and the radius of each pictured solid.
constexpr double LEGIBLE_NET_EDGE = 9 * MM;
constexpr double LEGIBLE_SOLID_RADIUS = 11 * MM;
constexpr int MOST_QUESTIONS_PER_PAGE = 6;

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// World x to the right and y up, turned in the plane by `turn` radians,
// scaled and moved so that world (0, 0) lands on page point (x, y).
struct Placement {
  double scale = 1, x = 0, y = 0, turn = 0;
  Vec2 at(Vec2 p) const;
  Vec2 at(Vec3 p) const { return at(Vec2{p.x, p.y}); }
};

// The largest placement that shows all of `points` inside box, centred.
Placement fit_points(const std::vector<Vec2>& points, const Box& box,
                     double turn);
// The flat net, and a closed solid in any orientation (its circumscribed
// sphere), each as large as box allows.
Placement fit_flat_net(const SolidData& solid, const Box& box);
Placement fit_solid(const SolidData& solid, const Box& box);

struct WorksheetRow {
  Box number, net;
  Box letter[3];   // A, B, C above the candidates
  Box view[3][2];  // per candidate: front, back
};

struct WorksheetLayout {
  Paper paper;
  std::vector<WorksheetRow> rows;  // one per question of a page
};
WorksheetLayout worksheet_layout(const Paper& paper, const SolidData& solid);

// The row of the quiz's candidate orders each question of a sheet uses:
// slot s (A, B, C) shows colouring CANDIDATE_ORDERS[row][s] of the question.
std::vector<int> candidate_orders(uint32_t seed, size_t count);
// The slot (0 A, 1 B, 2 C) that shows the right solid in an order row.
int right_slot(int order_row);

// The place of a foldable net (its faces and tabs) on a page: turned in the
// plane to whatever angle lets it be largest.
Box foldable_area(const Paper& paper);
Placement fit_foldable(const SolidData& solid, const FoldableNet& net,
                       const Box& area);

}  // namespace arkenta::sheets
