// Practice's suited questions: each one picked so that the player's expected
// share of right first answers stays near a target (three in four as now,
// more when easier, fewer when harder), the missed questions that are due
// coming back in between as the Leitner boxes say.
//
// The next question is, in this order:
// 1. a missed question of the solid (box 1) that is due, the one missed
//    longest ago;
// 2. else the question of the solid, at any level, whose chance of a right
//    first answer lies nearest the one wanted now, a question already
//    answered and not yet due counting SEEN_PENALTY farther off. The chance
//    wanted is the target plus the right answers the session is short of
//    the target (or beyond it) spread over the next CATCH_UP_QUESTIONS: a
//    due miss is often harder than the target, and a player the bank's
//    easiest questions do not yet suit gets the easiest. It is kept within
//    WANTED_RANGE.
// A question asked in the last RECENT_QUESTIONS is never asked again while
// another is left, and the one just asked never.
#pragma once

#include <cstdint>
#include <vector>

#include "quiz/practice_decks.h"
#include "quiz/skill_ratings.h"

namespace arkenta {

enum SuitedChoice : int16_t { SUITED_EASIER, SUITED_AS_NOW, SUITED_HARDER };
constexpr int SUITED_CHOICE_COUNT = 3;
constexpr double SUITED_TARGETS[SUITED_CHOICE_COUNT] = {0.85, 0.75, 0.65};
constexpr double SEEN_PENALTY = 0.2;
constexpr double WANTED_RANGE[2] = {0.5, 0.97};
constexpr int RECENT_QUESTIONS = 12;
constexpr double CATCH_UP_QUESTIONS = 10;

struct AskedQuestion {
  int16_t type = -1, level = 0, question = 0;
};

// What one practice session has asked so far.
struct SuitedSession {
  int32_t asked = 0;
  int32_t right = 0;                       // right at the first answer
  AskedQuestion recent[RECENT_QUESTIONS];  // the last first, then older
};

// The next question of the solid `type` for the player, with `boxes` the
// player's Leitner boxes of that solid's three levels.
AskedQuestion pick_suited_question(const SkillModel& model, int32_t player,
                                   const PracticeBoxes boxes[LEVEL_COUNT],
                                   int16_t type, double target,
                                   const SuitedSession& session);
// Adds the question asked and its first answer to the session.
void note_suited_answer(SuitedSession* session, const AskedQuestion& asked,
                        bool right);

// The ratings of everyone the record holds, the number of the player who
// plays now, and that player's skill on each solid after each of their first
// answers, oldest first (for the chart).
struct SkillPoint {
  double skill[OBJECT_TYPE_COUNT];
};
extern SkillModel skill_model;
extern int32_t rated_player;
extern std::vector<SkillPoint> rated_player_history;
// No answer rated yet.
void reset_skill_model(int32_t player);
// Rates the answer, and adds a point to the history when it is the rated
// player's.
void note_rated_answer(const RatedAnswer& answer);

}  // namespace arkenta
