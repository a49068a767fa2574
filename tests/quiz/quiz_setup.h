// What start-up leaves behind for the quiz, for tests that call run_quiz
// directly, and small readers of the pages the quiz shows.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shell/program_entry.h"
#include "support/data_files.h"

namespace arkenta::quiz_test {

// The first seed from 1 up whose first draw gives this row of
// CANDIDATE_ORDERS.
inline uint32_t seed_for_order(int row) {
  for (uint32_t seed = 1;; ++seed) {
    seed_random(seed);
    if (random_integer() % 6 == row) return seed;
  }
}

// The program's own start-up in the run folder, up to the main loop, with
// the question order seeded from `seed`. A ScriptedHost is installed; a
// start-up left over from an earlier test is shut down first.
inline void start_up_for_quiz(uint32_t seed) {
  enter_run_folder();
  if (matrix_stack != nullptr) shut_down();
  if (start_up(StartUpOptions{})) {
    throw std::runtime_error("start-up failed in " +
                             std::string(ARKENTA_RUN_DIR));
  }
  seed_random(seed);
}

inline uint8_t pixel(const uint8_t* page, int x, int y) {
  return page[y * SCREEN_WIDTH + x];
}

// The rows of the candidate panel that show the highlight bar: both edge
// columns of the panel light grey. {-1, -1} when there is none.
inline std::pair<int, int> bar_rows(const uint8_t* page) {
  int top = -1;
  int bottom = -1;
  for (int y = 18; y < SCREEN_HEIGHT; ++y) {
    if (pixel(page, 500, y) == 7 && pixel(page, 639, y) == 7) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return {top, bottom};
}

inline std::pair<int, int> expected_bar_rows(int slot) {
  return {110 * slot + 20, 105 * slot + 134};
}

// A message box as it was seen on the screen.
struct SeenBox {
  int16_t left = 0;
  int16_t right = 0;
  std::vector<uint8_t> rows;  // rows 160-180 of the page on view
};

inline SeenBox see_box(const uint8_t* shown) {
  SeenBox box;
  box.left = message_box_left;
  box.right = message_box_right;
  box.rows.assign(shown + 160 * SCREEN_WIDTH, shown + 181 * SCREEN_WIDTH);
  return box;
}

// The white pixels of a text line drawn at byte column `column` and row 163,
// read from rows 160-180.
inline std::vector<bool> text_mask(const uint8_t* rows, int column,
                                   int length) {
  std::vector<bool> mask;
  for (int y = 3; y < 3 + 14; ++y) {
    for (int x = 8 * column; x < 8 * (column + length); ++x) {
      mask.push_back(rows[y * SCREEN_WIDTH + x] == 15);
    }
  }
  return mask;
}

// Which of the quiz's messages the box shows, by drawing each on page 1 and
// comparing the text pixels. Call only once the quiz has returned.
inline std::string message_in(const SeenBox& box) {
  static const char* const TEXTS[] = {
      "Loading ...",
      "Correct!",
      "No.  Watch and try again.",
      "Sorry. The top one is correct. Watch.",
      "Sorry. The middle one is correct. Watch.",
      "Sorry. The bottom one is correct. Watch.",
  };
  for (const char* text : TEXTS) {
    const int length = static_cast<int>(std::strlen(text));
    if (box.right - box.left != length + 4) continue;
    select_pages(1, 1);
    set_colour(8);
    fill_rectangle(0, MESSAGE_BOX_TOP, LAST_COLUMN, MESSAGE_BOX_BOTTOM);
    draw_text(text, static_cast<int16_t>(box.left + 2), 163, 15);
    const uint8_t* reference = page_pixels(1) + 160 * SCREEN_WIDTH;
    if (text_mask(reference, box.left + 2, length) ==
        text_mask(box.rows.data(), box.left + 2, length)) {
      return text;
    }
  }
  return "(no message of the quiz)";
}

}  // namespace arkenta::quiz_test
