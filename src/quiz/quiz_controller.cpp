#include "quiz/quiz_controller.h"

#include <random>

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
#include "shapes/shape_storage.h"

namespace arkenta {

namespace {
std::minstd_rand random_generator;

// Which message names the right solid, by the slot it stands in.
const char* const SORRY_MESSAGES[3] = {
    "Sorry. The top one is correct. Watch.",
    "Sorry. The middle one is correct. Watch.",
    "Sorry. The bottom one is correct. Watch.",
};
}  // namespace

// Which of the question's colourings (0 the right one) each slot shows.
const uint8_t CANDIDATE_ORDERS[6][3] = {
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0},
};

int16_t current_type = 0;
int16_t order_index = 0;
uint8_t candidate_colourings[3] = {0, 0, 0};
int16_t selected_slot = 1;
bool answered_right = false;
int16_t miss_count = 0;
QuizPhase quiz_phase = QUIZ_IDLE;

void seed_random(uint32_t seed) { random_generator.seed(seed); }

int random_integer() { return static_cast<int>(random_generator() >> 1); }

namespace {

// The net's colouring, which is also the right solid's.
int16_t correct_colouring() {
  return questions[current_type][DEMO_LEVEL][DEMO_QUESTION][0];
}

void set_net_view() { set_view(NET_VIEW, VIEW_NET); }

// The flat net on both pages: each flip clears the net area of the page
// about to be drawn.
void draw_flat_net_on_both_pages() {
  flip_pages(FLIP_NET_AREA);
  draw_net(current_type, correct_colouring(), 0);
  flip_pages(FLIP_NET_AREA);
  draw_net(current_type, correct_colouring(), 0);
}

// The net folds into its solid, stays closed while it turns, and unfolds
// again; a waiting key ends it after the frame in which it is seen.
void play_fold_animation() {
  quiz_phase = QUIZ_FOLDING;
  for (int frame = 0; frame < ANIMATION_FRAMES; ++frame) {
    flip_pages(FLIP_NET_AREA);
    draw_net(current_type, correct_colouring(), fold_stage_of_frame(frame));
    animation_turns(frame, rotate_about_axis);
    if (key_ready()) {
      uint16_t code = 0;
      read_key(&code);
      break;
    }
  }
}

void judge_answer() {
  // The frame just shown becomes the page drawn on, so the box is in view.
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_SHOWING_MESSAGE;
  if (CANDIDATE_ORDERS[order_index][selected_slot] == 0) {
    show_message("Correct!");
    pause_seconds(1.5f);
    show_message("");
    answered_right = true;
    return;
  }

  if (miss_count == 0) {
    show_message("No.  Watch and try again.");
  } else {
    for (int16_t slot = 0; slot < 3; ++slot) {
      if (CANDIDATE_ORDERS[order_index][slot] == 0) {
        show_message(SORRY_MESSAGES[slot]);
        break;
      }
    }
  }
  pause_seconds(2.0f);
  show_message("");
  ++miss_count;

  // The candidates stand still, without the bar, on both pages while the
  // net folds.
  quiz_phase = QUIZ_STILL_CANDIDATES;
  flip_pages(FLIP_SOLID_AREA);
  draw_candidates(current_type, candidate_colourings);
  flip_pages(FLIP_SOLID_AREA);
  draw_candidates(current_type, candidate_colourings);

  // Drawing the candidates left a slot's view current. The candidates'
  // rotation waits on the stack beneath the animation's.
  set_net_view();
  push_matrix();
  load_identity();
  play_fold_animation();

  quiz_phase = QUIZ_RESTORING_NET;
  load_identity();
  draw_flat_net_on_both_pages();
  pop_matrix();
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_ASKING;
}

// One question of the current type. Returns the last answer key.
AnswerKey ask_question() {
  quiz_phase = QUIZ_SETTING_UP;
  const ObjectTypeInfo& info = object_types[current_type];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);

  // The page drawn on is the one in view here, so the message shows.
  show_message("Loading ...");
  load_object_file(current_type);
  show_message("");

  current_object_type = current_type;
  order_index = static_cast<int16_t>(random_integer() % 6);
  selected_slot = 1;
  answered_right = false;
  miss_count = 0;
  for (int slot = 0; slot < 3; ++slot) {
    candidate_colourings[slot] =
        questions[current_type][DEMO_LEVEL][DEMO_QUESTION]
                 [CANDIDATE_ORDERS[order_index][slot]];
  }

  set_net_view();
  load_identity();
  flip_pages(FLIP_SOLID_AREA);
  draw_flat_net_on_both_pages();

  start_turns(rotate_about_axis);
  flush_keyboard();
  quiz_phase = QUIZ_ASKING;

  AnswerKey key = ANSWER_NONE;
  do {
    draw_highlight_bar(selected_slot);
    draw_candidates(current_type, candidate_colourings);
    flip_pages(FLIP_SOLID_AREA);
    key = poll_answer_key();
    switch (key) {
      case ANSWER_UP:
        selected_slot = static_cast<int16_t>((selected_slot + 2) % 3);
        break;
      case ANSWER_DOWN:
        selected_slot = static_cast<int16_t>((selected_slot + 1) % 3);
        break;
      case ANSWER_ENTER:
        judge_answer();
        break;
      case ANSWER_NONE:
      case ANSWER_ESCAPE:
        break;
    }
    frame_turn(rotate_about_axis);
  } while (!answered_right && miss_count != 2 && key != ANSWER_ESCAPE);

  // However the question ended, the next one is about the next type.
  current_type = static_cast<int16_t>((current_type + 1) % OBJECT_TYPE_COUNT);
  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  return key;
}

}  // namespace

void run_quiz() {
  while (ask_question() != ANSWER_ESCAPE) {
  }
  // The last frame stays on screen and is the page drawn on.
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_IDLE;
}

void draw_highlight_bar(int16_t slot) {
  set_colour(7);
  fill_rectangle(highlight_bar(slot));
}

void reset_quiz() {
  current_type = 0;
  quiz_phase = QUIZ_IDLE;
  reset_quiz_screen();
}

AnswerKey poll_answer_key() {
  if (!key_ready()) return ANSWER_NONE;
  uint16_t code = 0;
  if (read_key(&code)) {
    if (code == SCAN_UP) return ANSWER_UP;
    if (code == SCAN_DOWN) return ANSWER_DOWN;
    return ANSWER_NONE;
  }
  if (code == CHAR_ENTER) return ANSWER_ENTER;
  if (code == CHAR_ESCAPE) return ANSWER_ESCAPE;
  return ANSWER_NONE;
}

}  // namespace arkenta
