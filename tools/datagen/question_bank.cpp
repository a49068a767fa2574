#include "question_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "geometry/renderer.h"
#include "question_measures.h"
#include "random_source.h"
#include "solids/solid_names.h"
#include "test_wise.h"

namespace arkenta::datagen {

namespace {

using Codes = std::vector<uint8_t>;  // per face record

uint8_t code(int colour, int pattern) {
  return static_cast<uint8_t>((colour << 6) | pattern);
}

class TypeBank {
 public:
  TypeBank(const TypeAnalysis& a, const MarkSets& sets)
      : a_(a),
        sets_(sets),
        random_(0xC0105EEDull * (a.type + 1)),
        faces_(static_cast<int>(a.solid.size())),
        patches_(a.type != 4),
        neighbours_(face_neighbours(a)) {
    for (int f = 0; f < faces_; ++f) groups_.push_back(face_group(a.type, f));
    for (size_t r = 0; r < a.reflections.size() && front_mirror_ < 0; ++r) {
      bool keeps = true;
      for (int f = 0; f < faces_; ++f)
        keeps = keeps && a.in_front[a.reflections[r].face_image[f]] ==
                             static_cast<bool>(a.in_front[f]);
      if (keeps) front_mirror_ = static_cast<int>(r);
    }
  }

  Colouring looks(const Codes& c) const {
    Colouring out;
    std::string why;
    if (!colouring_of_codes(a_, c, sets_, &out, &why))
      throw std::logic_error(why);
    return out;
  }

  int d(const Codes& right, const Codes& shown) const {
    return difference(a_, looks(right), looks(shown));
  }

  // Every ordered pair at least `least` apart.
  bool apart(const std::vector<Codes>& family, int least) const {
    for (size_t i = 0; i < family.size(); ++i)
      for (size_t j = 0; j < family.size(); ++j)
        if (i != j && d(family[i], family[j]) < least) return false;
    return true;
  }

  // How plainly the two wrong candidates of a question stand apart from the
  // right one in the first frame, where all three show the same faces.
  int first_frame_contrast(const std::array<Codes, 3>& t) const {
    const Colouring right = looks(t[0]);
    int least = 99;
    for (int k = 1; k < 3; ++k) {
      const Colouring other = looks(t[k]);
      int n = 0;
      for (int f = 0; f < faces_; ++f)
        n += a_.in_front[f] && other[f] != right[f];
      least = std::min(least, n);
    }
    return least;
  }

  int smallest_difference(const std::array<Codes, 3>& t) const {
    int m = 99;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (i != j) m = std::min(m, d(t[i], t[j]));
    return m;
  }

  // A pattern for face f: a patch of a random set of a random shape of its
  // group (of a mirror-symmetric shape when `symmetric`).
  int random_patch(int f, bool symmetric) {
    const auto& cat = mark_set_catalogue(groups_[f]);
    if (!symmetric) return 2 + random_.below(static_cast<int>(cat.size()));
    std::vector<int> sets;
    for (size_t i = 0; i < cat.size(); ++i)
      if (cat[i].symmetric) sets.push_back(static_cast<int>(i));
    return 2 + sets[random_.below(static_cast<int>(sets.size()))];
  }

  // A new colouring: all four colours, few plain faces, hardly any touching
  // whole faces of one colour, and no turn of the solid that maps it onto
  // itself (so every arrangement has one right answer). With only
  // mirror-symmetric patches its mirror image shows no face look it lacks:
  // only the arrangement of several faces tells the two apart.
  // `uneven`: some colours much rarer than others, so that the few faces of
  // a rare colour and their neighbours are pairs the net shows once.
  // `whole`: the faces in a hundred that are whole colours (or plain) at
  // least; whole faces side by side are their own mirror image.
  Codes random_base(bool showpiece, bool symmetric_patches = false,
                    bool uneven = false, int whole = 40) {
    for (;;) {
      Codes c(faces_);
      for (int f = 0; f < faces_; ++f) {
        const int colour =
            uneven ? UNEVEN_COLOURS[random_.below(10)] : random_.below(4);
        const int roll = random_.below(100);
        if (!patches_)
          c[f] = roll < (showpiece ? 10 : 22) ? code(0, 0) : code(colour, 1);
        else if (roll < (showpiece ? 0 : 12))
          c[f] = code(0, 0);
        else if (roll < whole)
          c[f] = code(colour, 1);
        else
          c[f] = code(colour, random_patch(f, symmetric_patches));
      }
      if (uneven) {
        // One face of the rarest colour: its few neighbours are pairs the
        // net shows once.
        int kept = 0;
        for (uint8_t& x : c)
          if (face_pattern(x) != 0 && face_colour_slot(x) == 3 && kept++ > 0)
            x = code(random_.below(3), face_pattern(x));
      }
      if (pleasant(c) && asymmetric(c)) return c;
    }
  }

  bool pleasant(const Codes& c) const {
    return pleasant(c, std::min(4, faces_));
  }
  bool pleasant(const Codes& c, int least_colours) const {
    int colours = 0, plain = 0;
    for (int k = 0; k < 4; ++k)
      colours += std::any_of(c.begin(), c.end(), [&](uint8_t x) {
        return face_pattern(x) != 0 && face_colour_slot(x) == k;
      });
    for (uint8_t x : c) plain += face_pattern(x) == 0;
    if (colours < least_colours || 4 * plain > faces_) return false;
    // Touching whole faces of one colour read as one blotch; a few are fine
    // on the larger solids, whose outlines keep them apart.
    int blotches = 0;
    for (int f = 0; f < faces_; ++f)
      for (int g : neighbours_[f])
        blotches += f < g && face_pattern(c[f]) == 1 && c[f] == c[g];
    return blotches <= faces_ / 6;
  }

  bool asymmetric(const Codes& c) const {
    const Colouring l = looks(c);
    int fixed = 0;
    for (const auto& g : a_.rotations) fixed += mapped_colouring(g, l) == l;
    return fixed == 1;
  }

  // The same face decorations spread over the faces anew, patches turned at
  // random.
  Codes scramble(const Codes& c) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
      Codes s = c;
      shuffle_alike(&s);
      for (int f = 0; f < faces_; ++f)
        if (face_pattern(s[f]) >= 2) s[f] = turned(f, s[f]);
      if (pleasant(s)) return s;
    }
    return c;
  }

  // The codes traded among faces of one corner count: a patch keeps to the
  // faces its set is drawn on.
  void shuffle_alike(Codes* s) {
    if (std::all_of(groups_.begin(), groups_.end(),
                    [&](int g) { return g == groups_[0]; })) {
      random_.shuffle(*s);
      return;
    }
    for (int g = 0; g < MARK_SET_GROUPS; ++g) {
      std::vector<int> faces;
      for (int f = 0; f < faces_; ++f)
        if (groups_[f] == g) faces.push_back(f);
      Codes part;
      for (int f : faces) part.push_back((*s)[f]);
      random_.shuffle(part);
      for (size_t i = 0; i < faces.size(); ++i) (*s)[faces[i]] = part[i];
    }
  }

  // Another set of the same shape for face f: a turn or the mirror image of
  // the patch.
  uint8_t turned(int f, uint8_t x) {
    const auto& cat = mark_set_catalogue(groups_[f]);
    const int shape = cat[face_pattern(x) - 2].shape;
    std::vector<int> same;
    for (size_t i = 0; i < cat.size(); ++i)
      if (cat[i].shape == shape && static_cast<int>(i) != face_pattern(x) - 2)
        same.push_back(static_cast<int>(i));
    return code(face_colour_slot(x),
                2 + same[random_.below(static_cast<int>(same.size()))]);
  }

  // The mirror image of one face's code under reflection g, on its image
  // face, if one of the described sets draws it; false otherwise.
  bool mirrored_code(const FaceSymmetry& g, int f, uint8_t x,
                     uint8_t* out) const {
    const int target = g.face_image[f];
    if (face_pattern(x) < 2) {
      *out = x;
      return true;
    }
    Look l;
    const char* why = nullptr;
    if (!look_of_code(a_.type, f, x, sets_, a_.solid[f], &l, &why))
      return false;
    const Look want = mapped_look(g, f, l);
    for (size_t e = 0; e < sets_[groups_[target]].size(); ++e) {
      const uint8_t y = code(face_colour_slot(x), 2 + static_cast<int>(e));
      Look got;
      if (look_of_code(a_.type, target, y, sets_, a_.solid[target], &got,
                       &why) &&
          got == want) {
        *out = y;
        return true;
      }
    }
    return false;
  }

  // The mirror image of a whole colouring under reflection r, if every
  // mirrored patch is one of the described sets; false otherwise.
  bool mirrored(const Codes& c, int r, Codes* out) const {
    const FaceSymmetry& g = a_.reflections[r];
    out->assign(faces_, 0);
    for (int f = 0; f < faces_; ++f)
      if (!mirrored_code(g, f, c[f], &(*out)[g.face_image[f]])) return false;
    return true;
  }

  // One small change: a patch turned or mirrored, or two faces that look
  // different traded (neighbours when `near`).
  // `behind`: only faces not in front at the start.
  Codes changed(const Codes& c, bool near, bool behind = false) {
    const Colouring l = looks(c);
    Codes s;  // one buffer for every attempt
    for (int attempt = 0; attempt < 10000; ++attempt) {
      s = c;
      const int f = random_.below(faces_);
      if (behind && a_.in_front[f]) continue;
      if (patches_ && face_pattern(c[f]) >= 2 && random_.below(2) == 0) {
        s[f] = turned(f, c[f]);
      } else if (!patches_ && random_.below(3) == 0) {
        // Whole faces only: one face in another colour.
        s[f] = code((face_colour_slot(c[f]) + 1 + random_.below(3)) % 4, 1);
        if (s[f] == c[f]) continue;
      } else {
        const int g = near ? neighbours_[f][random_.below(
                                 static_cast<int>(neighbours_[f].size()))]
                           : random_.below(faces_);
        const bool adjacent =
            std::find(neighbours_[f].begin(), neighbours_[f].end(), g) !=
            neighbours_[f].end();
        // A patch stays on a face of its own corner count.
        const bool fits = groups_[f] == groups_[g] ||
                          (face_pattern(c[f]) < 2 && face_pattern(c[g]) < 2);
        if (g == f || l[f] == l[g] || (!near && adjacent) ||
            (behind && a_.in_front[g]) || !fits)
          continue;
        std::swap(s[f], s[g]);
      }
      if (pleasant(s)) return s;
    }
    return c;
  }

  // The way the bank's first four easy questions were always made; the
  // demonstration asks the fourth, so these stay as they are.
  std::array<Codes, 3> easy_triple(bool showpiece) {
    for (int attempt = 0; attempt < 200000; ++attempt) {
      const Codes base = random_base(showpiece);
      std::array<Codes, 3> t{base, scramble(base), scramble(base)};
      if (apart({t.begin(), t.end()}, EASY_MIN_DIFFERENCE)) return t;
    }
    throw std::runtime_error("no easy triple for type " +
                             std::to_string(a_.type));
  }

  // Which partial solvers tell `wrong` from the net of `right`.
  Told told(const Codes& right, const Codes& wrong) const {
    return solvers_telling(a_, looks(right), looks(wrong));
  }

  // Every member of a family is made from a hidden colouring the same way,
  // so that none of them stands out and the right answer can be any.
  std::vector<Codes> family(int level, const std::vector<Codes>& made) {
    for (int attempt = 0; attempt < 200000; ++attempt) {
      std::vector<Codes> f = level == 0   ? easy_family()
                             : level == 1 ? medium_family()
                                          : difficult_family();
      if (!f.empty() && !any_alike(f, made)) return f;
    }
    throw std::runtime_error("no " + std::string(LEVELS[level].name) +
                             " family for type " + std::to_string(a_.type));
  }

  // True when a member looks like a colouring made before on every seen
  // face, up to a turn.
  bool any_alike(const std::vector<Codes>& f,
                 const std::vector<Codes>& made) const {
    for (const Codes& m : f)
      for (const Codes& c : made)
        if (d(c, m) == 0) return true;
    return false;
  }

  // Easy: the hidden colouring's decorations spread anew, patches turned
  // at random, and each member without a colour of its own (its faces of
  // that colour given the others). Every member shows a face look no other
  // has and breaks a pair of neighbours of every other, with or without
  // handedness.
  std::vector<Codes> easy_family() {
    const Codes base = random_base(false, false, !patches_);
    std::vector<Codes> f;
    for (int tries = 0; tries < 400 && f.size() < FAMILY_SIZE; ++tries) {
      Codes m = scramble(base);
      if (!leave_out_colour(&m, static_cast<int>(f.size()))) continue;
      if (!asymmetric(m)) continue;
      bool easy = true;
      for (const Codes& other : f) {
        const Told there = told(other, m), back = told(m, other);
        easy = easy && d(other, m) >= EASY_MIN_DIFFERENCE &&
               d(m, other) >= EASY_MIN_DIFFERENCE;
        for (Solver s : {SOLVER_LOOKS, SOLVER_HINGES, SOLVER_NEIGHBOURS})
          easy = easy && there[s] && back[s];
      }
      if (easy) f.push_back(m);
    }
    if (f.size() < FAMILY_SIZE) return {};
    return f;
  }

  // The faces of colour `k` given the other colours at random.
  bool leave_out_colour(Codes* c, int k) {
    for (uint8_t& x : *c)
      if (face_pattern(x) != 0 && face_colour_slot(x) == k)
        x = code((k + 1 + random_.below(3)) % 4, face_pattern(x));
    return pleasant(*c, 3);
  }

  // Medium: small changes from a hidden colouring and a mirror image. Three
  // members have one or two small changes each, made in different ways as
  // far as the hidden colouring allows: one so that only a pair of
  // neighbours the net keeps apart tells it (the net's hinged pairs are not
  // enough), one with a face look another lacks, and one any way; the
  // fourth is the mirror image of the last, which only the faces'
  // handedness or a corner tells.
  std::vector<Codes> medium_family() {
    // Half the families mostly in whole faces and mirror-symmetric patches,
    // whose mirror images no hinged pair tells, only a corner; half with
    // patches of either hand.
    const bool symmetric = medium_families_ % 2 == 0;
    const Codes base =
        random_base(false, symmetric, !patches_,
                    !symmetric              ? 40
                    : random_.below(2) == 0 ? DIFFICULT_WHOLE_FACES
                                            : 100);
    std::vector<Codes> f;
    for (int tries = 0; tries < 400 && f.size() < FAMILY_SIZE - 1; ++tries) {
      Codes m =
          f.size() == 1 ? new_look(base) : changed(base, random_.below(2) == 0);
      if (random_.below(2) == 0) m = changed(m, random_.below(2) == 0);
      if (!asymmetric(m)) continue;
      const Told t = told(base, m), back = told(m, base);
      const bool fits[FAMILY_SIZE - 1] = {
          !t[SOLVER_HINGES] && t[SOLVER_NEIGHBOURS],
          t[SOLVER_LOOKS] || back[SOLVER_LOOKS],
          !symmetric || hinges_miss_mirror(m)};
      if (tries < 300 && !fits[f.size()]) continue;
      bool medium = true;
      for (const Codes& other : f) {
        medium = medium && d(other, m) >= MEDIUM_MIN_DIFFERENCE &&
                 d(m, other) >= MEDIUM_MIN_DIFFERENCE &&
                 d(other, m) <= 2 * MEDIUM_MAX_DIFFERENCE;
        if (!medium) break;
      }
      if (medium) f.push_back(m);
    }
    if (f.size() < FAMILY_SIZE - 1) return {};
    Codes mirror;
    if (!mirrored(f.back(), 0, &mirror) || !asymmetric(mirror) ||
        (symmetric && !hinges_miss_mirror(f.back())))
      return {};
    for (const Codes& other : f)
      if (d(other, mirror) < MEDIUM_MIN_DIFFERENCE ||
          d(mirror, other) < MEDIUM_MIN_DIFFERENCE)
        return {};
    f.push_back(mirror);
    ++medium_families_;
    return f;
  }

  // True when no check of the net's hinged pairs tells c from its mirror
  // image, either way.
  bool hinges_miss_mirror(const Codes& c) const {
    Codes mirror;
    return mirrored(c, 0, &mirror) && !told(c, mirror)[SOLVER_HINGES] &&
           !told(mirror, c)[SOLVER_HINGES];
  }

  // One face in a new look, most often one no face of `c` has (on the
  // icosahedron, whose faces are whole colours, the one face of the rarest
  // colour in another, so that the rarest colour is missing).
  Codes new_look(const Codes& c) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      Codes s = c;
      const int f = random_.below(faces_);
      if (!patches_) {
        if (face_pattern(c[f]) == 0 || face_colour_slot(c[f]) != 3) continue;
        s[f] = code(random_.below(3), 1);
      } else {
        // One draw after the other: the order of a call's arguments is the
        // compiler's, and the bank must be the same bytes from every one.
        if (random_.below(3) == 0) {
          s[f] = code(random_.below(4), 1);
        } else {
          const int patch = random_patch(f, false);
          s[f] = code(random_.below(4), patch);
        }
      }
      if (s[f] != c[f] && pleasant(s, patches_ ? std::min(4, faces_) : 3))
        return s;
    }
    return c;
  }

  // Difficult: a colouring, a variant of one change away from the faces in
  // front at the start, and the mirror images of both, all alike in the
  // first frame (the front is its own mirror image); patches
  // mirror-symmetric, so that the checks of single faces and pairs hardly
  // tell them apart. The best of a few by how little those checks tell.
  std::vector<Codes> difficult_family() {
    std::vector<Codes> best;
    int best_told = 1 << 30, found = 0;
    for (int attempt = 0; attempt < 2000 && found < DIFFICULT_FAMILIES_TRIED;
         ++attempt) {
      Codes base = random_base(false, true, !patches_, DIFFICULT_WHOLE_FACES);
      if (front_mirror_ >= 0 && !symmetric_front(&base)) continue;
      if (!asymmetric(base)) continue;
      Codes variant = base;
      int fewest = 1 << 30;
      for (int k = 0; k < VARIANTS_TRIED; ++k) {
        const Codes v = changed(base, k % 2 == 0, front_mirror_ >= 0);
        if (v == base || !asymmetric(v)) continue;
        const Told t = told(base, v), back = told(v, base);
        const int n = t[SOLVER_LOOKS] + t[SOLVER_HINGES] +
                      t[SOLVER_NEIGHBOURS] + back[SOLVER_LOOKS] +
                      back[SOLVER_HINGES] + back[SOLVER_NEIGHBOURS];
        if (n < fewest) fewest = n, variant = v;
      }
      if (variant == base) continue;
      Codes mirror, mirror_variant;
      const int r = std::max(front_mirror_, 0);
      if (!mirrored(base, r, &mirror) || !mirrored(variant, r, &mirror_variant))
        continue;
      std::vector<Codes> f{base, variant, mirror, mirror_variant};
      if (!apart(f, 1) || !is_mirror_image(a_, looks(base), looks(mirror)) ||
          !is_mirror_image(a_, looks(variant), looks(mirror_variant)))
        continue;
      int n = 0;
      for (size_t i = 0; i < f.size(); ++i)
        for (size_t j = 0; j < f.size(); ++j)
          if (i != j) {
            const Told t = told(f[i], f[j]);
            n += t[SOLVER_LOOKS] + t[SOLVER_HINGES] + t[SOLVER_NEIGHBOURS];
          }
      ++found;
      if (n < best_told) best_told = n, best = f;
    }
    return best;
  }

  // Makes the faces in front at the start their own mirror image under the
  // reflection that keeps the front in place.
  bool symmetric_front(Codes* c) const {
    const FaceSymmetry& g = a_.reflections[front_mirror_];
    for (int f = 0; f < faces_; ++f) {
      if (!a_.in_front[f]) continue;
      const int to = g.face_image[f];
      if (to < f) continue;
      if (to == f) {
        // A face kept in place keeps a look that is its own mirror image.
        Look l;
        const char* why = nullptr;
        if (!look_of_code(a_.type, f, (*c)[f], sets_, a_.solid[f], &l, &why))
          return false;
        if (mapped_look(g, f, l) != l)
          (*c)[f] = code(face_colour_slot((*c)[f]), 1);
        continue;
      }
      uint8_t image;
      if (!mirrored_code(g, f, (*c)[f], &image)) return false;
      (*c)[to] = image;
    }
    return pleasant(*c, std::min(4, faces_));
  }

  RandomSource& random() { return random_; }

 private:
  const TypeAnalysis& a_;
  const MarkSets& sets_;
  RandomSource random_;
  int faces_;
  std::vector<int> groups_;  // per face record, its mark sets' group
  bool patches_;
  std::vector<std::vector<int>> neighbours_;
  // A reflection that keeps the faces in front at the start in front, or -1.
  int front_mirror_ = -1;
  int medium_families_ = 0;  // made so far; every other one symmetric
};

}  // namespace

namespace {

using Set = std::array<int, 3>;  // colouring numbers, the right one first

// The right answer of each set, chosen so that no candidate-only pick is
// right more often than the others: each set's three members are made
// alike, and the choice keeps every pick's running share of right answers
// near a third (a soft maximum over the picks, the alike picks held to a
// tighter bound). Among equal choices the hardest (medium, difficult) or the
// easiest (easy) question.
void choose_right_answers(const TypeAnalysis& a,
                          const std::vector<Colouring>& looks, int level,
                          std::vector<Set>* sets, int fixed) {
  // `fixed`: a set whose right answer is its first colouring already (-1:
  // none).
  const FaceFrames frames = face_frames(a);
  const size_t pick_count = candidate_pick_names().size();
  std::vector<double> sums(pick_count, 0);
  for (size_t i = 0; i < sets->size(); ++i) {
    Set& s = (*sets)[i];
    const std::vector<Pick> picks =
        candidate_picks(a, frames, {looks[s[0]], looks[s[1]], looks[s[2]]});
    const double expected = (i + 1) / 3.0;
    int best = 0;
    double best_cost = 1e300, best_score = 0;
    for (int r = 0; r < 3; ++r) {
      if (static_cast<int>(i) == fixed && r != 0) continue;
      double cost = 0;
      for (size_t p = 0; p < pick_count; ++p) {
        const double tight = p < ALIKE_PICKS ? 2.0 : 1.0;
        cost += std::exp(tight * BALANCE_SHARPNESS *
                         (sums[p] + picks[p][r] - expected));
      }
      double score = 0;
      for (int w = 1; w < 3; ++w)
        score = std::max(
            score, measure_wrong(a, looks[s[r]], looks[s[(r + w) % 3]]).score);
      if (level == 0) score = -score;
      if (cost < best_cost * (1 - 1e-9) ||
          (cost < best_cost * (1 + 1e-9) && score > best_score)) {
        best = r;
        best_cost = cost;
        best_score = score;
      }
    }
    for (size_t p = 0; p < pick_count; ++p) sums[p] += picks[p][best];
    s = {s[best], s[(best + 1) % 3], s[(best + 2) % 3]};
  }
}

}  // namespace

namespace {

void describe_mark_sets(MarkSets* sets) {
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    (*sets)[g].clear();
    for (const auto& e : mark_set_catalogue(g)) (*sets)[g].push_back(e.mask);
  }
}

// One solid's colourings (face codes per logical face) and questions.
void fill_solid_bank(const TypeAnalysis& a, const MarkSets& mark_sets,
                     uint8_t (*face_codes)[FACE_SLOTS],
                     uint8_t (*questions)[QUESTIONS_PER_LEVEL][3]) {
  {
    const int type = a.type;
    TypeBank bank(a, mark_sets);
    std::vector<Codes> colourings;
    std::vector<Set> sets[LEVEL_COUNT];
    auto add = [&](const std::vector<Codes>& members, int level) {
      const int first = static_cast<int>(colourings.size());
      colourings.insert(colourings.end(), members.begin(), members.end());
      const int n = static_cast<int>(members.size());
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
          for (int k = j + 1; k < n; ++k)
            if (static_cast<int>(sets[level].size()) < QUESTIONS_PER_LEVEL)
              sets[level].push_back({first + i, first + j, first + k});
    };
    for (int t = 0; t <= DEMONSTRATION_QUESTION; ++t) {
      std::array<Codes, 3> triple;
      if (t == DEMONSTRATION_QUESTION) {
        // The question the demonstration asks: the clearest of many.
        int best = -1;
        for (int attempt = 0; attempt < 60; ++attempt) {
          auto candidate = bank.easy_triple(true);
          const int m = 10 * bank.smallest_difference(candidate) +
                        bank.first_frame_contrast(candidate);
          if (m > best) best = m, triple = candidate;
        }
      } else {
        triple = bank.easy_triple(false);
      }
      add({triple.begin(), triple.end()}, 0);
    }
    for (int level = 0; level < LEVEL_COUNT; ++level)
      while (static_cast<int>(sets[level].size()) < QUESTIONS_PER_LEVEL)
        add(bank.family(level, colourings), level);
    if (colourings.size() > COLOURINGS_PER_TYPE)
      throw std::logic_error("the question bank needs more colourings");
    while (colourings.size() < COLOURINGS_PER_TYPE)
      colourings.push_back(bank.random_base(false));
    std::vector<Colouring> looks;
    for (const Codes& c : colourings) looks.push_back(bank.looks(c));
    for (int c = 0; c < COLOURINGS_PER_TYPE; ++c)
      for (int n = 0; n < SOLID_RECORDS[type].face_count; ++n)
        face_codes[c][n] = colourings[c][FACE_MAP[type][n]];
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      // Family members apart: a fixed shuffle of the order, the
      // demonstration's question staying question 3.
      std::vector<Set>& s = sets[level];
      const int fixed = level == 0 ? DEMONSTRATION_QUESTION : -1;
      std::vector<Set> rest = s;
      if (fixed >= 0) rest.erase(rest.begin() + fixed);
      bank.random().shuffle(rest);
      if (fixed >= 0) rest.insert(rest.begin() + fixed, s[fixed]);
      s = rest;
      choose_right_answers(a, looks, level, &s, fixed);
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        for (int k = 0; k < 3; ++k)
          questions[level][q][k] = static_cast<uint8_t>(s[q][k]);
    }
  }
}

}  // namespace

void build_question_bank(const std::vector<TypeAnalysis>& analyses,
                         ShapesData* shapes) {
  describe_mark_sets(&shapes->sets);
  for (const TypeAnalysis& a : analyses)
    fill_solid_bank(a, shapes->sets, shapes->face_codes[a.type],
                    shapes->questions[a.type]);
}

void build_solid_bank(const TypeAnalysis& a, SolidBank* bank) {
  describe_mark_sets(&bank->sets);
  fill_solid_bank(a, bank->sets, bank->face_codes, bank->questions);
}

}  // namespace arkenta::datagen
