/*
 * Draws the flat net of each question of one solid on a page, asks place_clear_box where every
 * text that can appear over it would go, and counts what is painted under the place it returns.
 * The net is drawn once per question, before any text is tried, and the boxes are measured against
 * those pixels. A text passes only when the placer reports success and the count is zero.
 */
#include "clear_of_net_check.h"

#include "display/display_model.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/clear_box.h"
#include "quiz/wrong_answer.h"
#include "shapes/data_folder.h"
#include "solids/solid_names.h"

namespace arkenta::datagen {

namespace {

// What practice and the quizzes say over a question, in English, the
// review's with its largest numbers.
constexpr const char* MESSAGES[] = {
    "Loading ...",
    "Correct!",
    "No.  Watch and try again.",
    "That one was wrong. Choose another.",
    "Sorry. The top one is correct. Watch.",
    "Sorry. The middle one is correct. Watch.",
    "Sorry. The bottom one is correct. Watch.",
    "Missed 10 of 10: yours has the bar.",
};

// Pixels of the net under the box and the cells it saves.
int net_pixels_under(const ClearBox& box) {
  // The box runs over whole cells of 8 pixels across but single pixels down, both ends included:
  // left 2 and right 4 cover x from 16 to 39.
  const uint8_t* page = page_pixels(draw_page);
  int painted = 0;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = 8 * box.left; x < 8 * (box.right + 1); ++x)
      if (x <= NET_VIEW.right && y >= NET_VIEW.top && y <= NET_VIEW.bottom)
        painted += page[y * SCREEN_WIDTH + x] != 0;
      else
        ++painted;  // outside the net's area: never a place for the box
  return painted;
}

}  // namespace

std::string check_boxes_clear_of_net(int type, const ShapesData& shapes,
                                     std::vector<std::string>* failures) {
  const std::string name = SOLIDS[type].name;
  const int16_t t = static_cast<int16_t>(type);
  const int16_t page = draw_page;
  select_pages(0, 0);
  int reasons = 0, messages = 0, failed = 0;
  for (int level = 0; level < LEVEL_COUNT; ++level)
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      // k[0] is the colouring drawn as the net; k[1] and k[2] are the candidates whose reasons are
      // tried.
      const uint8_t* k = shapes.questions[type][level][q];
      if (k[0] >= COLOURINGS_PER_TYPE) continue;  // failed elsewhere
      const std::string where = std::string(SHAPES_FILE_NAME) + ": " + name +
                                ": level " + std::to_string(level) +
                                " question " + std::to_string(q);
      push_matrix();
      // Colour 0 wipes the previous question's net, which would otherwise be counted as painted
      // under this question's boxes.
      set_colour(0);
      fill_rectangle(NET_VIEW);
      set_view(NET_VIEW, VIEW_NET);
      load_identity();
      draw_net(t, k[0], 0);
      pop_matrix();
      std::vector<std::string> boxes;
      for (int j = 1; j < 3; ++j) {
        WrongAnswerReason reason;
        // The range test comes first so that a bad index never reaches explain_wrong_answer; a
        // candidate without a reason adds no box.
        if (k[j] >= COLOURINGS_PER_TYPE ||
            !explain_wrong_answer(t, k[0], k[j], &reason))
          continue;
        std::string lines;
        for (int i = 0; i < reason.line_count; ++i)
          lines += (i > 0 ? "\n" : "") + pc_text_of_utf8(reason.lines[i]);
        boxes.push_back(lines);
        ++reasons;
      }
      for (const char* message : MESSAGES) {
        boxes.push_back(message);
        ++messages;
      }
      for (const std::string& lines : boxes) {
        const ClearBox box = place_clear_box(lines.c_str());
        // The placer's own verdict is not enough: the pixels are counted independently.
        if (box.clear && net_pixels_under(box) == 0) continue;
        ++failed;
        // For a text of one line find gives npos, so substr keeps it whole.
        failures->push_back(where + ": \"" + lines.substr(0, lines.find('\n')) +
                            "\" finds no place clear of the net");
      }
    }
  select_pages(page, page);
  return "  on the net of every question, placed where no net pixel is: " +
         std::to_string(reasons) + " reasons, " + std::to_string(messages) +
         " messages" +
         (failed > 0 ? ", " + std::to_string(failed) + " not" : "") + "\n";
}

}  // namespace arkenta::datagen
