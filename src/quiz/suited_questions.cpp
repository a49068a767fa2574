/*
 * Picks the next practice question and records what came of it. pick_suited_question changes
 * nothing: one pass looks for due misses, and only if there are none does a second weigh the
 * solid's questions by expected chance. After the answer, note_suited_answer updates the session
 * and note_rated_answer the global model, which reset_skill_model must have filled first.
 */
#include "quiz/suited_questions.h"

#include <algorithm>
#include <cmath>

namespace arkenta {

namespace {

bool same(const AskedQuestion& a, int16_t type, int16_t level, int16_t q) {
  return a.type == type && a.level == level && a.question == q;
}

bool recently_asked(const SuitedSession& session, int16_t type, int16_t level,
                    int16_t q) {
  for (const AskedQuestion& a : session.recent)
    if (same(a, type, level, q)) return true;
  return false;
}

}  // namespace

AskedQuestion pick_suited_question(const SkillModel& model, int32_t player,
                                   const PracticeBoxes boxes[LEVEL_COUNT],
                                   int16_t type, double target,
                                   const SuitedSession& session) {
  // In a new session its type is -1, which matches no real question, so nothing is excluded.
  const AskedQuestion& last = session.recent[0];
  // A due miss, missed longest ago (its time is counted in its own level's
  // answers, so levels are compared by how far past due they are).
  AskedQuestion pick;
  double most_overdue = 0;
  for (int16_t l = 0; l < LEVEL_COUNT; ++l)
    for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      if (boxes[l].box[q] != 1 || same(last, type, l, q)) continue;
      const double overdue = practice_overdue(boxes[l], q);
      if (overdue >= 1 && overdue > most_overdue) {
        most_overdue = overdue;
        pick = {type, l, q};
      }
    }
  if (pick.type >= 0) return pick;

  // With target 0.75, 4 asked and 2 right, the session is one short, so 0.75 + 1 / 10 = 0.85 is
  // wanted.
  const double wanted = std::clamp(
      target + (target * session.asked - session.right) / CATCH_UP_QUESTIONS,
      WANTED_RANGE[0], WANTED_RANGE[1]);
  double best = 0;
  bool best_recent = true;
  for (int16_t l = 0; l < LEVEL_COUNT; ++l)
    for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      if (same(last, type, l, q)) continue;
      const bool recent = recently_asked(session, type, l, q);
      const bool waiting =
          boxes[l].box[q] != 0 && practice_overdue(boxes[l], q) < 1;
      const double cost =
          std::fabs(expected_right(model, player, type, l, q) - wanted) +
          (waiting ? SEEN_PENALTY : 0);
      // The first candidate is taken whatever its cost, as no cost is below the initial 0. After
      // that a question not asked recently beats a recent one at any cost; cost decides only
      // between two of the same kind.
      if (pick.type < 0 || (best_recent && !recent) ||
          (recent == best_recent && cost < best)) {
        pick = {type, l, q};
        best = cost;
        best_recent = recent;
      }
    }
  return pick;
}

SkillModel skill_model;
int32_t rated_player = 0;
std::vector<SkillPoint> rated_player_history;

void reset_skill_model(int32_t player) {
  start_skill_model(&skill_model);
  rated_player = player;
  rated_player_history.clear();
}

void note_rated_answer(const RatedAnswer& answer) {
  rate_answer(&skill_model, answer);
  // Other players' answers still count above, since they move the question difficulties.
  if (answer.player != rated_player) return;
  SkillPoint point;
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
    point.skill[t] = solid_skill(skill_model, answer.player, t);
  rated_player_history.push_back(point);
}

void note_suited_answer(SuitedSession* session, const AskedQuestion& asked,
                        bool right) {
  ++session->asked;
  session->right += right;
  // Runs from the oldest end, so each entry is copied before it is overwritten.
  for (int i = RECENT_QUESTIONS - 1; i > 0; --i)
    session->recent[i] = session->recent[i - 1];
  session->recent[0] = asked;
}

}  // namespace arkenta
