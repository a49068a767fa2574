// What a student can do short of folding the net: test-wise picks that look
// at the three candidates only, and partial solvers that check the net
// against a candidate in part (the faces' looks, the hinged pairs, every
// neighbouring pair without telling left from right, the first picture, the
// colour counts). The generator balances its right answers against the
// picks; the checker proves on the files that none beats chance and that
// the partial solvers fare worse level by level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "type_analysis.h"

namespace arkenta::datagen {

// What a face's look is, whatever face it is on and however it is turned:
// `kind` with the patch's handedness, `mirror_kind` without it, `hand` -1
// for a look that is its own mirror image, else 0 or 1 (the same for every
// look of one hand).
struct FaceKind {
  int kind = 0;
  int mirror_kind = 0;
  int hand = -1;
  int colour = -1;  // -1: plain grey
  int pattern = 0;  // 0 plain, 1 whole face, 2 patch
};

// The turns that bring each face onto the first face of its kind (the
// first face record a turn brings it onto), and the symmetries that keep
// that face in place, to name face looks independent of where they are.
// Looks on faces of different kinds (a prism's triangles and squares) are
// different looks.
struct FaceFrames {
  std::vector<int> first;     // per face, the first face of its kind
  std::vector<int> to_first;  // per face, a rotation index
  // Per face that is first of its kind, the rotations and reflections
  // keeping it in place (empty for the others).
  std::vector<std::vector<int>> first_turns;
  std::vector<std::vector<int>> first_mirrors;
};
FaceFrames face_frames(const TypeAnalysis& a);
FaceKind face_kind(const TypeAnalysis& a, const FaceFrames& frames, int face,
                   const Look& look);

// A pick over the three candidates: the share of it on each (summing to 1;
// a tie of k shares equally).
using Pick = std::array<double, 3>;

// The candidate-only picks, in a fixed order; names[i] describes picks[i].
const std::vector<std::string>& candidate_pick_names();
std::vector<Pick> candidate_picks(const TypeAnalysis& a,
                                  const FaceFrames& frames,
                                  const std::array<Colouring, 3>& candidates);
// The most-alike and least-alike picks are first, under the seen rule and
// then the loose one.
constexpr int ALIKE_PICKS = 4;

// The partial solvers: each rules a wrong candidate out, or cannot.
enum Solver {
  SOLVER_LOOKS,   // the face looks with their handedness, as a set
  SOLVER_HINGES,  // the looks and the net's hinged pairs
  // The looks and every neighbouring pair, either hand: a pair of the net's
  // solid W cannot show, or a pair W shows that the net's solid has nowhere.
  SOLVER_NEIGHBOURS,
  SOLVER_FIRST_FRAME,  // the faces showing at the start only
  SOLVER_COLOURS,      // how many faces of each colour show
  SOLVER_COUNT
};
extern const char* const SOLVER_NAMES[SOLVER_COUNT];

using Told = std::array<bool, SOLVER_COUNT>;
// Which solvers tell `wrong` from the net of `right`.
Told solvers_telling(const TypeAnalysis& a, const Colouring& right,
                     const Colouring& wrong);
// The chance a solver picks the right candidate: it guesses among those it
// cannot rule out.
inline double solver_share(bool told_first, bool told_second) {
  return 1.0 / (1 + !told_first + !told_second);
}

}  // namespace arkenta::datagen
