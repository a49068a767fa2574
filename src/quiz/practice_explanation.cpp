#include "quiz/practice_explanation.h"

#include <algorithm>
#include <cstring>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"

namespace arkenta {

namespace {

constexpr uint16_t CHAR_SPACE = ' ';
// Over the net's top left corner while the fold-up stands still.
constexpr const char* PAUSED_TEXT = "Paused";
constexpr int16_t PAUSED_ROW = NET_VIEW.top + 4;
constexpr uint8_t MARK_COLOUR = 15;    // white
constexpr uint8_t OUTLINE_COLOUR = 1;  // as every face is outlined
constexpr int16_t BOX_ROWS = MESSAGE_BOX_BOTTOM - MESSAGE_BOX_TOP;
constexpr int16_t LINE_ROWS = 14;  // one more line of text
// The reason's solids are seen a little from above and aside, so that the
// faces around the marked one show too.
constexpr double NEIGHBOUR_TILT = -30;
constexpr double NEIGHBOUR_SPIN = 25;

// The box of the reason, as the message box: centred on byte column 32,
// two columns between its double border and the longest line.
BoxCells reason_box;

void show_reason_box(const WrongAnswerReason& reason, int16_t top) {
  int16_t length = 0;
  for (int i = 0; i < reason.line_count; ++i)
    length =
        std::max(length, static_cast<int16_t>(std::strlen(reason.lines[i])));
  reason_box = message_box_of(length, top, reason_box_rows(reason.line_count));
  const BoxCells& b = reason_box;
  message_box_left = b.left;
  message_box_right = b.right;
  message_box_top = b.top;
  draw_framed_box(b);
  for (int i = 0; i < reason.line_count; ++i)
    draw_text(reason.lines[i], static_cast<int16_t>(b.left + 2),
              static_cast<int16_t>(b.top + MESSAGE_TEXT_ROW - MESSAGE_BOX_TOP +
                                   LINE_ROWS * i),
              15);
}

void remove_reason_box() { remove_framed_box(reason_box); }

// The flat net drawn again on the page in view, with "Paused" in a corner of
// the net clear of the box while the reason is held, and the box over it.
void redraw_reason_net(int16_t type, int16_t colouring,
                       const WrongAnswerReason& reason, bool paused) {
  const int16_t box_top = reason_box.top;
  remove_reason_box();
  const FlipArea& area = FLIP_AREAS[FLIP_NET_AREA];
  set_colour(area.colour);
  fill_rectangle(area.left, area.top, area.right, area.bottom);
  load_identity();
  set_view(NET_VIEW, VIEW_NET);
  draw_net(type, colouring, 0);
  if (paused) {
    const bool box_high = box_top < PAUSED_ROW + LINE_ROWS + 2;
    draw_text(PAUSED_TEXT, 1,
              box_high ? static_cast<int16_t>(NET_VIEW.bottom - LINE_ROWS - 4)
                       : PAUSED_ROW,
              MARK_COLOUR);
  }
  show_reason_box(reason, box_top);
}

// The animation's matrix at the start of a frame: the turns of the frames
// before it, from the identity.
void turn_to_frame(int frame) {
  load_identity();
  for (int i = 0; i < frame; ++i) animation_turns(i, rotate_about_axis);
}

void draw_mark(int16_t type, int16_t stage, int16_t face_record,
               uint8_t colour) {
  ScreenPoint corners[8];
  const int16_t count = project_face_corners(type, stage, face_record, corners);
  set_colour(colour);
  draw_polygon(count, corners);
}

}  // namespace

uint16_t reason_closing_code = 0;
bool reason_closing_extended = false;

void play_controlled_animation(int16_t type, int16_t colouring) {
  // The page in view keeps the flat net; the other one is cleared for the
  // first frame.
  flip_pages(FLIP_NET_AREA);
  int frame = 0;
  bool paused = false;
  while (frame < ANIMATION_FRAMES) {
    draw_net(type, colouring, fold_stage_of_frame(frame));
    if (paused) draw_text(PAUSED_TEXT, 1, PAUSED_ROW, MARK_COLOUR);
    flip_pages(FLIP_NET_AREA);  // the frame comes into view
    uint16_t code = 0;
    int extended = -1;  // no key
    if (paused || key_ready()) extended = read_key(&code);
    // A key held down since the answer ends nothing: only a fresh press
    // does. Held arrows step on, as a held key would.
    if (extended == 0 && last_key_repeated()) extended = -1;
    if (extended == 0 && (code == CHAR_ESCAPE || code == CHAR_ENTER)) return;
    if (extended == 0 && code == CHAR_SPACE) {
      paused = !paused;
      continue;
    }
    if (!paused) {
      animation_turns(frame, rotate_about_axis);
      ++frame;
    } else if (extended == 1 && code == SCAN_LEFT && frame > 0) {
      turn_to_frame(--frame);
    } else if (extended == 1 && code == SCAN_RIGHT &&
               frame + 1 < ANIMATION_FRAMES) {
      animation_turns(frame, rotate_about_axis);
      ++frame;
    }
  }
}

int16_t reason_box_rows(int16_t line_count) {
  return static_cast<int16_t>(BOX_ROWS + LINE_ROWS * (line_count - 1));
}

int16_t reason_box_top(int16_t face_top, int16_t face_bottom,
                       int16_t line_count) {
  const int16_t rows = reason_box_rows(line_count);
  const int16_t tops[] = {MESSAGE_BOX_TOP,
                          static_cast<int16_t>(NET_VIEW.top + 6),
                          static_cast<int16_t>(NET_VIEW.bottom - rows - 3)};
  for (int16_t top : tops)
    if (face_bottom < top - 1 || face_top > top + rows + 1) return top;
  return tops[0];
}

void turn_to_show_reason(const WrongAnswerReason& reason) {
  load_identity();
  rotate_about_axis(NEIGHBOUR_TILT, AXIS_X);
  rotate_about_axis(NEIGHBOUR_SPIN, AXIS_Y);
  rotate_about_axis(reason.tilt, AXIS_X);
  rotate_about_axis(reason.spin, AXIS_Y);
}

int16_t slot_of_colouring(const uint8_t colourings[3], uint8_t colouring) {
  for (int16_t slot = 0; slot < 3; ++slot)
    if (colourings[slot] == colouring) return slot;
  return 0;
}

bool show_wrong_answer_reason(int16_t type, uint8_t right_colouring,
                              const uint8_t colourings[3], int16_t chosen_slot,
                              WrongAnswerReason* reason) {
  if (!explain_wrong_answer(type, right_colouring, colourings[chosen_slot],
                            reason))
    return false;
  const int16_t right_slot = slot_of_colouring(colourings, right_colouring);
  // The flat net; the chosen solid and the right one turned alike, the
  // right one first by the turn that brings the net's face to the place
  // the words speak of; the third slot empty.
  set_view(NET_VIEW, VIEW_NET);
  load_identity();
  draw_flat_net_on_both_pages(type, right_colouring);
  draw_on_both_pages(FLIP_SOLID_AREA, [&] {
    turn_to_show_reason(*reason);
    draw_candidate(type, colourings[chosen_slot], chosen_slot);
    apply_turn(reason->turn.matrix);
    draw_candidate(type, right_colouring, right_slot);
  });
  flip_pages(FLIP_SHOW_ONLY);  // drawing goes to the page in view

  // Where the net face lies, for the box to keep clear of it.
  load_identity();
  set_view(NET_VIEW, VIEW_NET);
  ScreenPoint net_corners[8];
  const int16_t count =
      project_face_corners(type, 0, reason->net_face, net_corners);
  int16_t top = net_corners[0].y, bottom = net_corners[0].y;
  for (int k = 1; k < count; ++k) {
    top = std::min(top, net_corners[k].y);
    bottom = std::max(bottom, net_corners[k].y);
  }
  show_reason_box(*reason, reason_box_top(top, bottom, reason->line_count));

  // Space holds the reason, its marks white, and lets it go again; any
  // other fresh key goes on.
  bool paused = false;
  for (int frame = 0;; ++frame) {
    const uint8_t colour = paused || (frame / BLINK_FRAMES) % 2 == 0
                               ? MARK_COLOUR
                               : OUTLINE_COLOUR;
    load_identity();
    set_view(NET_VIEW, VIEW_NET);
    draw_mark(type, 0, reason->net_face, colour);
    turn_to_show_reason(*reason);
    set_view(slot_view(chosen_slot), VIEW_SOLID);
    draw_mark(type, FOLD_STAGE_COUNT - 1, reason->candidate_face, colour);
    apply_turn(reason->turn.matrix);
    set_view(slot_view(right_slot), VIEW_SOLID);
    draw_mark(type, FOLD_STAGE_COUNT - 1, reason->net_face, colour);
    wait_vertical_retrace();
    if (!key_ready()) continue;
    uint16_t code = 0;
    const bool extended = read_key(&code) == 1;
    // Only a fresh press counts: a key held since the answer repeats.
    if (last_key_repeated()) continue;
    if (!extended && code == CHAR_SPACE) {
      paused = !paused;
      frame = 0;
      redraw_reason_net(type, right_colouring, *reason, paused);
      continue;
    }
    reason_closing_code = code;
    reason_closing_extended = extended;
    break;
  }
  remove_reason_box();
  set_view(NET_VIEW, VIEW_NET);
  return true;
}

}  // namespace arkenta
