/*
 * Judges banks of three-candidate questions by their statistics and writes the measures as a
 * Markdown table. For each usable solid, check_question_bank first measures its questions into one
 * array, then goes over that array for the running shares of the two shortcuts and again for the
 * medians and counts of each level. The running sums of the solids also feed four pooled
 * crossings, which are judged after the last solid. Small accessors hide whether a solid's
 * questions lie in the shapes data or in a bank of its own. Failures go to the caller's list in
 * the order found, and the table is returned.
 */
#include "bank_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "question_measures.h"
#include "solids/solid_names.h"

namespace arkenta::datagen {

namespace {

// What one question yields. When valid is false the other fields keep their starting values, as
// nothing could be measured.
struct Measured {
  bool valid = false;  // names three colourings the file holds
  WrongMeasures wrong[2];
  double score = 0;  // the larger of the two wrong candidates'
  AlikeShares shares;
  AlikeShares loose_shares;  // with the loose rule of which faces are seen
};

// Levels and questions are numbered from 0 in messages, as in the arrays.
std::string question_name(const std::string& file, int type, int level, int q) {
  return file + ": " + SOLID_RECORDS[type].key + ": level " +
         std::to_string(level) + " question " + std::to_string(q);
}

// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the middle
// two, so 1, 2, 4, 7 gives 3; an empty list gives 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string format(const char* f, double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, f, x);
  return buffer;
}

// Takes a share of 1, not of 100: 0.25 becomes "25.0%".
std::string percent(double share) { return format("%.1f%%", 100 * share); }

// Colourings that look the same up to a turn on every seen face share a
// class: a set is the same set when its classes are.
std::vector<int> look_classes(const BankType& t) {
  const int n = static_cast<int>(t.colourings.size());
  std::vector<int> cls(n);
  // A class is named by its lowest colouring. Each colouring is compared just with earlier ones
  // that name a class, and the search stops at the first match. If 0 and 2 look alike and 1 does
  // not, the result is 0, 1, 0.
  for (int c = 0; c < n; ++c) {
    cls[c] = c;
    for (int e = 0; e < c && cls[c] == c; ++e)
      if (cls[e] == e &&
          difference(*t.analysis, t.colourings[e], t.colourings[c]) == 0)
        cls[c] = e;
  }
  return cls;
}

// The question at which a running share first passes `limit` of `total`
// questions, or -1.
struct Crossing {
  double sum = 0;
  int at = -1;
  // The limit is taken of the whole total and not of the questions so far, so a run of hits at the
  // start cannot fail by itself. With a limit of 0.36 and a total of 100, a sum of 36 passes and
  // the next hit crosses; the 1e-9 absorbs rounding. Later calls leave the first crossing in place
  // but go on adding, so sum ends as the full count.
  void add(double share, double limit, int total, int index) {
    sum += share;
    if (at < 0 && sum > limit * total + 1e-9) at = index;
  }
};

// The question with which the share of a pick passed its limit.
std::string shortcut_failure(const std::string& where, const char* pick,
                             double limit, const char* whose, double share) {
  // The text in whose goes straight before "medium", so it must be empty or end with a space.
  return where + ": with this question the candidate " + pick +
         " alike the other two has been right in more than " + percent(limit) +
         " of the " + whose + "medium and difficult questions (" +
         percent(share) + " in all)";
}

const char* const LOOSE_RULE = "(loose seen rule) ";

}  // namespace

// The result is indexed by level, then question, then candidate. A type's own questions come
// first; otherwise i itself picks the solid in the shapes data, so offered solids must stand in
// the list in type order.
const uint8_t (
    *bank_questions(const std::vector<BankType>& types, size_t i,
                    const ShapesData& shapes))[QUESTIONS_PER_LEVEL][3] {
  return types[i].questions ? types[i].questions : shapes.questions[i];
}

// With a bank of its own, a solid's place in the list says nothing of its type, so the type comes
// from its analysis, which must be set.
int bank_solid(const std::vector<BankType>& types, size_t i) {
  return types[i].questions ? types[i].analysis->type : static_cast<int>(i);
}

std::string bank_file(const std::vector<BankType>& types, size_t i) {
  return types[i].questions ? types[i].file : SHAPES_FILE_NAME;
}

std::string check_question_bank(const std::vector<BankType>& types,
                                const ShapesData& shapes,
                                std::vector<std::string>* failures,
                                bool pooled_limits) {
  std::string table =
      "The question bank: per solid and level, the medians over wrong "
      "candidates of d and F, the shares of questions with a distractor of "
      "two folds or more and with a mirror-image distractor, the median score, "
      "and how often the candidate most (least) "
      "alike the other two is the right one.\n\n"
      "| solid | level | median d | median F | F >= 2 share | mirror share | "
      "median score | most alike right | least alike right | most alike "
      "right (loose) | least alike right (loose) |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Counts levels 1 and 2. The loops below run from 1 to LEVEL_COUNT, so this factor and the
  // number of levels have to change together.
  const int graded = 2 * QUESTIONS_PER_LEVEL;  // medium and difficult
  int pooled_total = 0;
  // The total has to be known before the first question is added, since every crossing is measured
  // against it. Unusable solids are left out here just as in the main loop.
  for (const BankType& t : types) pooled_total += t.usable ? graded : 0;
  Crossing pooled_most, pooled_least, pooled_loose_most, pooled_loose_least;
  std::string pooled_where[2][2];  // [rule][most, least]
  // Questions graded in the solids before this one. Added to a solid's own index, it gives each
  // question a number of its own across the bank.
  int pooled_index = 0;
  for (size_t i = 0; i < types.size(); ++i) {
    const BankType& t = types[i];
    if (!t.usable) continue;
    const TypeAnalysis& a = *t.analysis;
    const int type = bank_solid(types, i);
    const std::string file = bank_file(types, i);
    const auto* questions = bank_questions(types, i, shapes);
    const std::string solid = SOLID_RECORDS[type].key;
    Measured m[LEVEL_COUNT][QUESTIONS_PER_LEVEL];
    const std::vector<int> cls = look_classes(t);
    // From the sorted look classes of a question's candidates to the level and question that first
    // used them.
    std::map<std::array<int, 3>, std::pair<int, int>> sets;
    bool repeated = false;
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        // The first number is the right colouring and the other two are the wrong ones.
        const uint8_t* k = questions[level][q];
        Measured& x = m[level][q];
        // The numbers come from a file, so they are checked before they index the colourings.
        x.valid = std::max({k[0], k[1], k[2]}) < t.colourings.size();
        if (!x.valid) continue;
        // Both orders of each pair are worked out, so difference need not give the same result
        // both ways round.
        int dd[3][3], loose[3][3];
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) {
            dd[i][j] =
                i == j ? 0
                       : difference(a, t.colourings[k[i]], t.colourings[k[j]]);
            loose[i][j] = i == j ? 0
                                 : difference(a, t.colourings[k[i]],
                                              t.colourings[k[j]], a.loose_seen);
          }
        for (int w = 0; w < 2; ++w) {
          x.wrong[w] =
              measure_wrong(a, t.colourings[k[0]], t.colourings[k[w + 1]]);
          x.score = std::max(x.score, x.wrong[w].score);
        }
        x.shares = alike_shares(dd, 0);
        x.loose_shares = alike_shares(loose, 0);
        // Sorting makes the key blind to order and to which candidate is right: classes 4, 9, 2
        // and 2, 4, 9 count as the same set.
        std::array<int, 3> key{cls[k[0]], cls[k[1]], cls[k[2]]};
        std::sort(key.begin(), key.end());
        // insert keeps an entry that is already there, so the message can name the first question
        // with this set. One repeat is reported per solid.
        const auto [it, fresh] = sets.insert({key, {level, q}});
        if (!fresh && !repeated) {
          failures->push_back(question_name(file, type, level, q) +
                              ": its three candidates are those of level " +
                              std::to_string(it->second.first) + " question " +
                              std::to_string(it->second.second));
          repeated = true;
        }
      }

    // No shortcut past the net in the medium and difficult questions, under
    // the seen rule and under the loose one.
    for (int rule = 0; rule < 2; ++rule) {
      Crossing most, least;
      std::string where_most, where_least;
      for (int level = 1; level < LEVEL_COUNT; ++level)
        for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
          const Measured& x = m[level][q];
          const AlikeShares& sh = rule == 0 ? x.shares : x.loose_shares;
          // Runs on through the graded levels: level 1 question 0 is 0, and level 2 question 0 is
          // QUESTIONS_PER_LEVEL.
          const int index = (level - 1) * QUESTIONS_PER_LEVEL + q;
          const std::string name = question_name(file, type, level, q);
          most.add(sh.most, MAX_SHORTCUT_SHARE, graded, index);
          least.add(sh.least, MAX_SHORTCUT_SHARE, graded, index);
          // The crossing's place equals this index just in the round where it was set, since no
          // index comes twice. That is how the question's name is caught.
          if (most.at == index) where_most = name;
          if (least.at == index) where_least = name;
          const int pooled_at = pooled_index + index;
          Crossing& pm = rule == 0 ? pooled_most : pooled_loose_most;
          Crossing& pl = rule == 0 ? pooled_least : pooled_loose_least;
          pm.add(sh.most, MAX_POOLED_SHORTCUT_SHARE, pooled_total, pooled_at);
          pl.add(sh.least, MAX_POOLED_SHORTCUT_SHARE, pooled_total, pooled_at);
          if (pm.at == pooled_at) pooled_where[rule][0] = name;
          if (pl.at == pooled_at) pooled_where[rule][1] = name;
        }
      const char* whose = rule == 0 ? "" : LOOSE_RULE;
      // The question named is the one where the limit was passed, while the share given is the one
      // over all the graded questions.
      if (most.at >= 0)
        failures->push_back(shortcut_failure(
            where_most, "most", MAX_SHORTCUT_SHARE, whose, most.sum / graded));
      if (least.at >= 0)
        failures->push_back(shortcut_failure(where_least, "least",
                                             MAX_SHORTCUT_SHARE, whose,
                                             least.sum / graded));
    }
    // Moves on by the same amount each usable solid added to pooled_total, which keeps the pooled
    // indices free of repeats.
    pooled_index += graded;

    // Levels graded by the score; mirror images and deep folds where hard.
    double medians[LEVEL_COUNT];
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      std::vector<double> d, folds, scores;
      double mirror = 0, level_most = 0, level_least = 0, loose_most = 0,
             loose_least = 0;
      int questions = 0, deep = 0;
      for (const Measured& x : m[level]) {
        if (!x.valid) continue;
        ++questions;
        scores.push_back(x.score);
        // The condition adds 0 or 1, so a question with two mirror-image distractors still counts
        // once. The deep folds below are counted the same way.
        mirror += x.wrong[0].mirror || x.wrong[1].mirror;
        deep += x.wrong[0].folds >= 2 || x.wrong[1].folds >= 2;
        level_most += x.shares.most;
        level_least += x.shares.least;
        loose_most += x.loose_shares.most;
        loose_least += x.loose_shares.least;
        // Differences and folds enter the medians once per wrong candidate, two to a question,
        // while the score enters once per question.
        for (const WrongMeasures& w : x.wrong) {
          d.push_back(w.difference);
          folds.push_back(w.folds);
        }
      }
      medians[level] = median(scores);
      // At least 1, so a level without a valid question gives shares of 0 and no division by zero.
      const double n = std::max(questions, 1);
      table +=
          "| " + solid + " | " + LEVELS[level].name + " | " +
          format("%.1f", median(d)) + " | " + format("%.1f", median(folds)) +
          " | " + percent(deep / n) + " | " + percent(mirror / n) + " | " +
          format("%.2f", medians[level]) + " | " + percent(level_most / n) +
          " | " + percent(level_least / n) + " | " + percent(loose_most / n) +
          " | " + percent(loose_least / n) + " |\n";
      const std::string level_name = file + ": " + solid + ": level " +
                                     std::to_string(level) + " (" +
                                     LEVELS[level].name + ")";
      // The medians must rise strictly, so two equal ones fail as well. Level 0 has nothing before
      // it to compare with.
      if (level > 0 && !(medians[level] > medians[level - 1]))
        failures->push_back(level_name + ": median score " +
                            format("%.2f", medians[level]) +
                            " is not above the level before's " +
                            format("%.2f", medians[level - 1]));
      // The quotas for mirror images and deep folds bind the last level alone; the other levels
      // just show their shares in the table.
      if (level == LEVEL_COUNT - 1 && mirror < MIN_MIRROR_QUESTIONS)
        failures->push_back(level_name + ": " +
                            std::to_string(static_cast<int>(mirror)) +
                            " questions with a mirror-image distractor, "
                            "fewer than " +
                            std::to_string(MIN_MIRROR_QUESTIONS));
      if (level == LEVEL_COUNT - 1 && deep < MIN_DEEP_FOLD_QUESTIONS)
        failures->push_back(level_name + ": " + std::to_string(deep) +
                            " questions with a distractor of two folds or "
                            "more, fewer than " +
                            std::to_string(MIN_DEEP_FOLD_QUESTIONS));
    }
  }
  // With no usable solid the sums are 0, and dividing by 1 keeps the shares at 0.
  const double pooled = std::max(pooled_total, 1);
  const Crossing* pooled_crossings[2][2] = {
      {&pooled_most, &pooled_least}, {&pooled_loose_most, &pooled_loose_least}};
  // A solid checked on its own stops here: the pooled limits do not apply to it, and its table has
  // no pooled line.
  if (!pooled_limits) return table;
  for (int rule = 0; rule < 2; ++rule)
    for (int pick = 0; pick < 2; ++pick) {
      const Crossing& c = *pooled_crossings[rule][pick];
      if (c.at >= 0)
        failures->push_back(shortcut_failure(
            pooled_where[rule][pick], pick == 0 ? "most" : "least",
            MAX_POOLED_SHORTCUT_SHARE,
            rule == 0 ? "bank's " : "bank's (loose seen rule) ",
            c.sum / pooled));
    }
  // The pooled shares are written even when no limit was passed, so the room left below the limits
  // can be read off.
  table +=
      "\nPooled over the bank's medium and difficult questions: most "
      "alike right " +
      percent(pooled_most.sum / pooled) + ", least alike right " +
      percent(pooled_least.sum / pooled) +
      "; with a face counted as seen when " +
      std::to_string(LOOSE_SEEN_PIXELS) +
      " pixels of it show: " + percent(pooled_loose_most.sum / pooled) +
      " and " + percent(pooled_loose_least.sum / pooled) + "\n";
  return table;
}

}  // namespace arkenta::datagen
