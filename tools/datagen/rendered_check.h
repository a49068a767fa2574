// A check of the questions that shares nothing with the type analysis: the
// candidates drawn by the program's own renderer, frame by frame over the
// full turn the question loop shows, and compared pixel for pixel. Two
// colourings that show the same pixels in every frame cannot be told apart
// by anyone watching the quiz, whatever the analysis says.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data_files.h"
#include "geometry/fixed_point.h"
#include "shapes/shape_storage.h"

namespace arkenta::datagen {

class RenderedLooks {
 public:
  // Loads one offered type's stages and the shapes' face codes and mark
  // sets into the program's tables (what the destructor puts back).
  RenderedLooks(const ObjectData& data, const ShapesData& shapes);
  // Any solid's stages, its mark sets and its colourings' face codes (per
  // logical face), drawn from these; the program's face codes untouched.
  RenderedLooks(const ObjectData& data, const MarkSets& sets,
                const uint8_t (*codes)[FACE_SLOTS], int colourings);
  ~RenderedLooks();
  RenderedLooks(const RenderedLooks&) = delete;
  RenderedLooks& operator=(const RenderedLooks&) = delete;

  // The frames of one full turn of the question loop.
  static constexpr int FRAMES = 90;

  // True when colourings a and b, drawn as candidates, show the same pixels
  // in every frame of the turn.
  bool look_alike(int a, int b);

  // The panel's pixels after drawing colouring c alone in the first slot,
  // in the given frame of the turn (row by row, the panel's width wide).
  std::vector<uint8_t> panel(int colouring, int frame);

 private:
  uint64_t look(int colouring, int frame);

  void load(const ObjectData& data, const MarkSets& sets);

  int type_;
  std::vector<std::vector<uint8_t>> codes_;  // per colouring, logical face
  std::vector<Matrix4> frames_;              // the current matrix of each frame
  std::map<std::pair<int, int>, uint64_t> looks_;  // (colouring, frame)
  // What the program's tables held before.
  Table4 old_stages_;
  Table3 old_points_;
  int16_t old_object_type_;
  std::vector<uint8_t> old_codes_;
  std::vector<uint8_t> old_sets_;
  bool made_stack_ = false;
};

// For each face record of the type's closed solid, whether at least
// `min_pixels` of its own colour show in some frame of the candidates' full
// turn, as the program's renderer draws it (the outlines over the edges
// take their share).
std::vector<bool> faces_showing_pixels(const ObjectData& data, int min_pixels);

}  // namespace arkenta::datagen
