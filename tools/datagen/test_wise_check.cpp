/*
 * Scores every usable type's questions against blind guessing rules and partial solvers, and
 * reports the results as Markdown tables. Each question gives three colourings, the right one
 * first; picks are credited with what they give that one, and solvers with telling it from the
 * other two. Sums gathered per level of a solid are carried up into sums per solid and per level
 * of all types. The limits are tested on these same sums while the tables are written.
 */
#include "test_wise_check.h"

#include <algorithm>
#include <cstdio>

#include "solids/solid_names.h"
#include "test_wise.h"

namespace arkenta::datagen {

namespace {

// Rounds to one decimal, so a share just over a limit can print as the limit itself: 0.4304 gives
// 43.0%.
std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", 100 * share);
  return buffer;
}

// The pick with the largest sum, and that sum.
struct Best {
  int pick = 0;
  double sum = 0;
};
// A later pick must lead by more than 1e-12, so ties and rounding noise leave the earlier one: {1,
// 2, 2} gives pick 1. All zeros give pick 0 with sum 0.
Best best_of(const std::vector<double>& sums) {
  Best b;
  for (size_t p = 0; p < sums.size(); ++p)
    if (sums[p] > b.sum + 1e-12) b = {static_cast<int>(p), sums[p]};
  return b;
}

// The partial solvers whose share must fall level by level.
constexpr Solver GRADED_SOLVERS[] = {SOLVER_LOOKS, SOLVER_HINGES,
                                     SOLVER_NEIGHBOURS};

}  // namespace

std::string check_test_wise(const std::vector<BankType>& types,
                            const ShapesData& shapes,
                            std::vector<std::string>* failures, bool pooled) {
  const std::vector<std::string>& names = candidate_pick_names();
  // A name's index also indexes what candidate_picks returns, so both lists must keep the same
  // order and length.
  const size_t pick_count = names.size();
  std::string table =
      "Test-wise picks and partial solvers: per solid and level, the "
      "candidate-only pick (of " +
      std::to_string(pick_count) +
      ") right most often and its share, and how often each partial solver "
      "is right (guessing among the candidates it cannot rule out); "
      "settled: the questions whose first frame rules out both wrong "
      "candidates.\n\n"
      "| solid | level | best candidate-only pick | its share | face looks | "
      "hinged pairs | neighbouring pairs | first frame | settled by first "
      "frame | colour counts |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  // These cover all the given types whatever `pooled` says; that flag only changes the wording, so
  // a limit per type needs a call per type.
  std::vector<std::vector<double>> level_sums(
      LEVEL_COUNT, std::vector<double>(pick_count, 0));
  int level_questions[LEVEL_COUNT] = {};
  std::string solid_lines;
  for (size_t i = 0; i < types.size(); ++i) {
    const BankType& t = types[i];
    // Must come before the analysis is dereferenced.
    if (!t.usable) continue;
    const TypeAnalysis& a = *t.analysis;
    const FaceFrames frames = face_frames(a);
    const int type = bank_solid(types, i);
    const std::string file = bank_file(types, i);
    const auto* asked = bank_questions(types, i, shapes);
    const std::string solid = SOLID_RECORDS[type].key;
    std::vector<double> solid_sums(pick_count, 0);
    int solid_questions = 0;
    double solver[LEVEL_COUNT][SOLVER_COUNT] = {};
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      std::vector<double> sums(pick_count, 0);
      int questions = 0, settled = 0;
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const uint8_t* k = asked[level][q];
        // A question naming a colouring the type lacks is left out before any lookup, and out of
        // the count too, so shares are over the scored questions only.
        if (std::max({k[0], k[1], k[2]}) >= t.colourings.size()) continue;
        ++questions;
        const std::array<Colouring, 3> c{t.colourings[k[0]], t.colourings[k[1]],
                                         t.colourings[k[2]]};
        const std::vector<Pick> picks = candidate_picks(a, frames, c);
        for (size_t p = 0; p < pick_count; ++p) sums[p] += picks[p][0];
        const Told w1 = solvers_telling(a, c[0], c[1]);
        const Told w2 = solvers_telling(a, c[0], c[2]);
        for (int s = 0; s < SOLVER_COUNT; ++s)
          solver[level][s] += solver_share(w1[s], w2[s]);
        // Adds 1 only when the first frame tells the right candidate from both others; telling one
        // apart is not enough.
        settled += w1[SOLVER_FIRST_FRAME] && w2[SOLVER_FIRST_FRAME];
      }
      // At least 1, so a level without scored questions shows shares of 0 instead of dividing 0 by
      // 0.
      const double n = std::max(questions, 1);
      for (size_t p = 0; p < pick_count; ++p) {
        level_sums[level][p] += sums[p];
        solid_sums[p] += sums[p];
      }
      level_questions[level] += questions;
      solid_questions += questions;
      // Turns sums into shares in place. The comparison with the level before relies on that level
      // having been divided in its own pass.
      for (double& s : solver[level]) s /= n;
      const Best b = best_of(sums);
      table += "| " + solid + " | " + LEVELS[level].name + " | " +
               names[b.pick] + " | " + percent(b.sum / n) + " | " +
               percent(solver[level][SOLVER_LOOKS]) + " | " +
               percent(solver[level][SOLVER_HINGES]) + " | " +
               percent(solver[level][SOLVER_NEIGHBOURS]) + " | " +
               percent(solver[level][SOLVER_FIRST_FRAME]) + " | " +
               percent(settled / n) + " | " +
               percent(solver[level][SOLVER_COLOURS]) + " |\n";
      const std::string where = file + ": " + solid + ": level " +
                                std::to_string(level) + " (" +
                                LEVELS[level].name + ")";
      // Tested on the hardest level only. Exactly half is allowed: of 10 questions 5 pass and 6
      // fail.
      if (level == LEVEL_COUNT - 1 &&
          settled > MAX_FIRST_FRAME_SETTLED * questions + 1e-9)
        failures->push_back(where +
                            ": the first frame alone rules out both "
                            "wrong candidates in " +
                            std::to_string(settled) + " of " +
                            std::to_string(questions) + " questions");
      // An equal share fails as well: 0.60 after 0.60 is reported, 0.59 is not. Only adjacent
      // levels are compared.
      if (level > 0)
        for (Solver s : GRADED_SOLVERS)
          if (!(solver[level][s] < solver[level - 1][s] - 1e-9))
            failures->push_back(where + ": the partial solver by " +
                                SOLVER_NAMES[s] + " is right in " +
                                percent(solver[level][s]) +
                                ", not less than the level before's " +
                                percent(solver[level - 1][s]));
    }
    // Chosen from the sums over all levels, so it need not be the best pick of any single level.
    const Best b = best_of(solid_sums);
    const double n = std::max(solid_questions, 1);
    solid_lines += "| " + solid + " | " + names[b.pick] + " | " +
                   percent(b.sum / n) + " |\n";
    if (b.sum > MAX_PICK_SHARE_SOLID * solid_questions + 1e-9)
      failures->push_back(file + ": " + solid + ": the candidate-only pick \"" +
                          names[b.pick] + "\" is right in " +
                          percent(b.sum / n) + " of its questions, more than " +
                          percent(MAX_PICK_SHARE_SOLID));
  }
  // The solids' rows were collected apart because the first table was still growing in the loop.
  table +=
      "\nOver each solid's questions, the candidate-only pick right most "
      "often:\n\n| solid | pick | share |\n|---|---|---|\n" +
      solid_lines +
      (pooled ? "\nOver each level of all five solids:"
              : "\nOver each level of its questions:") +
      "\n\n| level | pick | share |\n|---|---|---|\n";
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    const Best b = best_of(level_sums[level]);
    const double n = std::max(level_questions[level], 1);
    table += std::string("| ") + LEVELS[level].name + " | " + names[b.pick] +
             " | " + percent(b.sum / n) + " |\n";
    // Without scored questions both sides are 0 and the margin prevents a failure, so an empty
    // list never gets as far as naming its first file.
    if (b.sum > MAX_PICK_SHARE_LEVEL * level_questions[level] + 1e-9)
      failures->push_back(
          bank_file(types, 0) + ": level " + std::to_string(level) + " (" +
          LEVELS[level].name + "): the candidate-only pick \"" + names[b.pick] +
          "\" is right in " + percent(b.sum / n) +
          (pooled ? " of the five solids' questions" : " of its questions") +
          ", more than " + percent(MAX_PICK_SHARE_LEVEL));
  }
  return table;
}

}  // namespace arkenta::datagen
