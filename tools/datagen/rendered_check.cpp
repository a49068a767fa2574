/*
 * Draws colourings with the quiz's own drawing code and reads the pixels back, so that two
 * colourings can be compared as they appear on the screen. RenderedLooks swaps the given solid,
 * face codes and mark sets into the program's globals, records one matrix per frame of the turn,
 * and puts the globals back when destroyed. Objects whose lives overlap must therefore end in the
 * reverse order of their making. Looks are kept as hashes, while faces_showing_pixels reads whole
 * panels to find which faces reach a given pixel count.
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

// The initialisers copy the globals before the body overwrites them. A colouring's number is then
// its row in the file's codes for this type.
RenderedLooks::RenderedLooks(const ObjectData& data, const ShapesData& shapes)
    : type_(data.type),
      old_stages_(fold_stages),
      old_points_(view_points),
      old_object_type_(current_object_type),
      old_codes_(&face_codes[0][0][0],
                 &face_codes[0][0][0] + sizeof face_codes),
      old_sets_(&mark_sets[0][0], &mark_sets[0][0] + sizeof mark_sets) {
  std::memcpy(face_codes, shapes.face_codes, SHAPES_FILE_CODE_BYTES);
  for (const auto& c : shapes.face_codes[type_])
    codes_.emplace_back(c, c + FACE_SLOTS);
  load(data, shapes.sets);
}

// Here the colourings are the caller's rows, copied into codes_. The global face_codes stays as it
// was, since drawing is handed the codes directly.
RenderedLooks::RenderedLooks(const ObjectData& data, const MarkSets& sets,
                             const uint8_t (*codes)[FACE_SLOTS], int colourings)
    : type_(data.type),
      old_stages_(fold_stages),
      old_points_(view_points),
      old_object_type_(current_object_type),
      old_codes_(&face_codes[0][0][0],
                 &face_codes[0][0][0] + sizeof face_codes),
      old_sets_(&mark_sets[0][0], &mark_sets[0][0] + sizeof mark_sets) {
  for (int c = 0; c < colourings; ++c)
    codes_.emplace_back(codes[c], codes[c] + FACE_SLOTS);
  load(data, sets);
}

void RenderedLooks::load(const ObjectData& data, const MarkSets& sets) {
  const SolidRecord& info = SOLID_RECORDS[type_];
  // The tables are sized from the solid's record but filled by the counts in data, which must not
  // exceed it.
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k)
        for (int c = 0; c < 3; ++c)
          fold_stages[s][f][k][c] = data.at(s, f, k, c);
  // Clearing first leaves zeros after a group shorter than MARK_SETS_PER_GROUP; entries beyond
  // that limit are dropped.
  std::memset(mark_sets, 0, sizeof mark_sets);
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    const size_t n = std::min<size_t>(sets[g].size(), MARK_SETS_PER_GROUP);
    std::copy(sets[g].begin(), sets[g].begin() + n, mark_sets[g]);
  }
  current_object_type = static_cast<int16_t>(type_);

  // The matrices the question loop draws its frames with.
  if (matrix_stack == nullptr) {
    create_matrix_stack();
    made_stack_ = true;
  }
  // The caller's matrix is kept beneath this one until the destructor pops it.
  push_matrix();
  load_identity();
  start_turns(rotate_about_axis);
  for (int frame = 0; frame < FRAMES; ++frame) {
    // Stored before turning, so frame 0 is the position start_turns leaves.
    frames_.push_back(current_matrix());
    frame_turn(rotate_about_axis);
  }
}

// The pop must come before the stack is destroyed, and the tables are freed while the globals
// still point to them.
RenderedLooks::~RenderedLooks() {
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
  for (int16_t slot = 0; slot < 3; ++slot)
    draw_candidate_coloured(static_cast<int16_t>(type_),
                            codes_[colouring].data(), slot);
  // 64-bit FNV-1a of the panel's pixels.
  uint64_t hash = 0xcbf29ce484222325ull;
  const uint8_t* page = page_pixels(0);
  for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
    for (int x = CANDIDATE_PANEL.left; x <= CANDIDATE_PANEL.right; ++x) {
      // Multiplying after each pixel makes the hash depend on position as well as colour.
      hash ^= page[y * SCREEN_WIDTH + x];
      hash *= 0x100000001b3ull;
    }
  looks_[key] = hash;
  return hash;
}

// Compares equal frames only, so colourings that match at different moments of the turn still
// count as different.
bool RenderedLooks::look_alike(int a, int b) {
  // Most pairs differ in the first frame.
  for (int frame = 0; frame < FRAMES; ++frame)
    if (look(a, frame) != look(b, frame)) return false;
  return true;
}

// Draws slot 0 alone and returns rows from the top, so one index means the same pixel in every
// panel.
std::vector<uint8_t> RenderedLooks::panel(int colouring, int frame) {
  current_matrix() = frames_[frame];
  select_pages(0, 0);
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
  draw_candidate_coloured(static_cast<int16_t>(type_), codes_[colouring].data(),
                          0);
  std::vector<uint8_t> out;
  const uint8_t* page = page_pixels(0);
  for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
    for (int x = CANDIDATE_PANEL.left; x <= CANDIDATE_PANEL.right; ++x)
      out.push_back(page[y * SCREEN_WIDTH + x]);
  return out;
}

std::vector<bool> faces_showing_pixels(const ObjectData& data, int min_pixels) {
  // Two colourings of whole faces name every face by a pair of base-5
  // digits: grey (plain) or one of the four colours.
  const uint8_t digit_colours[5] = {7, FACE_COLOURS[0], FACE_COLOURS[1],
                                    FACE_COLOURS[2], FACE_COLOURS[3]};
  auto digit_code = [](int digit) {
    return static_cast<uint8_t>(digit == 0 ? 0 : ((digit - 1) << 6) | 1);
  };
  uint8_t codes[2][FACE_SLOTS] = {};
  for (int n = 0; n < data.faces; ++n) {
    const int f = FACE_MAP[data.type][n];
    // Face 13 gets digits 3 and 2, hence codes 129 and 65, and is read back as 3 + 5 * 2 = 13. Two
    // digits can name at most 25 faces.
    codes[0][n] = digit_code(f % 5);
    codes[1][n] = digit_code(f / 5);
  }
  int digit_of_colour[16];
  std::fill(digit_of_colour, digit_of_colour + 16, -1);
  for (int d = 0; d < 5; ++d) digit_of_colour[digit_colours[d]] = d;
  std::vector<int> most(data.faces, 0);
  MarkSets no_sets;
  RenderedLooks looks(data, no_sets, codes, 2);
  for (int frame = 0; frame < RenderedLooks::FRAMES; ++frame) {
    const std::vector<uint8_t> low = looks.panel(0, frame);
    const std::vector<uint8_t> high = looks.panel(1, frame);
    std::vector<int> count(data.faces, 0);
    for (size_t i = 0; i < low.size(); ++i) {
      const int a = digit_of_colour[low[i] & 15];
      const int b = digit_of_colour[high[i] & 15];
      // A pixel that is none of the five colours in either panel belongs to no face.
      if (a < 0 || b < 0) continue;
      const int f = a + 5 * b;
      if (f < data.faces) ++count[f];
    }
    // The best single frame counts, not the sum: 3 pixels in one frame and 4 in another fail a
    // minimum of 5.
    for (int f = 0; f < data.faces; ++f) most[f] = std::max(most[f], count[f]);
  }
  std::vector<bool> showing(data.faces);
  for (int f = 0; f < data.faces; ++f) showing[f] = most[f] >= min_pixels;
  return showing;
}

}  // namespace arkenta::datagen
