// Scores' chart of the player's skill: one small chart per solid, stacked in
// the candidate panel, each the skill after each of the player's first
// answers, oldest at the left, over the same answers for every solid.
#pragma once

#include <vector>

#include "display/screen_layout.h"
#include "quiz/suited_questions.h"

namespace arkenta {

// Where the charts and their title lie, in the candidate panel.
constexpr ScreenRect SKILL_CHART_AREA = {CANDIDATE_PANEL.left + 4, 24,
                                         CANDIDATE_PANEL.right, 337};

// The skill a chart's bottom and top stand for (logits); a new player
// starts at 0, the dotted middle line.
constexpr double CHART_LOWEST_SKILL = -3;
constexpr double CHART_HIGHEST_SKILL = 3;

// Draws on the draw page; nothing when the history is empty.
void draw_skill_chart(const std::vector<SkillPoint>& history);

}  // namespace arkenta
