// The review after a quiz played to its end, and the players: who plays is
// asked on the first start, changed on Control > Player..., and each one's
// results are kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "complete/complete_session.h"
#include "display/pc_text.h"
#include "pc/pc_charset.h"
#include "shell/language_box.h"
#include "support/quiz_answers.h"
#include "support/temp_folder.h"
#include "texts/language_choice.h"
#include "texts/text_catalog.h"

namespace arkenta {
namespace {

using namespace complete_test;

constexpr BiosKey key(int code) {
  return BiosKey{false, static_cast<uint16_t>(code)};
}

// Whether the highlight bar stands behind this slot on the page in view.
bool bar_at(int16_t slot) {
  const ScreenRect bar = highlight_bar(slot);
  return shown()[(bar.top + 1) * SCREEN_WIDTH + bar.left] == 7;
}

// Whether a white frame stands round this slot.
bool framed(int16_t slot) {
  const ScreenRect r = slot_view(slot);
  return shown()[r.top * SCREEN_WIDTH + (r.left + r.right) / 2] == 15 &&
         shown()[r.bottom * SCREEN_WIDTH + (r.left + r.right) / 2] == 15;
}

TEST(QuizReview, StepsThroughTheMissedQuestionsWithTheirReasons) {
  for (const bool leave_early : {false, true}) {
    TempFolder dir("review", TempFolder::Enter::NO);
    CompleteSession s(dir.path() / "data");
    s.keys({KEY_LEFT, char_key('1')});  // Quiz > Quiz Level 1
    s.answers({true, false, true, true, false, true, true, true, false, true});
    s.look([] {
      EXPECT_TRUE(
          shows_text(shown(), "Review (R); other keys go on.", 16, 228, 7));
    });
    s.keys({char_key('r')});
    std::vector<Asked> reviewed;
    const int to_review = leave_early ? 1 : 3;
    for (int i = 0; i < to_review; ++i) {
      s.look([&reviewed, i] {
        const std::string text = "Missed " + std::to_string(i + 1) +
                                 " of 3: " + "yours has the bar.";
        EXPECT_TRUE(shows_text(shown(), text, message_box_left + 2,
                               message_box_top + 3, 15))
            << text;
        int16_t right_slot = 0;
        while (CANDIDATE_ORDERS[question_asked().order_index][right_slot] != 0)
          ++right_slot;
        EXPECT_TRUE(bar_at(question_asked().selected_slot));
        EXPECT_NE(question_asked().selected_slot, right_slot);
        EXPECT_TRUE(framed(right_slot));
        reviewed.push_back({question_asked().type, question_asked().level,
                            question_asked().number, false});
      });
      s.keys({leave_early ? KEY_ESC : char_key(' ')});
    }
    int explained = 0;
    bool was_explaining = false;
    s.host().at_every_call = [&] {
      if (quiz_phase == QUIZ_EXPLAINING && !was_explaining) ++explained;
      was_explaining = quiz_phase == QUIZ_EXPLAINING;
    };
    s.keys({KEY_RIGHT, char_key('q')});  // the Quiz menu opens again: Quit
    EXPECT_EQ(s.run(), 0);
    std::vector<Asked> missed;
    for (const Asked& a : s.asked)
      if (!a.right) missed.push_back(a);
    ASSERT_EQ(missed.size(), 3u);
    ASSERT_EQ(reviewed.size(), static_cast<size_t>(to_review));
    for (int i = 0; i < to_review; ++i) {
      EXPECT_EQ(reviewed[i].type, missed[i].type);
      EXPECT_EQ(reviewed[i].level, missed[i].level);
      EXPECT_EQ(reviewed[i].number, missed[i].number);
    }
    // Each one's reason after its picture; none after Esc.
    EXPECT_EQ(explained, leave_early ? 0 : 3);
  }
}

// The end box names R for the review: a tap on those words reviews, a tap
// anywhere else on it goes on, as another key would.
TEST(QuizReview, ATapOnReviewRReviewsATapElsewhereGoesOn) {
  for (const bool on_the_words : {true, false}) {
    SCOPED_TRACE(on_the_words ? "on Review (R)" : "elsewhere");
    TempFolder dir("review-tap", TempFolder::Enter::NO);
    CompleteSession s(dir.path() / "data");
    s.keys({KEY_LEFT, char_key('1')});
    s.answers({false, true, true, true, true, true, true, true, true, true});
    bool reviewed = false;
    s.look([] {
      EXPECT_TRUE(
          shows_text(shown(), "Review (R); other keys go on.", 16, 228, 7));
    });
    // The words' middle, or the box's middle.
    if (on_the_words) {
      s.tap(8 * 16 + 40, 235);
      s.look([&] { reviewed = quiz_phase == QUIZ_REVIEWING; });
      s.keys({KEY_ESC});
    } else {
      s.tap(240, 180);
    }
    s.look([] {
      EXPECT_EQ(quiz_phase, QUIZ_IDLE);
      EXPECT_EQ(shell_screen, SHELL_MENU);
    });
    s.keys({KEY_RIGHT, char_key('q')});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(reviewed, on_the_words);
  }
}

// Three players in one run, each practicing a little: the name on the bar,
// each one's answers and totals apart in the record; a restart plays on
// with the last one. Control characters are refused, long names cut at 16
// characters, and a letter of the PC character set (ë) kept.
TEST(Players, ThreeNamesThreeRecordsOfResults) {
  TempFolder dir("players", TempFolder::Enter::NO);
  const fs::path folder = dir.path() / "data";
  const std::string zoe_pc = std::string("Zo") + '\x89';  // ë is 137
  {
    CompleteSession s(folder);
    s.answer_player_prompt = false;
    s.look([] {
      EXPECT_TRUE(shows_text(shown(), "Who is playing?", 15, 62, 14));
    });
    s.keys({char_key('A'), char_key('n'), key(1)});  // Ctrl+A refused
    s.look([] {
      EXPECT_TRUE(shows_text(shown(), "Letters, digits and signs only.",
                             PLAYER_TEXT_COLUMN, PLAYER_NOTE_ROW, 14));
    });
    s.keys({char_key('n'), KEY_ENTER});
    s.look([] { EXPECT_TRUE(shows_text(shown(), "Ann", 75, 1, 15)); });
    s.keys({char_key('p')});
    s.answers({true, true});
    s.leave();
    // Control > Player...: its letter.
    s.keys({char_key('l')});
    for (char c : std::string("Benjamin Longname")) s.keys({char_key(c)});
    s.keys({KEY_ENTER});
    s.keys({char_key('p')});
    s.answers({true, false, true, true});
    s.leave();
    s.keys({char_key('l')});
    s.keys({char_key('Z'), char_key('o'), key(0x89), KEY_ENTER});
    s.look([&] { EXPECT_TRUE(shows_text(shown(), zoe_pc, 75, 1, 15)); });
    s.keys({char_key('p')});
    s.answers({false, true, true, true, true});
    s.leave();
    s.keys({char_key('s')});
    s.look([&] {
      EXPECT_TRUE(shows_text(shown(), "   Quizzes of " + zoe_pc, 1, 24, 14));
    });
    s.keys({char_key(' '), char_key('q')});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.err, "");
  }
  const ParsedRecord saved = parse_record(read_file(folder / RECORD_FILE_NAME));
  EXPECT_FALSE(saved.damaged);
  const std::string names[] = {"Ann", "Benjamin Longnam", "Zoë"};
  const int answers[] = {2, 4, 5}, answered[] = {2, 3, 4};
  for (int p = 0; p < 3; ++p) {
    int given = 0, totals_answered = 0;
    for (const Result& r : saved.results) {
      if (r.player != names[p]) continue;
      given += r.kind == RESULT_ANSWER;
      if (r.kind == RESULT_PRACTICE) totals_answered += r.answered;
    }
    EXPECT_EQ(given, answers[p]) << names[p];
    EXPECT_EQ(totals_answered, answered[p]) << names[p];
  }
  // Started again: no question, the last player plays on.
  CompleteSession again(folder);
  again.answer_player_prompt = false;
  again.look([&] {
    EXPECT_FALSE(player_prompt_open);
    EXPECT_TRUE(shows_text(shown(), zoe_pc, 75, 1, 15));
  });
  again.keys({KEY_END, KEY_ENTER});
  EXPECT_EQ(again.run(), 0);
}

// The box lists the players the record knows, the one playing first with
// the bar on it: Down and Enter pick another, and so does a tap on a name.
// A name the PC character set cannot show whole ("Łukasz" is drawn
// "?ukasz") is kept exactly: Esc, Enter on it, or Enter on an empty name
// change nobody, and no player is added.
TEST(Players, PickedByKeysOrATapAndKeptExactlyAsStored) {
  TempFolder dir("players-pick", TempFolder::Enter::NO);
  const fs::path folder = dir.path() / "data";
  fs::create_directories(folder);
  std::vector<Result> named;
  for (const char* name : {"Ann", "Ben", "Łukasz"}) {
    Result r;
    r.kind = RESULT_PLAYER;
    r.player = name;
    named.push_back(r);
  }
  { std::ofstream(folder / RECORD_FILE_NAME) << format_record(named); }
  const std::string before = read_file(folder / RECORD_FILE_NAME);
  CompleteSession s(folder);
  s.answer_player_prompt = false;
  s.look([] { EXPECT_TRUE(shows_text(shown(), "?ukasz", 72, 1, 15)); });
  std::vector<std::string> players;  // as the bar names them, after each
  auto note_player = [&] { players.push_back(current_player()); };
  // Control > Player... by its letter: the list, the last named first.
  s.keys({char_key('l')});
  s.look([] {
    EXPECT_TRUE(player_prompt_open);
    EXPECT_TRUE(
        shows_text(shown(), "Or pick a player:", PLAYER_TEXT_COLUMN, 142, 15));
    EXPECT_TRUE(shows_text(shown(), "?ukasz", PLAYER_TEXT_COLUMN,
                           player_list_row(0), 0));
    EXPECT_TRUE(
        shows_text(shown(), "Ben", PLAYER_TEXT_COLUMN, player_list_row(1), 15));
    EXPECT_TRUE(
        shows_text(shown(), "Ann", PLAYER_TEXT_COLUMN, player_list_row(2), 15));
  });
  s.keys({KEY_ESC});
  s.look(note_player);
  s.keys({char_key('l'), KEY_ENTER});  // Enter on the one playing
  s.look(note_player);
  s.keys({char_key('l'), KEY_UP, KEY_ENTER});  // Enter on an empty name
  s.look(note_player);
  s.keys({char_key('l'), KEY_DOWN, KEY_DOWN, KEY_ENTER});  // Ann
  s.look(note_player);
  s.look([] { EXPECT_TRUE(shows_text(shown(), "Ann", 75, 1, 15)); });
  // A tap on Ben's name, in the middle of its row.
  s.keys({char_key('l')});
  s.tap(8 * PLAYER_TEXT_COLUMN + 12, player_list_row(2) + 7);
  s.look(note_player);
  s.keys({char_key('q')});
  EXPECT_EQ(s.run(), 0);
  const std::vector<std::string> expected = {"Łukasz", "Łukasz", "Łukasz",
                                             "Ann", "Ben"};
  EXPECT_EQ(players, expected);
  // Only the two changes were recorded: no "?ukasz".
  const ParsedRecord saved = parse_record(read_file(folder / RECORD_FILE_NAME));
  std::vector<std::string> lines;
  for (const Result& r : saved.results)
    if (r.kind == RESULT_PLAYER) lines.push_back(r.player);
  const std::vector<std::string> recorded = {"Ann", "Ben", "Łukasz", "Ann",
                                             "Ben"};
  EXPECT_EQ(lines, recorded);
  EXPECT_NE(before, "");
}

}  // namespace
}  // namespace arkenta

namespace arkenta {
namespace {

// Control > Language... sets the language of the player who plays, kept in
// the record: a new player (typed with letters the PC set lacks) reads the
// language the system asks for, and the first one reads theirs again when
// named again, in this run and the next.
TEST(Players, EachReadsTheLanguageTheyChose) {
  const std::vector<std::string> languages = text_languages();
  const auto at = std::find(languages.begin(), languages.end(), "de");
  ASSERT_NE(at, languages.end()) << "the German catalog is built in";
  const char german = static_cast<char>('1' + (at - languages.begin()));
  TempFolder dir("players-language", TempFolder::Enter::NO);
  const fs::path folder = dir.path() / "data";
  const std::string alex = "\xC3\x80lex";  // Àlex
  // What each look saw: the language, the player, and whether the bar's
  // first title and the box's title were drawn in it.
  std::vector<std::string> seen;
  const auto note = [&](const std::string& what) {
    seen.push_back(text_language() + " " + current_player() + " " + what);
  };
  {
    CompleteSession s(folder);
    s.keys({char_key('g')});  // Lan&guage...
    s.look([&] {
      note(shows_text(shown(), "Read the program in:", LANGUAGE_TEXT_COLUMN, 62,
                      14)
               ? "box"
               : "no box");
    });
    s.keys({char_key(german)});
    s.look([&] {
      // The Object menu's title (Control's is open, and marked).
      note(shows_text(shown(), pc_text_of_utf8("K\xC3\xB6rper"),
                      menu_columns[1], 1, 15)
               ? "Körper"
               : "?");
      s.answer_player_prompt = false;  // the name is typed next
    });
    s.keys({char_key('s')});  // &Spieler...
    s.keys({key(pc_code_of_unicode(0xC0)), char_key('l'), char_key('e'),
            char_key('x'), KEY_ENTER});
    s.look([&] {
      note(shows_text(shown(), "Object", menu_columns[1], 1, 15) ? "Object"
                                                                 : "?");
    });
    s.keys({char_key('q')});
    EXPECT_EQ(s.run(), 0) << s.err;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"en Player box", "de Player Körper",
                                            "en " + alex + " Object"}));
  const std::string saved = read_file(folder / RECORD_FILE_NAME);
  EXPECT_NE(saved.find("language de, player Player\n"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("player " + alex + "\n"), std::string::npos);
  seen.clear();
  CompleteSession again(folder);
  again.look([&] {
    note("");
    again.answer_player_prompt = false;
  });
  again.keys({char_key('l')});
  again.keys({KEY_DOWN, KEY_ENTER});  // Player, listed under Àlex
  again.look([&] { note(""); });
  again.keys({char_key('b')});  // &Beenden
  EXPECT_EQ(again.run(), 0) << again.err;
  EXPECT_EQ(seen, (std::vector<std::string>{"en " + alex + " ", "de Player "}));
}

}  // namespace
}  // namespace arkenta
