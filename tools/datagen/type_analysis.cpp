/*
 * Works out from an object file's points how the closed solid maps onto itself and which faces
 * come into view during the quiz's spin, then judges colourings by that. analyse_type gathers
 * these facts once, and the comparisons only read them. They carry the right colouring through
 * each rotation or reflection and look for differences on the seen faces. The spin uses the
 * program's shared matrix stack, so it runs on a pushed matrix that is popped afterwards.
 */
#include "type_analysis.h"

#include <algorithm>
#include <cmath>

#include "geometry/fixed_point.h"
#include "quiz/quiz_motion.h"
#include "rendered_check.h"
#include "screen_bounds.h"

namespace arkenta::datagen {

namespace {

// Faces joined along an edge in the flat net and still joined when closed.
std::vector<std::vector<int>> net_hinges(const ObjectData& data) {
  auto corner = [&](int s, int f, int k) {
    return Vec3{data.at(s, f, k, 0) / 65536.0, data.at(s, f, k, 1) / 65536.0,
                data.at(s, f, k, 2) / 65536.0};
  };
  // Scaled to the closed solid's first edge: an edge of 100 lets corners lie up to about 0.2 apart
  // and still count as one.
  const double tolerance =
      2e-3 * norm(corner(20, 0, 1) - corner(20, 0, 0)) + 1e-9;
  auto joined = [&](int s, int f, int g) {
    int shared = 0;
    for (int i = 0; i < data.corners(f); ++i)
      for (int j = 0; j < data.corners(g); ++j)
        shared += norm(corner(s, f, i) - corner(s, g, j)) < tolerance;
    // Two common corners make an edge; faces touching at a single point share only one.
    return shared == 2;
  };
  std::vector<std::vector<int>> hinged(data.faces);
  int hinges = 0;
  for (int f = 0; f < data.faces; ++f)
    for (int g = 0; g < data.faces; ++g)
      if (f != g && joined(0, f, g) && joined(20, f, g)) {
        hinged[f].push_back(g);
        // Each pair comes by in both orders but counts once, to compare with faces - 1: 12 faces
        // need 11 hinges.
        hinges += f < g;
      }
  // Not a net (the checker says so): no pieces beyond single faces.
  if (hinges != data.faces - 1) hinged.assign(data.faces, {});
  return hinged;
}

}  // namespace

TypeAnalysis analyse_type(const ObjectData& data) {
  TypeAnalysis a;
  a.type = data.type;
  a.solid.assign(data.faces, std::vector<Vec3>(data.points));
  for (int f = 0; f < data.faces; ++f)
    for (int k = 0; k < data.points; ++k)
      a.solid[f][k] = {data.at(20, f, k, 0) / 65536.0,
                       data.at(20, f, k, 1) / 65536.0,
                       data.at(20, f, k, 2) / 65536.0};
  std::vector<int> corners(data.faces);
  for (int f = 0; f < data.faces; ++f) corners[f] = data.corners(f);
  // One call yields both kinds.
  for (auto& g : face_symmetries(a.solid, corners, true))
    (g.proper ? a.rotations : a.reflections).push_back(g);

  // The deepest each face turns toward the viewer over a full turn.
  if (matrix_stack == nullptr) create_matrix_stack();
  push_matrix();
  load_identity();
  start_turns(rotate_about_axis);
  // A smaller depth is nearer the viewer, so the minimum starts above any possible sum.
  std::vector<double> nearest(data.faces, 1e18), first(data.faces, 0);
  // The question loop turns the candidates a full turn in 90 frames.
  for (int frame = 0; frame < 90; ++frame) {
    for (int f = 0; f < data.faces; ++f) {
      int32_t depth = 0;
      for (int k = 0; k < data.corners(f); ++k) {
        Fixed out[4];
        transform_point(data.at(20, f, k, 0), data.at(20, f, k, 1),
                        data.at(20, f, k, 2), FIXED_ONE, out);
        // Summed over the corners, not averaged; the limit below is compared with this sum.
        depth += out[2];
      }
      nearest[f] = std::min(nearest[f], static_cast<double>(depth));
      if (frame == 0) first[f] = depth;
    }
    // Turning after measuring keeps frame 0 at the starting pose, which in_front depends on.
    frame_turn(rotate_about_axis);
  }
  pop_matrix();
  a.seen.assign(data.faces, false);
  a.in_front.assign(data.faces, false);
  for (int f = 0; f < data.faces; ++f) {
    // The limit is scaled by 65536 to match the fixed-point depths.
    const double limit = seen_depth_limit(a.solid[f], data.corners(f)) * 65536;
    a.seen[f] = nearest[f] <= limit;
    // The first frame also went into the minimum, so a face in front is always seen too.
    a.in_front[f] = first[f] <= limit;
    a.seen_count += a.seen[f];
  }
  a.hinged = net_hinges(data);
  a.loose_seen = faces_showing_pixels(data, LOOSE_SEEN_PIXELS);
  // Reads a.type and a.solid, so it must follow their filling.
  a.neighbours = face_neighbours(a);
  return a;
}

// The look of face f moves to record face_image[f] and is itself mapped on the way: with
// face_image[0] = 4, c[0] ends up in out[4].
Colouring mapped_colouring(const FaceSymmetry& g, const Colouring& c) {
  Colouring out(c.size());
  for (size_t f = 0; f < c.size(); ++f)
    out[g.face_image[f]] = mapped_look(g, static_cast<int>(f), c[f]);
  return out;
}

int difference(const TypeAnalysis& a, const Colouring& right,
               const Colouring& shown) {
  return difference(a, right, shown, a.seen);
}

int difference(const TypeAnalysis& a, const Colouring& right,
               const Colouring& shown, const std::vector<bool>& seen) {
  int best = static_cast<int>(right.size());
  for (const auto& g : a.rotations) {
    const Colouring turned = mapped_colouring(g, right);
    int d = 0;
    // Stops once d reaches the best so far, since this rotation can no longer improve on it.
    for (size_t f = 0; f < shown.size() && d < best; ++f)
      d += seen[f] && shown[f] != turned[f];
    best = std::min(best, d);
  }
  return best;
}

// One matching reflection is enough. A colouring symmetric in itself can pass here and still have
// a difference of 0.
bool is_mirror_image(const TypeAnalysis& a, const Colouring& right,
                     const Colouring& shown) {
  for (const auto& g : a.reflections) {
    const Colouring mirrored = mapped_colouring(g, right);
    bool same = true;
    for (size_t f = 0; f < shown.size() && same; ++f)
      same = !a.seen[f] || shown[f] == mirrored[f];
    if (same) return true;
  }
  return false;
}

}  // namespace arkenta::datagen

namespace arkenta::datagen {

bool colouring_of_codes(const TypeAnalysis& a,
                        const std::vector<uint8_t>& codes, const MarkSets& sets,
                        Colouring* colouring, std::string* why) {
  colouring->assign(codes.size(), Look{});
  for (size_t f = 0; f < codes.size(); ++f) {
    const char* reason = nullptr;
    // On failure look_of_code must have set the reason, which is appended to the message; later
    // faces keep their default looks.
    if (!look_of_code(a.type, static_cast<int>(f), codes[f], sets, a.solid[f],
                      &(*colouring)[f], &reason)) {
      *why = "face record " + std::to_string(f) + ": code " +
             std::to_string(codes[f]) + " " + reason;
      return false;
    }
  }
  return true;
}

// Unlike the hinges, this counts every edge of the closed solid, also those that meet only on
// folding.
std::vector<std::vector<int>> face_neighbours(const TypeAnalysis& a) {
  const int faces = static_cast<int>(a.solid.size());
  const double edge = norm(a.solid[0][1] - a.solid[0][0]);
  std::vector<std::vector<int>> n(faces);
  for (int f = 0; f < faces; ++f)
    for (int g = 0; g < faces; ++g) {
      if (f == g) continue;
      int shared = 0;
      for (int i = 0; i < face_corners(a.type, f); ++i)
        for (int j = 0; j < face_corners(a.type, g); ++j)
          shared += norm(a.solid[f][i] - a.solid[g][j]) < 1e-3 * edge;
      if (shared == 2) n[f].push_back(g);
    }
  return n;
}

}  // namespace arkenta::datagen
