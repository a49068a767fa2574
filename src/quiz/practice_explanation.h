// What practice adds to a wrong answer: a fold-up animation under the user's
// hand, and the reason the chosen solid is wrong shown on the screen.
#pragma once

#include <cstdint>

#include "quiz/clear_box.h"
#include "quiz/wrong_answer.h"

namespace arkenta {

// The fold-up animation of the net in colouring, from the identity matrix:
// Space pauses and resumes, Left and Right step one frame back or forward
// while paused, Esc or Enter ends it; other keys are passed over.
void play_controlled_animation(int16_t type, int16_t colouring);

// How long each state of the marks' blinking lasts (face_mark.h).
constexpr int BLINK_FRAMES = 5;  // at 20 frames a second: 2 blinks a second

// Explains, until a fresh key press, why the candidate in chosen_slot is not
// the net folded up: the flat net; in their slots the chosen solid and the
// right one, both turned alike so that the face where the chosen one differs
// and its neighbours look at the viewer, the right one turned first so that
// the net's face the words speak of stands at that place; the third slot
// empty; "your choice" and "the right one" under the two. The deciding
// face's mark blinks on the net and on both solids; the words stand in a box
// where no net face is. Space holds the marks still with "Paused" beside the
// net, and lets them blink again. The current matrix is left turned; the caller
// puts back the net and the candidates. Returns false, showing nothing, when
// there is nothing to explain.
bool show_wrong_answer_reason(int16_t type, uint8_t right_colouring,
                              const uint8_t colourings[3], int16_t chosen_slot,
                              WrongAnswerReason* reason);

// The fresh key press that ended the last reason shown.
extern uint16_t reason_closing_code;
extern bool reason_closing_extended;

// The box of the last reason shown.
extern ClearBox reason_box;
// The matrix the reason's solids are drawn with (the right one with the
// reason's turn in front of it).
void turn_to_show_reason(const WrongAnswerReason& reason);
// The slot that shows this colouring.
int16_t slot_of_colouring(const uint8_t colourings[3], uint8_t colouring);

}  // namespace arkenta
