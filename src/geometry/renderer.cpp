#include "geometry/renderer.h"

#include <algorithm>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"

namespace arkenta {

const uint8_t FACE_COLOURS[4] = {4, 2, 9, 14};

int16_t depth_order[20];

namespace {

constexpr int MAX_POINTS = 8;

// view_points := the points of one fold stage under the current matrix.
void transform_stage(const SolidRecord& info, int16_t stage) {
  for (int f = 0; f < info.face_count; ++f) {
    for (int k = 0; k < info.points_per_face; ++k) {
      const Fixed* in = fold_stages[stage][f][k];
      Fixed out[4];
      transform_point(in[0], in[1], in[2], FIXED_ONE, out);
      view_points[f][k][0] = out[0];
      view_points[f][k][1] = out[1];
      view_points[f][k][2] = out[2];
    }
  }
}

// The sum of the corners' z: positive means the face lies mostly beyond the
// plane z = 0, on the far side of a solid centred on the origin.
int32_t corner_depth(int16_t type, int f) {
  uint32_t sum = 0;
  for (int k = 0; k < face_corners(type, f); ++k) {
    sum += static_cast<uint32_t>(view_points[f][k][2]);
  }
  return static_cast<int32_t>(sum);
}

void project_face(const SolidRecord& info, int f, ScreenPoint* points) {
  for (int k = 0; k < info.points_per_face; ++k) {
    project_point(view_points[f][k][0], view_points[f][k][1], &points[k].x,
                  &points[k].y);
  }
}

// Face record f, its points projected in points, painted with face code
// `code`.
void draw_face(int16_t type, int f, uint8_t code, const ScreenPoint* points) {
  const int corners = face_corners(type, f);
  const int pattern = face_pattern(code);
  const uint8_t colour = FACE_COLOURS[face_colour_slot(code)];

  set_colour(pattern == 1 ? colour : 7);
  fill_polygon(corners, points);

  if (pattern >= 2) {
    const uint8_t set = mark_sets[corners - 3][pattern - 2];
    int16_t indices[MAX_POINTS];
    const int16_t count = ring_point_indices(
        corners, SOLID_RECORDS[type].points_per_face, set, indices);
    ScreenPoint patch[MAX_POINTS];
    for (int16_t i = 0; i < count; ++i) patch[i] = points[indices[i]];
    set_colour(colour);
    if (count > 0) fill_polygon(count, patch);
  }

  set_colour(1);
  draw_polygon(corners, points);
}

}  // namespace

int16_t ring_point_indices(int corners, int points, uint8_t mark_set,
                           int16_t* indices) {
  const int16_t* ring = RING_ORDER[corners - 3];
  int16_t count = 0;
  for (int i = 0; i < RING_LENGTH[corners - 3] && i < points; ++i) {
    if ((mark_set >> i & 1) == 0) continue;
    // A ring position naming a point the face record does not store (the
    // icosahedron keeps only its corners) is left out.
    if (ring[i] >= points) continue;
    indices[count++] = ring[i];
  }
  return count;
}

int16_t patch_point_indices(int16_t type, uint8_t mark_set, int16_t* indices) {
  const ObjectTypeInfo& info = object_types[type];
  return ring_point_indices(info.corners_per_face, info.points_per_face,
                            mark_set, indices);
}

int16_t collect_patch(int16_t type, uint8_t mark_set, const ScreenPoint* points,
                      ScreenPoint* patch) {
  int16_t indices[MAX_POINTS];
  const int16_t count = patch_point_indices(type, mark_set, indices);
  for (int16_t i = 0; i < count; ++i) patch[i] = points[indices[i]];
  return count;
}

int16_t project_face_corners(int16_t type, int16_t stage, int16_t face_record,
                             ScreenPoint* corners) {
  const int count = face_corners(type, face_record);
  for (int k = 0; k < count; ++k) {
    const Fixed* in = fold_stages[stage][face_record][k];
    Fixed out[4];
    transform_point(in[0], in[1], in[2], FIXED_ONE, out);
    project_point(out[0], out[1], &corners[k].x, &corners[k].y);
  }
  return static_cast<int16_t>(count);
}

int16_t compare_face_depth(const int16_t* a, const int16_t* b) {
  const int16_t type = current_object_type;
  const int32_t depth_a = corner_depth(type, FACE_MAP[type][*a]);
  const int32_t depth_b = corner_depth(type, FACE_MAP[type][*b]);
  if (depth_a < depth_b) return 1;
  if (depth_a > depth_b) return -1;
  return 0;
}

namespace {

// Nothing is drawn outside the view, whatever a damaged object file holds:
// the net stays in its area, each candidate in its slot.
void clip_to_view() {
  set_clip({view_mapping.x_left, view_mapping.y_top, view_mapping.x_right,
            view_mapping.y_bottom});
}

}  // namespace

void draw_net(int16_t type, int16_t colouring, int16_t stage) {
  draw_net_coloured(type, face_codes[type][colouring], stage);
}

void draw_net_coloured(int16_t type, const uint8_t* codes, int16_t stage) {
  const SolidRecord& info = SOLID_RECORDS[type];
  transform_stage(info, stage);

  for (int16_t i = 0; i < info.face_count; ++i) depth_order[i] = i;
  // Farthest first; faces of equal depth keep their logical order.
  std::stable_sort(depth_order, depth_order + info.face_count,
                   [](const int16_t& a, const int16_t& b) {
                     return compare_face_depth(&a, &b) < 0;
                   });

  clip_to_view();
  for (int m = 0; m < info.face_count; ++m) {
    const int16_t n = depth_order[m];
    ScreenPoint points[MAX_POINTS];
    const int f = FACE_MAP[type][n];
    project_face(info, f, points);
    draw_face(type, f, codes[n], points);
  }
  clear_clip();
}

namespace {

// The closed solid in view_points, painted in one slot.
void draw_in_slot(int16_t type, const uint8_t* codes, int16_t slot) {
  const SolidRecord& info = SOLID_RECORDS[type];
  set_view(slot_view(slot), VIEW_SOLID);
  clip_to_view();
  for (int n = 0; n < info.face_count; ++n) {
    const int f = FACE_MAP[type][n];
    if (corner_depth(type, f) > 0) continue;  // turned away from the viewer
    ScreenPoint points[MAX_POINTS];
    project_face(info, f, points);
    draw_face(type, f, codes[n], points);
  }
}

}  // namespace

void draw_candidates(int16_t type, const uint8_t colourings[3]) {
  // One transformation serves all three slots.
  transform_stage(SOLID_RECORDS[type], FOLD_STAGE_COUNT - 1);
  for (int16_t j = 0; j < 3; ++j)
    draw_in_slot(type, face_codes[type][colourings[j]], j);
  clear_clip();
}

void draw_candidate(int16_t type, uint8_t colouring, int16_t slot) {
  draw_candidate_coloured(type, face_codes[type][colouring], slot);
}

void draw_candidate_coloured(int16_t type, const uint8_t* codes, int16_t slot) {
  transform_stage(SOLID_RECORDS[type], FOLD_STAGE_COUNT - 1);
  draw_in_slot(type, codes, slot);
  clear_clip();
}

}  // namespace arkenta
