// Paints the net at any fold stage and the three candidate solids.
#pragma once

#include <cstdint>

#include "display/rasteriser.h"
#include "shapes/object_types.h"

namespace arkenta {

extern const uint8_t FACE_COLOURS[4];
// Logical face n of a type is face record FACE_MAP[type][n]
// (solids/solid_records.h).

// The painting order of the net: logical face numbers, farthest first.
extern int16_t depth_order[20];

void draw_net(int16_t type, int16_t colouring, int16_t stage);
void draw_candidates(int16_t type, const uint8_t colourings[3]);
// One candidate alone, in its slot, under the current matrix.
void draw_candidate(int16_t type, uint8_t colouring, int16_t slot);
// The same with the face codes given, one per logical face: for a solid
// the shapes file holds no colourings of.
void draw_net_coloured(int16_t type, const uint8_t* codes, int16_t stage);
void draw_candidate_coloured(int16_t type, const uint8_t* codes, int16_t slot);
int16_t compare_face_depth(const int16_t* a, const int16_t* b);

// The corners of one face record at a fold stage, transformed by the current
// matrix and projected with the current view, for marks drawn over what is
// painted; returns how many (the face's corners).
int16_t project_face_corners(int16_t type, int16_t stage, int16_t face_record,
                             ScreenPoint* corners);

// The face-record points of the patch that a mark set outlines on a face of
// the type, in ring order (for drawings made off the screen, such as paper);
// returns how many it wrote to indices (at most 8).
int16_t patch_point_indices(int16_t type, uint8_t mark_set, int16_t* indices);

// The stored points (of `points` per face record) a mark set outlines on a
// face of `corners` corners, in ring order; returns how many.
int16_t ring_point_indices(int corners, int points, uint8_t mark_set,
                           int16_t* indices);

// Exposed for tests: the same patch with the face's points projected in
// points; returns how many it wrote to patch (at most 8).
int16_t collect_patch(int16_t type, uint8_t mark_set, const ScreenPoint* points,
                      ScreenPoint* patch);

}  // namespace arkenta
