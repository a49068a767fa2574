#include "quiz/practice_explanation.h"

#include <algorithm>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"

namespace arkenta {

namespace {

constexpr uint16_t CHAR_SPACE = ' ';
constexpr uint8_t MARK_COLOUR = 15;    // white
constexpr uint8_t OUTLINE_COLOUR = 1;  // as every face is outlined
constexpr int16_t BOX_ROWS = MESSAGE_BOX_BOTTOM - MESSAGE_BOX_TOP;
// Rows tried for the reason's box, the usual one first.
constexpr int16_t BOX_TOPS[] = {MESSAGE_BOX_TOP, NET_VIEW.top + 6,
                                NET_VIEW.bottom - BOX_ROWS - 3};

// The animation's matrix at the start of a frame: the turns of the frames
// before it, from the identity.
void turn_to_frame(int frame) {
  load_identity();
  for (int i = 0; i < frame; ++i) animation_turns(i, rotate_about_axis);
}

void draw_flat_net_on_both_pages(int16_t type, int16_t colouring) {
  for (int page = 0; page < 2; ++page) {
    flip_pages(FLIP_NET_AREA);
    draw_net(type, colouring, 0);
  }
}

void draw_mark(int16_t type, int16_t stage, int16_t face_record,
               uint8_t colour) {
  ScreenPoint corners[8];
  const int16_t count = project_face_corners(type, stage, face_record, corners);
  set_colour(colour);
  draw_polygon(count, corners);
}

}  // namespace

void play_controlled_animation(int16_t type, int16_t colouring) {
  // The page in view keeps the flat net; the other one is cleared for the
  // first frame.
  flip_pages(FLIP_NET_AREA);
  int frame = 0;
  bool paused = false;
  while (frame < ANIMATION_FRAMES) {
    draw_net(type, colouring, fold_stage_of_frame(frame));
    flip_pages(FLIP_NET_AREA);  // the frame comes into view
    uint16_t code = 0;
    int extended = -1;  // no key
    if (paused || key_ready()) extended = read_key(&code);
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

int16_t reason_box_top(int16_t face_top, int16_t face_bottom) {
  for (int16_t top : BOX_TOPS)
    if (face_bottom < top - 1 || face_top > top + BOX_ROWS + 1) return top;
  return BOX_TOPS[0];
}

bool show_wrong_answer_reason(int16_t type, uint8_t right_colouring,
                              const uint8_t colourings[3], int16_t chosen_slot,
                              WrongAnswerReason* reason) {
  if (!explain_wrong_answer(type, right_colouring, colourings[chosen_slot],
                            reason))
    return false;
  // The flat net, and the candidates turned to show the face.
  set_view(NET_VIEW, VIEW_NET);
  load_identity();
  draw_flat_net_on_both_pages(type, right_colouring);
  rotate_about_axis(reason->tilt, AXIS_X);
  rotate_about_axis(reason->spin, AXIS_Y);
  for (int page = 0; page < 2; ++page) {
    flip_pages(FLIP_SOLID_AREA);
    draw_candidates(type, colourings);
  }
  flip_pages(FLIP_SHOW_ONLY);  // drawing goes to the page in view

  // Where the net face lies, for the box to keep clear of it.
  Matrix4 turned = current_matrix();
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
  show_message_at(reason->message, reason_box_top(top, bottom));

  for (int frame = 0;; ++frame) {
    const uint8_t colour =
        (frame / BLINK_FRAMES) % 2 == 0 ? MARK_COLOUR : OUTLINE_COLOUR;
    load_identity();
    set_view(NET_VIEW, VIEW_NET);
    draw_mark(type, 0, reason->net_face, colour);
    current_matrix() = turned;
    set_view(slot_view(chosen_slot), VIEW_SOLID);
    draw_mark(type, FOLD_STAGE_COUNT - 1, reason->candidate_face, colour);
    wait_vertical_retrace();
    if (key_ready()) {
      uint16_t code = 0;
      read_key(&code);
      break;
    }
  }
  show_message("");
  set_view(NET_VIEW, VIEW_NET);
  return true;
}

}  // namespace arkenta
