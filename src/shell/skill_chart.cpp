#include "shell/skill_chart.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "display/display_model.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

// The panel's text column (16 characters to the screen's edge), and each
// chart's place: its label's row, then its frame.
constexpr int16_t CHART_COLUMN = SKILL_CHART_AREA.left / 8 + 1;
constexpr int16_t CHART_LEFT = SKILL_CHART_AREA.left;
constexpr int16_t CHART_RIGHT = SKILL_CHART_AREA.right - 4;
constexpr int16_t TITLE_ROW = SKILL_CHART_AREA.top;
constexpr int16_t FIRST_CHART_ROW = TITLE_ROW + 20;
// The panels share the area below the title, a gap between each two: with
// more solids each frame is lower (60 rows a panel for five solids, 50 for
// six).
constexpr int16_t LABEL_HEIGHT = 14;
constexpr int16_t PANEL_GAP = 6;
constexpr int16_t CHART_PITCH = static_cast<int16_t>(
    (SKILL_CHART_AREA.bottom + 1 - FIRST_CHART_ROW + PANEL_GAP) /
    OBJECT_TYPE_COUNT);
constexpr int16_t FRAME_HEIGHT = CHART_PITCH - LABEL_HEIGHT - PANEL_GAP;
static_assert(FRAME_HEIGHT >= 24, "too many solids for one column of charts");
static_assert(FIRST_CHART_ROW + CHART_PITCH * (OBJECT_TYPE_COUNT - 1) +
                  LABEL_HEIGHT + FRAME_HEIGHT - 1 <=
              SKILL_CHART_AREA.bottom);
// A bright colour a solid, in the order of the records.
constexpr int16_t LINE_COLOURS[] = {10, 11, 12, 13, 14, 9};
static_assert(std::size(LINE_COLOURS) >= OBJECT_TYPE_COUNT);

int16_t skill_y(double skill, int16_t top, int16_t bottom) {
  const double share =
      (std::clamp(skill, CHART_LOWEST_SKILL, CHART_HIGHEST_SKILL) -
       CHART_LOWEST_SKILL) /
      (CHART_HIGHEST_SKILL - CHART_LOWEST_SKILL);
  return static_cast<int16_t>(bottom - 1 - share * (bottom - top - 2) + 0.5);
}

}  // namespace

void draw_skill_chart(const std::vector<SkillPoint>& history) {
  if (history.empty()) return;
  // TRANSLATORS: the title over Scores' small charts, at most 16
  // characters.
  const std::string title = pc_text_of_utf8(text("Skill by solid"));
  draw_text(title.c_str(), CHART_COLUMN, TITLE_ROW, 15);
  const size_t n = history.size();
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    const int16_t row = static_cast<int16_t>(FIRST_CHART_ROW + CHART_PITCH * t);
    const int16_t top = static_cast<int16_t>(row + LABEL_HEIGHT);
    const int16_t bottom = static_cast<int16_t>(top + FRAME_HEIGHT - 1);
    // The name in the colour of its line.
    const std::string name = pc_text_of_utf8(solid_title(t));
    draw_text(name.c_str(), CHART_COLUMN, row, LINE_COLOURS[t]);
    set_colour(0);
    fill_rectangle(CHART_LEFT, top, CHART_RIGHT, bottom);
    set_colour(7);
    draw_rectangle(CHART_LEFT, top, CHART_RIGHT, bottom);
    // Where a new player starts.
    const int16_t middle = skill_y(0, top, bottom);
    set_colour(8);
    for (int16_t x = CHART_LEFT + 2; x < CHART_RIGHT; x += 4)
      fill_rectangle(x, middle, x, middle);
    set_colour(LINE_COLOURS[t]);
    const int16_t width = CHART_RIGHT - CHART_LEFT - 2;
    int16_t last_x = 0, last_y = 0;
    for (size_t i = 0; i < n; ++i) {
      const int16_t x = static_cast<int16_t>(
          CHART_LEFT + 1 +
          (n == 1 ? width / 2 : static_cast<int>(i * (width - 1) / (n - 1))));
      const int16_t y = skill_y(history[i].skill[t], top, bottom);
      if (i == 0)
        fill_rectangle(x, y, x, y);
      else
        draw_line(last_x, last_y, x, y);
      last_x = x;
      last_y = y;
    }
  }
}

}  // namespace arkenta
