#include "question_bank.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "geometry/renderer.h"
#include "question_measures.h"
#include "random_source.h"
#include "solids/solid_names.h"

namespace arkenta::datagen {

namespace {

using Codes = std::vector<uint8_t>;  // per face record

uint8_t code(int colour, int pattern) {
  return static_cast<uint8_t>((colour << 6) | pattern);
}

class TypeBank {
 public:
  TypeBank(const TypeAnalysis& a, const std::vector<uint8_t>& sets)
      : a_(a),
        sets_(sets),
        random_(0xC0105EEDull * (a.type + 1)),
        faces_(static_cast<int>(a.solid.size())),
        group_(object_types[a.type].corners_per_face - 3),
        patches_(a.type != 4),
        neighbours_(face_neighbours(a)) {}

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

  // A face's pattern: a patch of a random set of a random shape (of a
  // mirror-symmetric shape when `symmetric`).
  int random_patch(bool symmetric) {
    const auto& cat = mark_set_catalogue(group_);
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
  Codes random_base(bool showpiece, bool symmetric_patches = false) {
    for (;;) {
      Codes c(faces_);
      for (int f = 0; f < faces_; ++f) {
        const int colour = random_.below(4);
        const int roll = random_.below(100);
        if (!patches_)
          c[f] = roll < (showpiece ? 10 : 22) ? code(0, 0) : code(colour, 1);
        else if (roll < (showpiece ? 0 : 12))
          c[f] = code(0, 0);
        else if (roll < 40)
          c[f] = code(colour, 1);
        else
          c[f] = code(colour, random_patch(symmetric_patches));
      }
      if (pleasant(c) && asymmetric(c)) return c;
    }
  }

  bool pleasant(const Codes& c) const {
    int colours = 0, plain = 0;
    for (int k = 0; k < 4; ++k)
      colours += std::any_of(c.begin(), c.end(), [&](uint8_t x) {
        return face_pattern(x) != 0 && face_colour_slot(x) == k;
      });
    for (uint8_t x : c) plain += face_pattern(x) == 0;
    if (colours < std::min(4, faces_) || 4 * plain > faces_) return false;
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
      random_.shuffle(s);
      for (uint8_t& x : s)
        if (face_pattern(x) >= 2) x = turned(x);
      if (pleasant(s)) return s;
    }
    return c;
  }

  // Another set of the same shape: a turn or the mirror image of the patch.
  uint8_t turned(uint8_t x) {
    const auto& cat = mark_set_catalogue(group_);
    const int shape = cat[face_pattern(x) - 2].shape;
    std::vector<int> same;
    for (size_t i = 0; i < cat.size(); ++i)
      if (cat[i].shape == shape && static_cast<int>(i) != face_pattern(x) - 2)
        same.push_back(static_cast<int>(i));
    return code(face_colour_slot(x),
                2 + same[random_.below(static_cast<int>(same.size()))]);
  }

  // The mirror image of a whole colouring, if every mirrored patch is one of
  // the described sets; false otherwise.
  bool mirrored(const Codes& c, Codes* out) const {
    const FaceSymmetry& g = a_.reflections[0];
    const Colouring l = looks(c);
    out->assign(faces_, 0);
    for (int f = 0; f < faces_; ++f) {
      const int target = g.face_image[f];
      const Look want = mapped_look(g, f, l[f]);
      if (face_pattern(c[f]) < 2) {
        (*out)[target] = c[f];
        continue;
      }
      bool found = false;
      for (size_t e = 0; e < sets_.size() && !found; ++e) {
        const uint8_t x = code(face_colour_slot(c[f]), 2 + static_cast<int>(e));
        Look got;
        const char* why = nullptr;
        if (look_of_code(a_.type, x, sets_, a_.solid[target], &got, &why) &&
            got == want) {
          (*out)[target] = x;
          found = true;
        }
      }
      if (!found) return false;
    }
    return true;
  }

  // One small change: a patch turned or mirrored, or two faces that look
  // different traded (neighbours when `near`).
  Codes changed(const Codes& c, bool near) {
    const Colouring l = looks(c);
    for (int attempt = 0; attempt < 10000; ++attempt) {
      Codes s = c;
      const int f = random_.below(faces_);
      if (patches_ && face_pattern(c[f]) >= 2 && random_.below(2) == 0) {
        s[f] = turned(c[f]);
      } else {
        const int g = near ? neighbours_[f][random_.below(
                                 static_cast<int>(neighbours_[f].size()))]
                           : random_.below(faces_);
        const bool adjacent =
            std::find(neighbours_[f].begin(), neighbours_[f].end(), g) !=
            neighbours_[f].end();
        if (g == f || l[f] == l[g] || (!near && adjacent)) continue;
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

  std::vector<Codes> family(int level, bool symmetric) {
    for (int attempt = 0; attempt < 200000; ++attempt) {
      const Codes base = random_base(false);
      std::vector<Codes> f{base};
      if (level == 0) {
        while (f.size() < FAMILY_SIZE) f.push_back(scramble(base));
        if (apart(f, EASY_MIN_DIFFERENCE)) return f;
      } else if (level == 1) {
        while (f.size() < FAMILY_SIZE)
          f.push_back(changed(changed(base, false), false));
        bool near = true;
        for (size_t k = 1; k < f.size(); ++k)
          near = near && d(base, f[k]) <= MEDIUM_MAX_DIFFERENCE;
        if (near && apart(f, MEDIUM_MIN_DIFFERENCE)) return f;
      } else {
        return difficult_family(symmetric);
      }
    }
    throw std::runtime_error("no " + std::string(LEVELS[level].name) +
                             " family for type " + std::to_string(a_.type));
  }

  // A colouring, a variant of one change and the mirror images of both.
  // `symmetric`: all patches mirror-symmetric, the best of a few such
  // families by the folds its distractors take.
  std::vector<Codes> difficult_family(bool symmetric) {
    std::vector<Codes> best;
    int best_folds = -2, found = 0;
    for (int attempt = 0; attempt < 200000; ++attempt) {
      const Codes base = random_base(false, symmetric);
      // The variant that takes the most folds to tell from the base, of a
      // few tried.
      Codes variant = base;
      int most_folds = -2;
      for (int k = 0; k < VARIANTS_TRIED; ++k) {
        const Codes v = changed(base, k % 2 == 0);
        const int folds = fold_count(a_, looks(base), looks(v));
        if (folds > most_folds) most_folds = folds, variant = v;
      }
      Codes mirror, mirror_variant;
      if (!mirrored(base, &mirror) || !mirrored(variant, &mirror_variant))
        continue;
      std::vector<Codes> f{base, variant, mirror, mirror_variant};
      if (!apart(f, 1) || !is_mirror_image(a_, looks(base), looks(mirror)) ||
          !is_mirror_image(a_, looks(variant), looks(mirror_variant)))
        continue;
      if (!symmetric) return f;
      const int folds =
          std::max(most_folds, fold_count(a_, looks(base), looks(mirror)));
      if (folds > best_folds) best_folds = folds, best = f;
      if (++found == SYMMETRIC_FAMILIES_TRIED) return best;
    }
    throw std::runtime_error("no difficult family for type " +
                             std::to_string(a_.type));
  }

  RandomSource& random() { return random_; }

 private:
  const TypeAnalysis& a_;
  const std::vector<uint8_t>& sets_;
  RandomSource random_;
  int faces_;
  int group_;
  bool patches_;
  std::vector<std::vector<int>> neighbours_;
};

}  // namespace

namespace {

using Set = std::array<int, 3>;  // colouring numbers, the right one first

// The right answer of each set, chosen so that neither the candidate most
// alike the other two nor the one least alike is right more often than the
// others; among equal choices the hardest (medium, difficult) or the easiest
// (easy) question.
void choose_right_answers(const TypeAnalysis& a,
                          const std::vector<Colouring>& looks, int level,
                          std::vector<Set>* sets, int fixed) {
  // `fixed`: a set whose right answer is its first colouring already (-1:
  // none).
  double most = 0, least = 0, middle = 0;
  for (size_t i = 0; i < sets->size(); ++i) {
    Set& s = (*sets)[i];
    int dd[3][3];
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        dd[x][y] = x == y ? 0 : difference(a, looks[s[x]], looks[s[y]]);
    int best = 0;
    double best_cost = 1e9, best_score = 0;
    for (int r = 0; r < 3; ++r) {
      if (static_cast<int>(i) == fixed && r != 0) continue;
      const AlikeShares sh = alike_shares(dd, r);
      const double cost = std::max(
          {most + sh.most, least + sh.least, middle + 1 - sh.most - sh.least});
      double score = 0;
      for (int w = 1; w < 3; ++w)
        score = std::max(
            score, measure_wrong(a, looks[s[r]], looks[s[(r + w) % 3]]).score);
      if (level == 0) score = -score;
      if (cost < best_cost - 1e-9 ||
          (cost < best_cost + 1e-9 && score > best_score)) {
        best = r;
        best_cost = cost;
        best_score = score;
      }
    }
    const AlikeShares sh = alike_shares(dd, best);
    most += sh.most;
    least += sh.least;
    middle += 1 - sh.most - sh.least;
    s = {s[best], s[(best + 1) % 3], s[(best + 2) % 3]};
  }
}

}  // namespace

void build_question_bank(const std::vector<TypeAnalysis>& analyses,
                         ShapesData* shapes) {
  for (int g = 0; g < MARK_SET_GROUPS; ++g) {
    shapes->sets[g].clear();
    for (const auto& e : mark_set_catalogue(g))
      shapes->sets[g].push_back(e.mask);
  }
  for (const TypeAnalysis& a : analyses) {
    const int type = a.type;
    const int group = object_types[type].corners_per_face - 3;
    TypeBank bank(a, shapes->sets[group]);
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
      for (int n = 0;
           static_cast<int>(sets[level].size()) < QUESTIONS_PER_LEVEL; ++n)
        add(bank.family(level, level == 2 && n % 2 == 1), level);
    if (colourings.size() > COLOURINGS_PER_TYPE)
      throw std::logic_error("the question bank needs more colourings");
    while (colourings.size() < COLOURINGS_PER_TYPE)
      colourings.push_back(bank.random_base(false));
    std::vector<Colouring> looks;
    for (const Codes& c : colourings) looks.push_back(bank.looks(c));
    for (int c = 0; c < COLOURINGS_PER_TYPE; ++c)
      for (int n = 0; n < object_types[type].face_count; ++n)
        shapes->face_codes[type][c][n] = colourings[c][FACE_MAP[type][n]];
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
          shapes->questions[type][level][q][k] = static_cast<uint8_t>(s[q][k]);
    }
  }
}

}  // namespace arkenta::datagen
