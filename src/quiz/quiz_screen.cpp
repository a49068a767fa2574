#include "quiz/quiz_screen.h"

#include <cstring>

#include "display/clock.h"
#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "geometry/renderer.h"

namespace arkenta {

// The area each flip clears on the page about to be drawn: the net on the
// left in the background colour, the candidates on the right in dark grey.
// The menu bar rows and the divider column are never touched.
const FlipArea FLIP_AREAS[2] = {
    {0, NET_VIEW.left, NET_VIEW.top, NET_VIEW.right, NET_VIEW.bottom},
    {8, CANDIDATE_PANEL.left, CANDIDATE_PANEL.top, CANDIDATE_PANEL.right,
     CANDIDATE_PANEL.bottom},
};

int16_t quiz_draw_page = 0;
int16_t message_box_left = 0;
int16_t message_box_right = 0;
int16_t message_box_top = MESSAGE_BOX_TOP;

void frame_box(const BoxCells& box) {
  const int16_t left = static_cast<int16_t>(8 * box.left);
  const int16_t right = static_cast<int16_t>(8 * box.right);
  set_colour(1);
  draw_rectangle(left, box.top, static_cast<int16_t>(right - 2),
                 static_cast<int16_t>(box.bottom - 1));
  draw_rectangle(static_cast<int16_t>(left + 1),
                 static_cast<int16_t>(box.top + 1),
                 static_cast<int16_t>(right - 1), box.bottom);
  set_colour(8);
  fill_rectangle(
      static_cast<int16_t>(left + 1), static_cast<int16_t>(box.top + 1),
      static_cast<int16_t>(right - 3), static_cast<int16_t>(box.bottom - 2));
}

void draw_framed_box(const BoxCells& box) {
  save_rectangle(box.left, box.right, box.top, box.bottom);
  frame_box(box);
}

void remove_framed_box(const BoxCells& box) {
  restore_rectangle(box.left, box.right, box.top, box.bottom);
}

BoxCells message_box_of(int16_t length, int16_t top, int16_t rows) {
  const int16_t half = static_cast<int16_t>((length + 1) / 2);
  return {static_cast<int16_t>(30 - half),
          static_cast<int16_t>(34 + length - half), top,
          static_cast<int16_t>(top + rows)};
}

void show_message(const char* text) {
  constexpr int16_t rows = MESSAGE_BOX_BOTTOM - MESSAGE_BOX_TOP;
  if (text[0] == '\0') {
    // Puts back what the last box covered.
    remove_framed_box({message_box_left, message_box_right, message_box_top,
                       static_cast<int16_t>(message_box_top + rows)});
    return;
  }
  const BoxCells box = message_box_of(static_cast<int16_t>(std::strlen(text)),
                                      MESSAGE_BOX_TOP, rows);
  message_box_left = box.left;
  message_box_right = box.right;
  message_box_top = box.top;
  draw_framed_box(box);
  draw_text(text, static_cast<int16_t>(box.left + 2), MESSAGE_TEXT_ROW, 15);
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

void draw_flat_net_on_both_pages(int16_t type, int16_t colouring) {
  draw_on_both_pages(FLIP_NET_AREA, [&] { draw_net(type, colouring, 0); });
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
