// The complete edition's screens: its Instructions page, the Scores page
// and the box that ends a scored quiz.
#pragma once

#include <cstdint>
#include <string>

namespace arkenta {

// "2 min 41 s", "41 s": a time in tenths of a second, to the nearest second.
std::string format_duration(int32_t tenths);

// About, in the language in use.
void show_complete_about_box();
void show_complete_instructions();
void show_scores();

// The box after a completed quiz: the score, the thinking time, and the best
// result of the level before this one, or the news that this one is the new
// best, or that it is the first at its level; a last line if it was not
// saved.
struct QuizResultBox {
  int16_t quiz_level;
  int16_t right;
  int16_t asked;
  int32_t thinking_tenths;
  bool first_at_level;  // no result of the level before this one
  bool new_best;
  int16_t best_right;  // the best so far, when not new_best
  int16_t best_asked;
  int32_t best_tenths;
  bool saved;
  int16_t missed;  // questions answered wrong: the box offers their review
};
// True when the user asked for the review (R).
bool show_quiz_result(const QuizResultBox& box);

// "Not saved" on the bar while some results of this run are not saved, and
// nothing once they are.
void show_save_state();
// The box at Quit when results could not be saved even then.
void show_unsaved_at_quit();

}  // namespace arkenta
