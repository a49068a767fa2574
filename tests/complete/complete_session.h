// Runs the complete edition through its entry point on the program driver,
// with the generated data files and a record in a folder of its own. Menu
// keys come from a list, one each time the program waits for a key; in the
// question loop a player answers from a plan (right or wrong, one entry per
// answer) and presses Esc when the plan is done.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/screen_layout.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/key_codes.h"
#include "quiz/complete_quiz.h"
#include "quiz/practice_decks.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "record/record_file.h"
#include "record/results_record.h"
#include "shell/menus.h"
#include "shell/player_screens.h"
#include "shell/pointer_map.h"
#include "shell/program_entry.h"
#include "support/data_files.h"
#include "support/file_contents.h"
#include "support/program_driver.h"
#include "support/quiz_answers.h"
#include "support/screen.h"

namespace arkenta::complete_test {

namespace fs = std::filesystem;

// Whether `text` stands at byte column `column`, pixel row `row`, in
// `colour`: every pixel of every glyph in the colour, and no other pixel of
// the cells; with `underlined` the character at that place has a line under
// it (a menu item's letter), seven pixels on the cell's last row but one.
inline bool shows_text(const uint8_t* page, const std::string& text, int column,
                       int row, int colour, int underlined = -1) {
  for (size_t k = 0; k < text.size(); ++k) {
    const uint8_t* glyph =
        BIOS_FONT + static_cast<unsigned char>(text[k]) * FONT_HEIGHT;
    for (int y = 0; y < FONT_HEIGHT; ++y) {
      for (int b = 0; b < 8; ++b) {
        const int x = 8 * (column + static_cast<int>(k)) + b;
        const bool ink =
            ((glyph[y] >> (7 - b)) & 1) ||
            (static_cast<int>(k) == underlined && y == 12 && b < 7);
        const bool is_colour = page[(row + y) * SCREEN_WIDTH + x] == colour;
        if (ink != is_colour) return false;
      }
    }
  }
  return true;
}

// The quiz and practice totals among results (not the answers, nor the
// players named).
inline std::vector<Result> totals(const std::vector<Result>& results) {
  std::vector<Result> kept;
  for (const Result& r : results)
    if (r.kind == RESULT_QUIZ || r.kind == RESULT_PRACTICE) kept.push_back(r);
  return kept;
}
inline std::vector<Result> saved_totals(const fs::path& record) {
  return totals(parse_record(read_file(record)).results);
}

// One question as it was answered.
struct Asked {
  int16_t type;
  int16_t level;
  int16_t number;
  bool right;
};

class CompleteSession {
 public:
  // The record lives in `record_folder`.
  explicit CompleteSession(const fs::path& record_folder)
      : record_(record_folder.string()) {
    enter_run_folder();
    // Start-up resets the menus and the quiz; results of an earlier session
    // in this process must not linger.
    reset_record();
    install_record_storage(&record_);
    host_.set_calendar_seconds(1798000000);  // 2026-12-23, about noon
    host_.at_key_wait = [this] { return next_menu_key(); };
    host_.at_frame_poll = [this]() -> std::optional<BiosKey> { return play(); };
  }
  ~CompleteSession() { install_record_storage(nullptr); }
  CompleteSession(const CompleteSession&) = delete;
  CompleteSession& operator=(const CompleteSession&) = delete;

  // Menu keys, one per key wait. A function in the list is called at its
  // wait (to look at the screen) and takes no key.
  void keys(std::initializer_list<BiosKey> list) {
    for (BiosKey k : list) menu_steps_.push_back({k, nullptr});
  }
  void look(std::function<void()> at_wait) {
    menu_steps_.push_back({{}, std::move(at_wait)});
  }
  // A tap at picture point (x, y) at a key wait: the keys the screen on
  // view reads from it, as the program's tap reader queues them.
  void tap(int16_t x, int16_t y) {
    menu_steps_.push_back({{}, nullptr, true, x, y});
  }
  // The same where the tap may mean nothing (a tap on the title of the menu
  // already open): then the next step follows at once.
  void tap_if_any(int16_t x, int16_t y) {
    menu_steps_.push_back({{}, nullptr, true, x, y, true});
  }
  // Answers for the question loop (true right, false wrong); Esc once they
  // are given, or where leave() puts it.
  void answers(std::vector<bool> plan) {
    for (bool right : plan) plan_.push_back(right ? RIGHT : WRONG);
  }
  void leave() { plan_.push_back(LEAVE); }
  // Enter at the "Who is playing?" box (default on).
  bool answer_player_prompt = true;
  // Called each time the player presses Enter, before the key is read.
  std::function<void(const Asked&)> on_answer;

  int run(std::vector<std::string> args = {"/complete"}) {
    const int status = host_.run_capturing_output(std::move(args));
    err = host_.err;
    return status;
  }

  std::vector<Asked> asked;
  std::vector<Asked> left;  // questions on screen when leave() left them
  std::string err;
  ProgramDriver& host() { return host_; }

 private:
  struct MenuStep {
    BiosKey key;
    std::function<void()> look;
    bool tap = false;
    int16_t x = 0, y = 0;
    bool may_give_none = false;
  };

  BiosKey next_menu_key() {
    // The first start asks who plays: Enter keeps "Player", unless the
    // test types a name itself.
    if (player_prompt_open && answer_player_prompt) return KEY_ENTER;
    while (!menu_steps_.empty() && menu_steps_.front().look) {
      menu_steps_.front().look();
      menu_steps_.pop_front();
    }
    if (menu_steps_.empty()) {
      throw std::runtime_error("the program waits for a menu key, none left");
    }
    const MenuStep step = menu_steps_.front();
    menu_steps_.pop_front();
    if (step.tap) {
      const TapKeys keys = keys_for_tap(current_tap_scene(), step.x, step.y);
      if (keys.count == 0 && step.may_give_none) return next_menu_key();
      if (keys.count == 0) {
        throw std::runtime_error("a tap at " + std::to_string(step.x) + ", " +
                                 std::to_string(step.y) + " gives no key");
      }
      for (int i = 0; i + 1 < keys.count; ++i) bios_push_key(keys.keys[i]);
      return keys.keys[keys.count - 1];
    }
    return step.key;
  }

  // In the question loop the bar stands on the page on view; during the
  // fold-up animation it does not.
  static bool in_question_loop() {
    const ScreenRect bar = highlight_bar(question_asked().selected_slot);
    const uint8_t* page = shown();
    return page[(bar.top + 1) * SCREEN_WIDTH + bar.left] == 7 &&
           page[(bar.bottom - 1) * SCREEN_WIDTH + bar.right] == 7;
  }

  std::optional<BiosKey> play() {
    // Practice shows why an answer was wrong until a key is pressed.
    if (quiz_phase == QUIZ_EXPLAINING) return KEY_ENTER;
    if (!in_question_loop()) return std::nullopt;
    if (plan_.empty()) return KEY_ESC;
    if (plan_.front() == LEAVE) {
      plan_.pop_front();
      left.push_back({question_asked().type, question_asked().level,
                      question_asked().number, false});
      return KEY_ESC;
    }
    int16_t right_slot = 0;
    while (CANDIDATE_ORDERS[question_asked().order_index][right_slot] != 0)
      ++right_slot;
    const bool want_right = plan_.front() == RIGHT;
    // Practice's second chance takes no answer on the solid answered wrong.
    if ((question_asked().selected_slot == right_slot) != want_right ||
        question_asked().selected_slot == question_asked().rejected_slot)
      return KEY_DOWN;
    plan_.pop_front();
    const Asked a = {question_asked().type, question_asked().level,
                     question_asked().number, want_right};
    asked.push_back(a);
    if (on_answer) on_answer(a);
    return KEY_ENTER;
  }

  RecordFile record_;
  ProgramDriver host_;
  std::deque<MenuStep> menu_steps_;
  enum Plan { WRONG, RIGHT, LEAVE };
  std::deque<Plan> plan_;
};

}  // namespace arkenta::complete_test
