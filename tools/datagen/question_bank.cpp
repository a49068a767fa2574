#include "question_bank.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "geometry/renderer.h"
#include "random_source.h"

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

  // Every ordered pair of the triple within the level's bounds.
  bool fits_level(const std::array<Codes, 3>& t, int level) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (i == j) continue;
        const int x = d(t[i], t[j]);
        if (x < LEVEL_MIN_DIFFERENCE[level] || x > LEVEL_MAX_DIFFERENCE[level])
          return false;
      }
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

  // A face's pattern: a patch of a random set of a random shape.
  int random_patch() {
    const auto& cat = mark_set_catalogue(group_);
    return 2 + random_.below(static_cast<int>(cat.size()));
  }

  // A new colouring: all four colours, few plain faces, hardly any touching
  // whole faces of one colour, and no turn of the solid that maps it onto
  // itself (so every arrangement has one right answer).
  Codes random_base(bool showpiece) {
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
          c[f] = code(colour, random_patch());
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

  std::array<Codes, 3> triple(int level, bool showpiece) {
    for (int attempt = 0; attempt < 200000; ++attempt) {
      const Codes base = random_base(showpiece);
      std::array<Codes, 3> t{base, base, base};
      for (int k = 1; k < 3; ++k) {
        if (level == 0)
          t[k] = scramble(base);
        else if (level == 1)
          t[k] = changed(changed(base, false), false);
        else
          t[k] = k == 2 && random_.below(3) == 0 && mirrored(base, &t[k])
                     ? t[k]
                     : changed(base, true);
      }
      if (fits_level(t, level)) return t;
    }
    throw std::runtime_error("no triple of level " + std::to_string(level) +
                             " for type " + std::to_string(a_.type));
  }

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
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int t = 0; t < TRIPLES_PER_LEVEL; ++t) {
        std::array<Codes, 3> triple;
        if (level == 0 && t == 3) {
          // The question the demonstration asks: the clearest of many.
          int best = -1;
          for (int attempt = 0; attempt < 60; ++attempt) {
            auto candidate = bank.triple(0, true);
            const int m = 10 * bank.smallest_difference(candidate) +
                          bank.first_frame_contrast(candidate);
            if (m > best) best = m, triple = candidate;
          }
        } else {
          triple = bank.triple(level, false);
        }
        for (const Codes& c : triple) colourings.push_back(c);
      }
    while (colourings.size() < COLOURINGS_PER_TYPE)
      colourings.push_back(bank.random_base(false));
    for (int c = 0; c < COLOURINGS_PER_TYPE; ++c)
      for (int n = 0; n < object_types[type].face_count; ++n)
        shapes->face_codes[type][c][n] = colourings[c][FACE_MAP[type][n]];
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const int t = q % TRIPLES_PER_LEVEL;
        const int right = (q / TRIPLES_PER_LEVEL) % 3;
        const int first = (level * TRIPLES_PER_LEVEL + t) * 3;
        uint8_t* out = shapes->questions[type][level][q];
        out[0] = static_cast<uint8_t>(first + right);
        out[1] = static_cast<uint8_t>(first + (right + 1) % 3);
        out[2] = static_cast<uint8_t>(first + (right + 2) % 3);
      }
  }
}

}  // namespace arkenta::datagen
