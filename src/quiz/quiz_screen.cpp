#include "quiz/quiz_screen.h"

#include <cstring>

#include "display/clock.h"
#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"

namespace arkenta {

// The area each flip clears on the page about to be drawn: the net on the
// left in the background colour, the candidates on the right in dark grey.
// The menu bar rows and the divider column are never touched.
const FlipArea FLIP_AREAS[2] = {
    {0, NET_VIEW.left, NET_VIEW.top, NET_VIEW.right, NET_VIEW.bottom},
    {8, CANDIDATE_PANEL.left, CANDIDATE_PANEL.top, CANDIDATE_PANEL.right,
     CANDIDATE_PANEL.bottom},
};

namespace {
constexpr int16_t BOX_HEIGHT = MESSAGE_BOX_BOTTOM - MESSAGE_BOX_TOP;
constexpr int16_t TEXT_OFFSET = MESSAGE_TEXT_ROW - MESSAGE_BOX_TOP;
}  // namespace

int16_t quiz_draw_page = 0;
int16_t message_box_left = 0;
int16_t message_box_right = 0;
int16_t message_box_top = MESSAGE_BOX_TOP;

void show_message(const char* text) { show_message_at(text, MESSAGE_BOX_TOP); }

void show_message_at(const char* text, int16_t top) {
  if (text[0] == '\0') {
    // Puts back what the last box covered.
    restore_rectangle(message_box_left, message_box_right, message_box_top,
                      static_cast<int16_t>(message_box_top + BOX_HEIGHT));
    return;
  }
  const int16_t length = static_cast<int16_t>(std::strlen(text));
  // Centred on byte column 32; an odd length leans half a column left.
  const int16_t half = static_cast<int16_t>((length + 1) / 2);
  message_box_left = static_cast<int16_t>(30 - half);
  message_box_right = static_cast<int16_t>(34 + length - half);
  message_box_top = top;
  const int16_t bottom = static_cast<int16_t>(top + BOX_HEIGHT);
  const int16_t left = message_box_left;
  const int16_t right = message_box_right;

  save_rectangle(left, right, top, bottom);
  // Two outlines, the second one pixel lower and further right, give the box
  // a double border on its right and bottom sides.
  set_colour(1);
  draw_rectangle(static_cast<int16_t>(8 * left), top,
                 static_cast<int16_t>(8 * right - 2), bottom - 1);
  draw_rectangle(static_cast<int16_t>(8 * left + 1), top + 1,
                 static_cast<int16_t>(8 * right - 1), bottom);
  set_colour(8);
  fill_rectangle(static_cast<int16_t>(8 * left + 1), top + 1,
                 static_cast<int16_t>(8 * right - 3), bottom - 2);
  draw_text(text, static_cast<int16_t>(left + 2),
            static_cast<int16_t>(top + TEXT_OFFSET), 15);
}

void flip_pages(int16_t mode) {
  show_page(quiz_draw_page);
  quiz_draw_page = static_cast<int16_t>(1 - quiz_draw_page);
  select_pages(quiz_draw_page, quiz_draw_page);
  if (mode != FLIP_NET_AREA && mode != FLIP_SOLID_AREA) {
    // Drawing now goes to the page in view, so a message box shows at once.
    show_page(quiz_draw_page);
    return;
  }
  const FlipArea& area = FLIP_AREAS[mode];
  set_colour(area.colour);
  // The hidden page is cleared only once the frame just shown is on screen.
  wait_vertical_retrace();
  fill_rectangle(area.left, area.top, area.right, area.bottom);
}

void pause_seconds(float seconds) {
  // Single precision, as the pause was always computed.
  const int32_t ticks =
      static_cast<int32_t>(seconds * static_cast<float>(TICKS_PER_SECOND));
  const uint32_t start = clock_ticks();
  uint32_t now = start;
  // The signed difference survives the clock wrapping around.
  while (static_cast<int32_t>(now - start) < ticks) now = clock_ticks();
}

void reset_quiz_screen() {
  quiz_draw_page = 0;
  message_box_left = 0;
  message_box_right = 0;
  message_box_top = MESSAGE_BOX_TOP;
}

}  // namespace arkenta
