/*
 * Renders a colouring with the program's own drawing code and reduces the candidate panel to one
 * hash per frame, so two colourings can be compared over a full turn. The constructor replaces the
 * program's global tables with one type's data and records the matrix of each frame. look() then
 * loads a recorded matrix, draws on page 0 and caches the hash, and look_alike() compares hashes
 * frame by frame. The destructor puts the tables back, so objects whose lifetimes overlap must be
 * destroyed in reverse order of construction.
 */
#include "rendered_check.h"

#include <algorithm>
#include <cstring>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/quiz_motion.h"
#include "shapes/object_types.h"

namespace arkenta::datagen {

RenderedLooks::RenderedLooks(const ObjectData& data, const ShapesData& shapes)
    : type_(data.type),
      old_stages_(fold_stages),
      old_points_(view_points),
      old_object_type_(current_object_type),
      old_codes_(&face_codes[0][0][0],
                 &face_codes[0][0][0] + sizeof face_codes),
      old_sets_(&mark_sets[0][0], &mark_sets[0][0] + sizeof mark_sets) {
  const ObjectTypeInfo& info = object_types[type_];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k)
        for (int c = 0; c < 3; ++c)
          fold_stages[s][f][k][c] = data.at(s, f, k, c);
  std::memcpy(face_codes, shapes.face_codes, sizeof face_codes);
  std::memset(mark_sets, 0, sizeof mark_sets);
  // Groups shorter than MARK_SETS_PER_GROUP keep the zeros of the memset above as padding, and
  // longer ones are cut to fit the table.
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    const size_t n =
        std::min<size_t>(shapes.sets[g].size(), MARK_SETS_PER_GROUP);
    std::copy(shapes.sets[g].begin(), shapes.sets[g].begin() + n, mark_sets[g]);
  }
  current_object_type = static_cast<int16_t>(type_);

  // The matrices the question loop draws its frames with.
  if (matrix_stack == nullptr) {
    create_matrix_stack();
    made_stack_ = true;
  }
  // look() overwrites the current matrix, so it works on a level pushed here and popped by the
  // destructor. Pushes and pops made in between must balance.
  push_matrix();
  load_identity();
  start_turns(rotate_about_axis);
  for (int frame = 0; frame < FRAMES; ++frame) {
    // Recorded before the step, so frames_[0] holds the start turns alone and frames_[i] has i
    // further steps.
    frames_.push_back(current_matrix());
    frame_turn(rotate_about_axis);
  }
}

RenderedLooks::~RenderedLooks() {
  // The pop comes first because the next line may destroy the stack it works on.
  pop_matrix();
  if (made_stack_) destroy_matrix_stack();
  free_table3(view_points);
  free_table4(fold_stages);
  fold_stages = old_stages_;
  view_points = old_points_;
  current_object_type = old_object_type_;
  std::memcpy(face_codes, old_codes_.data(), sizeof face_codes);
  std::memcpy(mark_sets, old_sets_.data(), sizeof mark_sets);
}

uint64_t RenderedLooks::look(int colouring, int frame) {
  const auto key = std::make_pair(colouring, frame);
  if (const auto found = looks_.find(key); found != looks_.end()) {
    return found->second;
  }
  // The colouring in all three slots on a cleared panel, on page 0.
  current_matrix() = frames_[frame];
  select_pages(0, 0);
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
  const uint8_t colourings[3] = {static_cast<uint8_t>(colouring),
                                 static_cast<uint8_t>(colouring),
                                 static_cast<uint8_t>(colouring)};
  draw_candidates(static_cast<int16_t>(type_), colourings);
  // 64-bit FNV-1a of the panel's pixels.
  uint64_t hash = 0xcbf29ce484222325ull;
  const uint8_t* page = page_pixels(0);
  for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
    for (int x = CANDIDATE_PANEL.left; x <= CANDIDATE_PANEL.right; ++x) {
      hash ^= page[y * SCREEN_WIDTH + x];
      hash *= 0x100000001b3ull;
    }
  looks_[key] = hash;
  return hash;
}

// Equal hashes are taken as equal pixels. The first differing frame ends the search, and the cache
// spares a colouring a second drawing when it is compared with others.
bool RenderedLooks::look_alike(int a, int b) {
  // Most pairs differ in the first frame.
  for (int frame = 0; frame < FRAMES; ++frame)
    if (look(a, frame) != look(b, frame)) return false;
  return true;
}

}  // namespace arkenta::datagen
