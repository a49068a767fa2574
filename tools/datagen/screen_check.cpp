/*
 * Measures how close projected points come to the border of their viewport, using the program's
 * fixed-point transform and projection. Two functions step through actual frames, of the fold-up
 * animation and of the candidates' turn. The other two bound the result without stepping: one by
 * the longest the matrix rows can get, one by a sphere around the origin. They set the global
 * object type before the view, and the view before projecting, and leave both changed, while each
 * matrix they push is popped again.
 */
#include "screen_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "quiz/quiz_motion.h"
#include "screen_bounds.h"

namespace arkenta::datagen {

namespace {

// Uses the mapping of the last set_view(). A point on the border gives 0 and one two columns left
// of x_left gives -2.
int border_distance(int16_t column, int16_t row) {
  const ViewMapping& v = view_mapping;
  return std::min(
      {column - v.x_left, v.x_right - column, row - v.y_top, v.y_bottom - row});
}

// An existing stack is left as it is; a new one gets an identity so that there is a defined level
// to push from.
void ensure_stack() {
  if (matrix_stack == nullptr) {
    create_matrix_stack();
    load_identity();
  }
}

void set_slot_view(int slot) { set_view(slot_view(slot), VIEW_SOLID); }

}  // namespace

ScreenMargin animation_margin(const ObjectData& data, int frames) {
  ScreenMargin margin;
  ensure_stack();
  current_object_type = static_cast<int16_t>(data.type);
  set_view(NET_VIEW, VIEW_NET);
  push_matrix();
  load_identity();
  for (int frame = 0; frame < frames; ++frame) {
    const int stage = fold_stage_of_frame(frame);
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k) {
        Fixed out[4];
        transform_point(data.at(stage, f, k, 0), data.at(stage, f, k, 1),
                        data.at(stage, f, k, 2), FIXED_ONE, out);
        int16_t column, row;
        project_point(out[0], out[1], &column, &row);
        margin.take(border_distance(column, row),
                    "animation frame " + std::to_string(frame) + " (stage " +
                        std::to_string(stage) + "), face record " +
                        std::to_string(f) + ", point " + std::to_string(k) +
                        " at (" + std::to_string(column) + ", " +
                        std::to_string(row) + ")");
      }
    // Turning after the measurement keeps frame 0 under the identity and matches the order in
    // which place_for_animation() builds its frames.
    animation_turns(frame, rotate_about_axis);
  }
  pop_matrix();
  return margin;
}

ScreenMargin candidate_margin(const ObjectData& data, int frames) {
  ScreenMargin margin;
  ensure_stack();
  current_object_type = static_cast<int16_t>(data.type);
  push_matrix();
  load_identity();
  start_turns(rotate_about_axis);
  // The three slots share one matrix, so each point is transformed once per frame and projected
  // three times. Point k of face f has index i = f * points + k and fills entries 2i and 2i + 1;
  // with 4 points per face, face 2, point 1 is i = 9, entries 18 and 19.
  std::vector<Fixed> xy(data.faces * data.points * 2);
  for (int frame = 0; frame < frames; ++frame) {
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k) {
        Fixed out[4];
        // Stage 20 is the last fold stage, the closed solid.
        transform_point(data.at(20, f, k, 0), data.at(20, f, k, 1),
                        data.at(20, f, k, 2), FIXED_ONE, out);
        xy[(f * data.points + k) * 2] = out[0];
        xy[(f * data.points + k) * 2 + 1] = out[1];
      }
    for (int slot = 0; slot < 3; ++slot) {
      set_slot_view(slot);
      for (int i = 0; i < data.faces * data.points; ++i) {
        int16_t column, row;
        project_point(xy[2 * i], xy[2 * i + 1], &column, &row);
        const int d = border_distance(column, row);
        // take() makes the same comparison, but testing here first avoids building the text for
        // points that do not tighten the margin.
        if (d < margin.pixels)
          margin.take(
              d, "candidate frame " + std::to_string(frame) + ", slot " +
                     std::to_string(slot) + ", face record " +
                     std::to_string(i / data.points) + ", point " +
                     std::to_string(i % data.points) + " at (" +
                     std::to_string(column) + ", " + std::to_string(row) + ")");
      }
    }
    frame_turn(rotate_about_axis);
  }
  pop_matrix();
  return margin;
}

ScreenMargin candidate_envelope_margin(const ObjectData& data, bool* proof_ok) {
  ScreenMargin margin;
  ensure_stack();
  current_object_type = static_cast<int16_t>(data.type);
  // The step's factors, read back from a turn of the identity.
  push_matrix();
  load_identity();
  frame_turn(rotate_about_axis);
  // One step from the identity leaves its cosine in m[2][2] and its sine in m[2][0]. Dividing by
  // 256 here and by 65536 below turns the entries into plain factors.
  const double c = current_matrix().m[2][2] / 256.0;
  const double s = current_matrix().m[2][0] / 256.0;
  load_identity();
  start_turns(rotate_about_axis);
  const Matrix4 start = current_matrix();
  pop_matrix();

  const double shrink = std::sqrt(c * c + s * s) / 65536;
  // Each column has two changing entries, each off by less than 2 units, so the error vector is
  // shorter than 2 * sqrt(2).
  const double step_error = 2 * std::sqrt(2.0);  // entry units per step
  *proof_ok = shrink < 1;
  // The length L that solves L = shrink * L + step_error. Longer columns shrink towards it and
  // shorter ones cannot pass it, so the larger of L and the start length bounds all later frames.
  // A shrink of 0.99999 gives 2.83 / 0.00001, about 283,000 entry units.
  const double floor_length = *proof_ok ? step_error / (1 - shrink) : 1e30;
  // Longest the turned pair (rows 0 and 2) of columns 0 and 1 can get.
  double length[2];
  for (int j = 0; j < 2; ++j)
    length[j] =
        std::max(std::hypot(double(start.m[0][j]), double(start.m[2][j])),
                 floor_length) /
        MATRIX_ONE;
  // transform_point's own rounding: four products and the shift.
  const double slack = 3.0 / 65536;
  for (int slot = 0; slot < 3; ++slot) {
    set_slot_view(slot);
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k) {
        const double x = data.at(20, f, k, 0) / 65536.0;
        const double y = data.at(20, f, k, 1) / 65536.0;
        const double z = data.at(20, f, k, 2) / 65536.0;
        // x and z meet the turning rows 0 and 2, so their joint share of an output is at most rho
        // times the length of that column pair. Row 1 does not change in the step, so y adds a
        // fixed part. For x = 0.3 and z = 0.4, rho is 0.5.
        const double rho = std::hypot(x, z);
        double low[2], high[2];
        for (int j = 0; j < 2; ++j) {
          const double fixed_part = y * start.m[1][j] / MATRIX_ONE;
          low[j] = fixed_part - rho * length[j] - slack;
          high[j] = fixed_part + rho * length[j] + slack;
        }
        // Rounds outwards and adds one more unit, so the conversion to fixed point can widen the
        // interval but never narrow it.
        auto to_fixed = [](double v, bool up) {
          return static_cast<Fixed>(up ? std::ceil(v * 65536) + 1
                                       : std::floor(v * 65536) - 1);
        };
        int16_t c0, r0, c1, r1;
        // Columns grow with x, rows fall with y.
        project_point(to_fixed(low[0], false), to_fixed(high[1], true), &c0,
                      &r0);
        project_point(to_fixed(high[0], true), to_fixed(low[1], false), &c1,
                      &r1);
        const ViewMapping& v = view_mapping;
        const int d = std::min(
            {c0 - v.x_left, v.x_right - c1, r0 - v.y_top, v.y_bottom - r1});
        margin.take(d, "slot " + std::to_string(slot) + ", face record " +
                           std::to_string(f) + ", point " + std::to_string(k) +
                           " over a full turn");
      }
  }
  return margin;
}

ScreenMargin sphere_margin(int type, double radius) {
  ScreenMargin margin;
  current_object_type = static_cast<int16_t>(type);
  // cos and sin are truncated toward zero, so a turn never lengthens a
  // matrix column beyond its rounding, under three units of 2^-24 per turn;
  // the allowance covers thousands of turns, and the question loop's own
  // step shrinks the columns anyway.
  const double column_length = 1 + 1.0 / 1024;
  // transform_point's own rounding: four products and the shift.
  const double slack = 3.0 / 65536;
  const double reach = radius * column_length + slack;
  // Rounded up with one unit to spare. A radius of 1 becomes 65536 + 64 for the column length,
  // plus 3 for the slack, plus 1: 65604.
  const Fixed r = static_cast<Fixed>(std::ceil(reach * 65536)) + 1;
  char what[64];
  std::snprintf(what, sizeof what, "a sphere of radius %.4f", radius);
  // Needs no matrix, since a sphere about the origin looks the same in every orientation. Two
  // opposite corners of its bounding square give all four border distances.
  for (int slot = 0; slot < 3; ++slot) {
    set_slot_view(slot);
    int16_t c0, r0, c1, r1;
    // Columns grow with x, rows fall with y.
    project_point(-r, r, &c0, &r0);
    project_point(r, -r, &c1, &r1);
    const ViewMapping& v = view_mapping;
    margin.take(std::min({c0 - v.x_left, v.x_right - c1, r0 - v.y_top,
                          v.y_bottom - r1}),
                "slot " + std::to_string(slot) + ", " + what +
                    " in its worst orientation");
  }
  return margin;
}

}  // namespace arkenta::datagen
