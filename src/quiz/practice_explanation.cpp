#include "quiz/practice_explanation.h"

#include <string>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/face_mark.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

constexpr uint16_t CHAR_SPACE = ' ';
// Over the net's top left corner while the fold-up stands still; beside the
// net while a reason is held.
// TRANSLATORS: shown while Space holds the fold-up or a reason: a word or
// two.
constexpr const char* PAUSED_TEXT = text_marker("Paused");
constexpr int16_t PAUSED_ROW = NET_VIEW.top + 4;
constexpr uint8_t PAUSED_COLOUR = 15;  // white
// The reason's solids are seen a little from above and aside, so that the
// faces around the marked one show too.
constexpr double NEIGHBOUR_TILT = -30;
constexpr double NEIGHBOUR_SPIN = 25;

// The words of the reason, placed clear of the net on the page drawn on.
void show_reason_box(const WrongAnswerReason& reason) {
  std::string lines;
  for (int i = 0; i < reason.line_count; ++i) {
    if (i > 0) lines += '\n';
    lines += pc_text_of_utf8(reason.lines[i]);
  }
  reason_box = place_clear_box(lines.c_str());
  show_clear_box(reason_box);
}

// A solid stays inside its slot's view however it is turned (the data
// files' check proves it), and its caption in the rows below that view,
// above the next one's.
constexpr bool labels_clear_of_the_slots() {
  for (int slot = 0; slot < CANDIDATE_SLOTS; ++slot) {
    const int below =
        slot + 1 < CANDIDATE_SLOTS ? slot_view(slot + 1).top : LAST_ROW + 1;
    if (slot_label_row(slot) <= slot_view(slot).bottom ||
        slot_label_row(slot) + TEXT_LINE_ROWS > below)
      return false;
  }
  return true;
}
static_assert(labels_clear_of_the_slots());

// The caption under a slot's solid, centred in the panel.
void draw_slot_label(const char* english, int16_t slot) {
  std::string label = pc_text_of_utf8(text(english));
  if (label.size() > static_cast<size_t>(SLOT_LABEL_COLUMNS))
    label.resize(SLOT_LABEL_COLUMNS);
  const int16_t column = static_cast<int16_t>(
      SLOT_LABEL_FIRST_COLUMN +
      (SLOT_LABEL_COLUMNS - static_cast<int16_t>(label.size())) / 2);
  draw_text(label.c_str(), column, slot_label_row(slot), 15);
}

// The flat net drawn again on the page in view, the box over it, and with
// the reason held "Paused" where neither the net nor the box is.
void redraw_reason_net(int16_t type, int16_t colouring, bool paused) {
  remove_clear_box(reason_box);
  const FlipArea& area = FLIP_AREAS[FLIP_NET_AREA];
  set_colour(area.colour);
  fill_rectangle(area.left, area.top, area.right, area.bottom);
  load_identity();
  set_view(NET_VIEW, VIEW_NET);
  draw_net(type, colouring, 0);
  show_clear_box(reason_box);
  if (paused) {
    const ClearBox place =
        place_clear_box(pc_text_of_utf8(text(PAUSED_TEXT)).c_str(), false);
    for (int i = 0; i < place.line_count; ++i)
      draw_text(place.lines[i], static_cast<int16_t>(place.left + 1),
                static_cast<int16_t>(place.top + 1 + TEXT_LINE_ROWS * i),
                PAUSED_COLOUR);
  }
}

// The animation's matrix at the start of a frame: the turns of the frames
// before it, from the identity.
void turn_to_frame(int frame) {
  load_identity();
  for (int i = 0; i < frame; ++i) animation_turns(i, rotate_about_axis);
}

void draw_mark(int16_t type, int16_t stage, int16_t face_record, int phase) {
  ScreenPoint corners[8];
  const int16_t count = project_face_corners(type, stage, face_record, corners);
  draw_face_mark(count, corners, phase);
}

}  // namespace

ClearBox reason_box;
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
    if (paused) {
      draw_text(pc_text_of_utf8(text(PAUSED_TEXT)).c_str(), 1, PAUSED_ROW,
                PAUSED_COLOUR);
    }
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
    // TRANSLATORS: under the solid chosen, shown with the reason it is
    // wrong: at most 17 characters.
    draw_slot_label(text_marker("your choice"), chosen_slot);
    // TRANSLATORS: under the right solid, shown with the reason the chosen
    // one is wrong: at most 17 characters.
    draw_slot_label(text_marker("the right one"), right_slot);
  });
  flip_pages(FLIP_SHOW_ONLY);  // drawing goes to the page in view

  // The words where no net face is.
  show_reason_box(*reason);

  // Space holds the reason, its marks as in the first blink, and lets it
  // go again; any other fresh key goes on.
  bool paused = false;
  for (int frame = 0;; ++frame) {
    const int phase = paused ? 0 : (frame / BLINK_FRAMES) % 2;
    load_identity();
    set_view(NET_VIEW, VIEW_NET);
    draw_mark(type, 0, reason->net_face, phase);
    turn_to_show_reason(*reason);
    set_view(slot_view(chosen_slot), VIEW_SOLID);
    draw_mark(type, FOLD_STAGE_COUNT - 1, reason->candidate_face, phase);
    apply_turn(reason->turn.matrix);
    set_view(slot_view(right_slot), VIEW_SOLID);
    draw_mark(type, FOLD_STAGE_COUNT - 1, reason->net_face, phase);
    wait_vertical_retrace();
    if (!key_ready()) continue;
    uint16_t code = 0;
    const bool extended = read_key(&code) == 1;
    // Only a fresh press counts: a key held since the answer repeats.
    if (last_key_repeated()) continue;
    if (!extended && code == CHAR_SPACE) {
      paused = !paused;
      frame = 0;
      redraw_reason_net(type, right_colouring, paused);
      continue;
    }
    reason_closing_code = code;
    reason_closing_extended = extended;
    break;
  }
  remove_clear_box(reason_box);
  set_view(NET_VIEW, VIEW_NET);
  return true;
}

}  // namespace arkenta
