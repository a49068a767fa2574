/*
 * Works out what can be guessed from the candidates alone and what a partial comparison with the
 * net can rule out. For the picks, each seen face's look is carried to the first face of its kind
 * and named by its least code; counts and distances of those names become shares over the three
 * candidates. For the solvers, the right colouring is turned by every symmetry and compared with
 * the wrong one, face by face, into bit masks. FaceFrames must come from the same analysis as the
 * looks. Faces are bits of a uint32_t, so a solid may have at most 32.
 */
#include "test_wise.h"

#include <algorithm>
#include <map>

#include "question_measures.h"

namespace arkenta::datagen {

namespace {

// Plain faces share code 0 whatever their colour field says. Colour 2 with points 5 gives 5 * 256
// + 5 = 1285; the points must stay below 256 or they would run into the colour.
int look_code(const Look& l) {
  return l.points == 0 ? 0 : (l.colour + 3) * 256 + l.points;
}

// The smallest code of the look on face `face` under the given symmetries;
// looks on faces of different kinds have codes of their own.
int least_code(const TypeAnalysis& a, int face, const std::vector<int>& turns,
               const std::vector<int>& mirrors, const Look& on_first) {
  // The least code over all the symmetries that keep the face in place is the same whichever
  // turned copy of the look is passed in, which makes it usable as a name.
  int least = look_code(on_first);
  for (int t : turns)
    least =
        std::min(least, look_code(mapped_look(a.rotations[t], face, on_first)));
  for (int m : mirrors)
    least = std::min(least,
                     look_code(mapped_look(a.reflections[m], face, on_first)));
  // Each face gets a block of 2048 codes, so a look's own code must stay below that. Code 1285 on
  // face 3 becomes 7429.
  return least + face * 2048;
}

// Shares for the largest (or smallest) of three values.
Pick extreme(const int v[3], bool largest) {
  // For the values 2, 5, 5 the largest gives shares 0, 1/2, 1/2.
  const int best =
      largest ? std::max({v[0], v[1], v[2]}) : std::min({v[0], v[1], v[2]});
  Pick p{};
  const int n = std::count(v, v + 3, best);
  for (int i = 0; i < 3; ++i) p[i] = v[i] == best ? 1.0 / n : 0;
  return p;
}

// The odd one out when two agree and the third differs; else any.
Pick odd_one(const int v[3], bool odd) {
  // With 3, 1, 3 the test holds at i = 1: the odd pick is all on candidate 1, the other split
  // between 0 and 2. Three equal or three different values fall through to equal thirds.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    if (v[j] == v[k] && v[i] != v[j]) {
      Pick p{};
      if (odd)
        p[i] = 1;
      else
        p[j] = p[k] = 0.5;
      return p;
    }
  }
  return {1.0 / 3, 1.0 / 3, 1.0 / 3};
}

// What the picks compare, per candidate over its seen faces.
enum Feature {
  PLAIN,
  WHOLE,
  PATCHED,
  // The four colours must stay consecutive and in order, as candidate_picks indexes them by
  // COLOUR_0 + colour.
  COLOUR_0,
  COLOUR_1,
  COLOUR_2,
  COLOUR_3,
  COLOURS_USED,
  KINDS_USED,
  HAND_0,
  HAND_1,
  HAND_BALANCE,
  SYMMETRIC_PATCHES,
  FEATURE_COUNT
};
// Follows the order of Feature entry by entry, because the pick names are built from it by
// position.
const char* const FEATURE_NAMES[FEATURE_COUNT] = {
    "plain faces",
    "whole-colour faces",
    "patched faces",
    "faces of colour 0",
    "faces of colour 1",
    "faces of colour 2",
    "faces of colour 3",
    "colours used",
    "different face looks",
    "patches of one hand",
    "patches of the other hand",
    "which hand the patches mostly are",
    "mirror-symmetric patches"};

// Distances between candidates for the alike picks.
enum Distance {
  // The first two must stay in front: their pick names are written out by hand, and the loop that
  // names the rest starts at D_KINDS.
  D_SEEN,
  D_LOOSE,
  D_KINDS,
  D_MIRROR_KINDS,
  D_COLOURS,
  DISTANCE_COUNT
};
const char* const DISTANCE_NAMES[DISTANCE_COUNT] = {
    "the difference", "the difference under the loose seen rule",
    "the face looks shared (with handedness)",
    "the face looks shared (without handedness)", "the colour counts"};

// How many of one multiset's members the other lacks, both ways.
int multiset_distance(std::vector<int> x, std::vector<int> y) {
  // For {1, 1, 2} and {1, 2, 3} the common part is {1, 2}, so the distance is 3 + 3 - 4 = 2. The
  // arguments are copies, so sorting leaves the caller's order alone.
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  std::vector<int> common;
  std::set_intersection(x.begin(), x.end(), y.begin(), y.end(),
                        std::back_inserter(common));
  return static_cast<int>(x.size() + y.size() - 2 * common.size());
}

Pick alike_pick(const int dd[3][3], bool most) {
  Pick p{};
  for (int i = 0; i < 3; ++i) {
    const AlikeShares s = alike_shares(dd, i);
    p[i] = most ? s.most : s.least;
  }
  return p;
}

// Per symmetry of `symmetries`, the faces of C whose image W contradicts
// on a seen face; `matched`: the seen faces of W some image of C explains.
struct Contradictions {
  // Bits here are numbered by C's own faces, before the symmetry moves them, whereas `agreeing` is
  // numbered by the faces of W they land on.
  std::vector<uint32_t> masks;
  std::vector<bool> matched;
  std::vector<uint32_t> agreeing;  // per symmetry, the seen faces W agrees on
};

// Appends to what `out` already holds, so a second call with the reflections extends the result
// for the rotations; the resize keeps earlier matches.
void add_contradictions(const TypeAnalysis& a, const Colouring& right,
                        const Colouring& wrong,
                        const std::vector<FaceSymmetry>& symmetries,
                        Contradictions* out) {
  const int faces = static_cast<int>(right.size());
  out->matched.resize(faces, false);
  for (const FaceSymmetry& g : symmetries) {
    const Colouring image = mapped_colouring(g, right);
    uint32_t mask = 0, agreeing = 0;
    for (int f = 0; f < faces; ++f) {
      const int to = g.face_image[f];
      // A face that lands out of sight gives no evidence, so it sets neither a contradiction nor
      // an agreement.
      if (!a.seen[to]) continue;
      if (wrong[to] != image[to]) {
        mask |= 1u << f;
      } else {
        out->matched[to] = true;
        agreeing |= 1u << to;
      }
    }
    out->masks.push_back(mask);
    out->agreeing.push_back(agreeing);
  }
}

// True when W shows a look that C has nowhere, or lacks one C shows
// wherever it turns, or cannot show one of the pieces.
bool told_by(const TypeAnalysis& a, const Contradictions& c,
             const std::vector<uint32_t>& pieces) {
  for (size_t f = 0; f < c.matched.size(); ++f)
    if (a.seen[f] && !c.matched[f]) return true;
  // A piece counts as missing only if each symmetry contradicts at least one of its faces. For
  // faces 0 and 2 (bits 101), a mask of 100 hits the piece but 010 misses it, and that one miss is
  // enough to keep W possible.
  for (uint32_t piece : pieces) {
    bool everywhere = true;
    for (uint32_t mask : c.masks)
      if ((piece & mask) == 0) {
        everywhere = false;
        break;
      }
    if (everywhere) return true;
  }
  return false;
}

// Slots 0 to 3 hold the colours and slot 4 the plain faces; only seen faces count.
std::array<int, 5> colour_counts(const TypeAnalysis& a, const Colouring& c) {
  std::array<int, 5> n{};
  for (size_t f = 0; f < c.size(); ++f)
    if (a.seen[f]) ++n[c[f].points == 0 ? 4 : std::clamp(c[f].colour, 0, 3)];
  return n;
}

}  // namespace

FaceFrames face_frames(const TypeAnalysis& a) {
  FaceFrames fr;
  const int faces = static_cast<int>(a.solid.size());
  fr.first.assign(faces, 0);
  fr.to_first.assign(faces, 0);
  fr.first_turns.assign(faces, {});
  fr.first_mirrors.assign(faces, {});
  for (int f = 0; f < faces; ++f) {
    fr.first[f] = f;
    for (const FaceSymmetry& g : a.rotations)
      fr.first[f] = std::min<int>(fr.first[f], g.face_image[f]);
    // Counting down leaves the lowest suitable rotation index in place.
    for (size_t t = a.rotations.size(); t-- > 0;)
      if (a.rotations[t].face_image[f] == fr.first[f])
        fr.to_first[f] = static_cast<int>(t);
  }
  // Only the first face of each kind gets lists; other faces reach them through `first`.
  for (int f = 0; f < faces; ++f) {
    if (fr.first[f] != f) continue;
    for (size_t t = 0; t < a.rotations.size(); ++t)
      if (a.rotations[t].face_image[f] == f)
        fr.first_turns[f].push_back(static_cast<int>(t));
    for (size_t m = 0; m < a.reflections.size(); ++m)
      if (a.reflections[m].face_image[f] == f)
        fr.first_mirrors[f].push_back(static_cast<int>(m));
  }
  return fr;
}

FaceKind face_kind(const TypeAnalysis& a, const FaceFrames& frames, int face,
                   const Look& look) {
  FaceKind k;
  const int first = frames.first[face];
  const std::vector<int>& turns = frames.first_turns[first];
  const std::vector<int>& mirrors = frames.first_mirrors[first];
  const Look on_first =
      mapped_look(a.rotations[frames.to_first[face]], face, look);
  k.kind = least_code(a, first, turns, {}, on_first);
  k.mirror_kind = least_code(a, first, turns, mirrors, on_first);
  if (look.points != 0) {
    k.colour = look.colour;
    // Assumes a patch until the test below finds exactly the corners. With four corners, points 15
    // make a whole face, while 31 has a further point and stays a patch.
    k.pattern = 2;
    // A whole face: every corner is a point of the look.
    const int corners = face_corners(a.type, face);
    if ((look.points & ((1 << corners) - 1)) == (1 << corners) - 1 &&
        __builtin_popcount(look.points) == corners)
      k.pattern = 1;
  }
  // One mirror is enough, since any other mirror keeping the face differs from it by a turn, which
  // least_code evens out. The lower of the two codes is called hand 0, so a patch and its mirror
  // image get opposite hands. The hand stays -1 if both codes agree or no reflection keeps the
  // face.
  if (k.pattern == 2 && !mirrors.empty()) {
    const Look mirrored =
        mapped_look(a.reflections[mirrors[0]], first, on_first);
    const int other = least_code(a, first, turns, {}, mirrored);
    if (other != k.kind) k.hand = k.kind < other ? 0 : 1;
  }
  return k;
}

const std::vector<std::string>& candidate_pick_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {
        "most alike the other two", "least alike the other two",
        "most alike the other two (loose seen rule)",
        "least alike the other two (loose seen rule)"};
    // From here the order must match how candidate_picks pushes its results: most before least for
    // each distance, then four picks for each feature.
    for (int d = D_KINDS; d < DISTANCE_COUNT; ++d) {
      n.push_back(std::string("most alike by ") + DISTANCE_NAMES[d]);
      n.push_back(std::string("least alike by ") + DISTANCE_NAMES[d]);
    }
    for (const char* f : FEATURE_NAMES) {
      n.push_back(std::string("most ") + f);
      n.push_back(std::string("fewest ") + f);
      n.push_back(std::string("odd one out by ") + f);
      n.push_back(std::string("one of the two alike in ") + f);
    }
    return n;
  }();
  return names;
}

std::vector<Pick> candidate_picks(const TypeAnalysis& a,
                                  const FaceFrames& frames,
                                  const std::array<Colouring, 3>& candidates) {
  const int faces = static_cast<int>(a.solid.size());
  int feature[FEATURE_COUNT][3] = {};
  std::vector<int> kinds[3], mirror_kinds[3];
  std::array<int, 5> colours[3];
  for (int i = 0; i < 3; ++i) {
    // The maps serve as sets: only their sizes are read.
    std::map<int, int> used_colours, used_kinds;
    for (int f = 0; f < faces; ++f) {
      if (!a.seen[f]) continue;
      const FaceKind k = face_kind(a, frames, f, candidates[i][f]);
      kinds[i].push_back(k.kind);
      mirror_kinds[i].push_back(k.mirror_kind);
      used_kinds[k.kind] = 1;
      if (k.pattern == 0) ++feature[PLAIN][i];
      if (k.pattern == 1) ++feature[WHOLE][i];
      if (k.pattern == 2) ++feature[PATCHED][i];
      if (k.colour >= 0 && k.colour < 4) {
        ++feature[COLOUR_0 + k.colour][i];
        used_colours[k.colour] = 1;
      }
      if (k.hand == 0) ++feature[HAND_0][i];
      if (k.hand == 1) ++feature[HAND_1][i];
      if (k.pattern == 2 && k.hand < 0) ++feature[SYMMETRIC_PATCHES][i];
    }
    feature[COLOURS_USED][i] = static_cast<int>(used_colours.size());
    feature[KINDS_USED][i] = static_cast<int>(used_kinds.size());
    const int balance = feature[HAND_0][i] - feature[HAND_1][i];
    // Only the sign is kept, so three patches against one compares equal to two against one.
    feature[HAND_BALANCE][i] = (balance > 0) - (balance < 0);
    colours[i] = colour_counts(a, candidates[i]);
  }
  int dd[DISTANCE_COUNT][3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == j) continue;
      dd[D_SEEN][i][j] = difference(a, candidates[i], candidates[j]);
      dd[D_LOOSE][i][j] =
          difference(a, candidates[i], candidates[j], a.loose_seen);
      dd[D_KINDS][i][j] = multiset_distance(kinds[i], kinds[j]);
      dd[D_MIRROR_KINDS][i][j] =
          multiset_distance(mirror_kinds[i], mirror_kinds[j]);
      // Adds up the differences slot by slot, so one face changing from colour 0 to colour 1
      // counts as 2.
      for (int c = 0; c < 5; ++c)
        dd[D_COLOURS][i][j] += std::abs(colours[i][c] - colours[j][c]);
    }
  std::vector<Pick> picks;
  for (int d = 0; d < DISTANCE_COUNT; ++d) {
    picks.push_back(alike_pick(dd[d], true));
    picks.push_back(alike_pick(dd[d], false));
  }
  for (int f = 0; f < FEATURE_COUNT; ++f) {
    picks.push_back(extreme(feature[f], true));
    picks.push_back(extreme(feature[f], false));
    picks.push_back(odd_one(feature[f], true));
    picks.push_back(odd_one(feature[f], false));
  }
  return picks;
}

// Indexed by Solver, so the order must follow that enum.
const char* const SOLVER_NAMES[SOLVER_COUNT] = {
    "face looks as a set, with handedness", "hinged pairs only",
    "every neighbouring pair, without handedness", "the first frame alone",
    "colour counts against the net"};

Told solvers_telling(const TypeAnalysis& a, const Colouring& right,
                     const Colouring& wrong) {
  const int faces = static_cast<int>(right.size());
  std::vector<uint32_t> singles, hinged, neighbouring;
  const std::vector<std::vector<int>>& neighbours = a.neighbours;
  for (int f = 0; f < faces; ++f) {
    singles.push_back(1u << f);
    // Taking only f < g enters a pair once when both faces list each other.
    for (int g : a.hinged[f])
      if (f < g) hinged.push_back(1u << f | 1u << g);
    for (int g : neighbours[f])
      if (f < g) neighbouring.push_back(1u << f | 1u << g);
  }
  Told told{};
  Contradictions turns;
  add_contradictions(a, right, wrong, a.rotations, &turns);
  told[SOLVER_LOOKS] = told_by(a, turns, singles);
  // The hinge solver also knows the looks, so it tells whenever the looks do.
  told[SOLVER_HINGES] = told[SOLVER_LOOKS] || told_by(a, turns, hinged);
  // Starts from a copy so that the reflections do not reach the two solvers above. More symmetries
  // give W more ways to be explained, which is the price of not telling left from right.
  Contradictions either_hand = turns;
  add_contradictions(a, right, wrong, a.reflections, &either_hand);
  told[SOLVER_NEIGHBOURS] =
      told_by(a, either_hand, singles) || told_by(a, either_hand, neighbouring);
  // And the other way: a pair of neighbours W shows that C has nowhere.
  for (uint32_t pair : neighbouring) {
    if (told[SOLVER_NEIGHBOURS]) break;
    // Recovers the two faces from the lowest and highest set bit: 10100 gives 2 and 4. Both must
    // be seen on W, and one single symmetry must explain both at once, which `matched` alone could
    // not show.
    const int f = __builtin_ctz(pair), g = 31 - __builtin_clz(pair);
    if (!a.seen[f] || !a.seen[g]) continue;
    bool shown = false;
    for (uint32_t agreeing : either_hand.agreeing)
      if ((agreeing & pair) == pair) {
        shown = true;
        break;
      }
    if (!shown) told[SOLVER_NEIGHBOURS] = true;
  }
  // This solver and the colour counter start out as telling; a single rotation that explains what
  // they look at withdraws it.
  told[SOLVER_FIRST_FRAME] = true;
  const std::array<int, 5> shown = colour_counts(a, wrong);
  told[SOLVER_COLOURS] = true;
  for (const FaceSymmetry& g : a.rotations) {
    const Colouring turned = mapped_colouring(g, right);
    bool agrees = true;
    for (int f = 0; f < faces && agrees; ++f)
      agrees = !a.in_front[f] || wrong[f] == turned[f];
    if (agrees) told[SOLVER_FIRST_FRAME] = false;
    // The counts are taken again for each rotation because a turn changes which of the net's faces
    // land on seen places.
    if (colour_counts(a, turned) == shown) told[SOLVER_COLOURS] = false;
  }
  return told;
}

}  // namespace arkenta::datagen
