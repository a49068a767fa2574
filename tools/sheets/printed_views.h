// The two still pictures of every candidate on paper, from the front and from
// the back, which faces each of them shows, and the proof that a question
// can be answered from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet_data.h"
#include "solids/seen_faces.h"

namespace arkenta::sheets {

struct PrintedView {
  // The closed solid turned for this picture, world units: x to the right,
  // y up, z away from the viewer.
  std::vector<std::vector<Vec3>> points;
  std::vector<bool> drawn;    // turned towards the viewer, as on the screen
  std::vector<bool> visible;  // drawn and facing at least PRINTED_FACING
};

struct PrintedViews {
  double tilt = 0, spin = 0;  // degrees about x and y, as the quiz turns
  PrintedView front, back;    // back: the front view seen from behind
};

// The pair of opposite views in which the least clearly seen face is seen
// most clearly, turned with the program's own matrix code.
PrintedViews choose_printed_views(const SolidData& solid);

// The picture of the closed solid under tilt and spin (and turned half round
// about the vertical when from_behind).
PrintedView printed_view(const SolidData& solid, double tilt, double spin,
                         bool from_behind);

// Faces readable in the front or the back picture.
std::vector<bool> visible_in_either(const PrintedViews& views);

// Empty when the question can be answered from paper: each wrong candidate
// differs, on a face in `visible`, from every rotation of the right one.
// Otherwise the reason, naming the colouring.
std::string unanswerable_reason(const SolidData& solid,
                                const std::vector<bool>& visible,
                                const uint8_t question[3]);

}  // namespace arkenta::sheets
