// The complete edition as a user meets it, through the program's entry on
// the scripted host: the Object and Level choices and their marks, practice
// over the decks, scored quizzes with their progress and result box, the
// Scores page, and the record the program leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "complete/complete_session.h"
#include "display/pc_text.h"
#include "quiz/quiz_plans.h"
#include "shell/complete_screens.h"
#include "shell/program_entry.h"
#include "shell/skill_chart.h"
#include "support/at_once.h"
#include "support/temp_folder.h"
#include "texts/text_catalog.h"

namespace arkenta {
namespace {

using namespace complete_test;

constexpr BiosKey key(char c) { return char_key(c); }

// Byte column of a menu's labels and the row of its item's label.
int label_column(int menu) { return menu_columns[menu]; }
int label_row(int item) { return 14 * item + 20; }

// The check mark of an item of an open pull-down, in the label's colour.
bool mark_shown(int menu, int item, int colour) {
  return shows_text(shown(), CHECK_MARK, label_column(menu) - 1,
                    label_row(item), colour);
}
bool no_mark_at(int menu, int item) {
  return !mark_shown(menu, item, 15) && !mark_shown(menu, item, 0);
}

// The progress texts' part of the bar holds nothing but the bar's grey.
// The bar from the progress texts to the player's name (16 cells at its
// right end).
bool progress_area_empty(const uint8_t* page) {
  for (int y = 0; y <= 15; ++y) {
    for (int x = 8 * PROGRESS_QUESTION_COLUMN; x < 8 * (78 - 16); ++x) {
      if (page[y * SCREEN_WIDTH + x] != 8) return false;
    }
  }
  return true;
}

class CompleteEdition : public ::testing::Test {
 protected:
  fs::path record() const { return folder / RECORD_FILE_NAME; }

  const TempFolder temp{"complete", TempFolder::Enter::NO};
  const fs::path& dir = temp.path();
  const fs::path folder = dir / "data";
};

TEST_F(CompleteEdition, ChosenSolidIsMarkedAndPracticeAsksOnlyAboutIt) {
  CompleteSession s(folder);
  s.look([] {
    // The bar names the player; Control offers Practice and Scores.
    EXPECT_TRUE(shows_text(shown(), "Player", 72, 1, 15));
    EXPECT_TRUE(shows_text(shown(), "Practice", 7, label_row(2), 15, 0));
    EXPECT_TRUE(shows_text(shown(), "Scores", 7, label_row(3), 15, 0));
  });
  s.keys({KEY_RIGHT});
  s.look([] { EXPECT_TRUE(no_mark_at(1, 3)); });
  s.keys({key('d')});  // Dodecahedron
  // The Object pull-down opens again with its highlight on Dodecahedron,
  // which recolours the mark with its label; the first item has none.
  s.look([] {
    EXPECT_TRUE(mark_shown(1, 3, 0));
    EXPECT_TRUE(no_mark_at(1, 0));
  });
  s.keys({KEY_UP});
  s.look([] { EXPECT_TRUE(mark_shown(1, 3, 15)); });
  s.keys({KEY_LEFT, key('p')});
  s.answers({true, false, true, true});
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.err, "");

  // Three questions: right, wrong then right, right.
  ASSERT_EQ(s.asked.size(), 4u);
  for (const Asked& a : s.asked) {
    EXPECT_EQ(a.type, 3);
    EXPECT_EQ(a.level, 0);
  }
  EXPECT_EQ(s.asked[1].number, s.asked[2].number) << "second chance";
  EXPECT_NE(s.asked[0].number, s.asked[1].number);
  const std::vector<Result> saved = saved_totals(record());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(format_result(saved[0]),
            std::string("practice dodecahedron easy, 3 answered, 2 right at "
                        "first try, ") +
                saved[0].when + ", player Player");
}

TEST_F(CompleteEdition,
       InstructionsAreThisEditionsOnThePageOfTheDemonstrations) {
  CompleteSession s(folder);
  s.keys({key('i')});
  s.look([] {
    const uint8_t* page = shown();
    EXPECT_TRUE(shows_text(
        page, "   Choose Practice on the Control menu to practice.  You", 1, 24,
        14));
    EXPECT_TRUE(shows_text(
        page, "   The Quiz menu gives a quiz of ten questions at one of", 1,
        24 + 14 * 13, 14));
    EXPECT_TRUE(shows_text(page, "finished, select Quit to leave the program.",
                           1, 304, 14));
    EXPECT_TRUE(shows_text(page, "Press a key to continue ...", 35, 332, 7));
    EXPECT_EQ(page[340 * SCREEN_WIDTH + 10], 8);
  });
  s.keys({key(' ')});
  s.look([] { EXPECT_EQ(shown()[340 * SCREEN_WIDTH + 10], 0); });
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);
}

TEST_F(CompleteEdition, LevelMarkDifficultAndTheObjectMarkTogglesOff) {
  CompleteSession s(folder);
  s.keys({KEY_RIGHT, KEY_RIGHT});
  s.look([] { EXPECT_TRUE(mark_shown(2, 0, 0)); });  // Easy at start-up
  s.keys({key('d')});                                // Difficult
  // Open again, the highlight stands on the item chosen.
  s.look([] {
    EXPECT_TRUE(mark_shown(2, 2, 0));
    EXPECT_TRUE(no_mark_at(2, 0));
  });
  s.keys({KEY_LEFT, key('o')});  // Octahedron
  s.look([] { EXPECT_TRUE(mark_shown(1, 2, 0)); });
  s.keys({key('o')});  // again: no solid chosen
  s.look([] {
    for (int item = 0; item < 5; ++item) EXPECT_TRUE(no_mark_at(1, item));
  });
  s.keys({KEY_LEFT, key('p')});
  s.answers(std::vector<bool>(7, true));
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);

  // Each solid in turn, all difficult.
  ASSERT_EQ(s.asked.size(), 7u);
  for (size_t i = 0; i < s.asked.size(); ++i) {
    EXPECT_EQ(s.asked[i].type, static_cast<int16_t>(i % 5)) << i;
    EXPECT_EQ(s.asked[i].level, 2) << i;
  }
}

TEST_F(CompleteEdition,
       FiftyPracticeQuestionsAreFiftyDifferentOnesAcrossVisits) {
  CompleteSession s(folder);
  s.keys(
      {KEY_RIGHT, key('i'), KEY_RIGHT, key('m'), KEY_LEFT, KEY_LEFT, key('p')});
  // Leaving and coming back continues the same deck.
  s.answers(std::vector<bool>(20, true));
  s.leave();
  s.answers(std::vector<bool>(30, true));
  s.keys({key('p')});
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);

  // The deck's 50: twenty answered, the one left on screen, 29 more.
  ASSERT_EQ(s.asked.size(), 50u);
  ASSERT_EQ(s.left.size(), 1u);
  std::vector<Asked> deck(s.asked.begin(), s.asked.begin() + 20);
  deck.push_back(s.left[0]);
  deck.insert(deck.end(), s.asked.begin() + 20, s.asked.begin() + 49);
  std::set<int> numbers;
  for (const Asked& a : deck) {
    EXPECT_EQ(a.type, 4);
    EXPECT_EQ(a.level, 1);
    numbers.insert(a.number);
  }
  EXPECT_EQ(numbers.size(), 50u);
  // A new deck does not start with the question that ended the last.
  EXPECT_NE(s.asked[49].number, s.asked[48].number);

  // Two practice sessions, one line each.
  const std::vector<Result> saved = saved_totals(record());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].answered, 20);
  EXPECT_EQ(saved[1].answered, 30);
}

TEST_F(CompleteEdition, RandomLevelAsksAllThreeLevels) {
  CompleteSession s(folder);
  s.keys({KEY_RIGHT, KEY_RIGHT, key('r'), KEY_LEFT, KEY_LEFT, key('p')});
  s.answers(std::vector<bool>(30, true));
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);
  std::map<int, int> levels;
  for (const Asked& a : s.asked) ++levels[a.level];
  EXPECT_EQ(levels.size(), 3u);
  // The tally goes to each question's own level.
  std::map<int, int> recorded;
  for (const Result& r : saved_totals(record())) {
    recorded[r.level] += r.answered;
  }
  EXPECT_EQ(recorded, levels);
}

// Suited questions follow the player: right answers bring harder levels,
// and the ratings come back from the record.
TEST_F(CompleteEdition, SuitedPracticeFollowsTheAnswersAcrossARestart) {
  const auto mean_level = [](const std::vector<Asked>& asked, size_t from) {
    double sum = 0;
    for (size_t i = from; i < asked.size(); ++i) sum += asked[i].level;
    return sum / static_cast<double>(asked.size() - from);
  };
  double first_levels = 0;
  {
    CompleteSession s(folder);
    s.keys({KEY_RIGHT, KEY_RIGHT, key('n'), KEY_LEFT, KEY_LEFT, key('p')});
    s.answers(std::vector<bool>(30, true));
    s.keys({key('q')});
    EXPECT_EQ(s.run(), 0);
    ASSERT_EQ(s.asked.size(), 30u);
    for (size_t i = 0; i < s.asked.size(); ++i) {
      EXPECT_EQ(s.asked[i].type, static_cast<int16_t>(i % 5)) << i;
      if (i >= 5) {
        EXPECT_FALSE(s.asked[i].level == s.asked[i - 5].level &&
                     s.asked[i].number == s.asked[i - 5].number)
            << i;
      }
    }
    first_levels = mean_level(s.asked, 0);
    EXPECT_LT(mean_level(s.asked, 0), mean_level(s.asked, 20));
  }
  // After the restart the level is chosen again (it starts at Easy); the
  // suited questions go on from the ratings the record gave back.
  CompleteSession again(folder);
  again.keys({KEY_RIGHT, KEY_RIGHT, key('n'), KEY_LEFT, KEY_LEFT, key('p')});
  again.answers(std::vector<bool>(5, true));
  again.keys({key('q')});
  EXPECT_EQ(again.run(), 0);
  EXPECT_GT(mean_level(again.asked, 0), first_levels);
}

// Scores charts each solid's skill: above the new player's middle line after
// right answers, below it after wrong ones, in the solid's own colour.
TEST_F(CompleteEdition, ScoresChartTheSkillOfEachSolid) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right answers" : "wrong answers");
    const TempFolder temp{"chart", TempFolder::Enter::NO};
    CompleteSession s(temp.path() / "data");
    s.keys({key('p')});
    s.answers(std::vector<bool>(15, right));
    s.keys({key('s')});
    std::vector<double> mean_y;  // of each chart's line, from its middle
    s.look([&] {
      const uint8_t* page = shown();
      for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
        // The chart's frame: the t-th box of colour 7 from the top.
        const int x_mid = (SKILL_CHART_AREA.left + SKILL_CHART_AREA.right) / 2;
        int top = -1, seen = -1;
        for (int y = SKILL_CHART_AREA.top; y <= SKILL_CHART_AREA.bottom; ++y)
          if (page[y * SCREEN_WIDTH + x_mid] == 7 &&
              page[(y + 1) * SCREEN_WIDTH + x_mid] != 7 && ++seen == 2 * t) {
            top = y;
            break;
          }
        ASSERT_GE(top, 0) << "chart " << t;
        double sum = 0;
        int count = 0;
        for (int y = top + 1; y < top + 39; ++y)
          for (int x = SKILL_CHART_AREA.left; x <= SKILL_CHART_AREA.right; ++x)
            if (page[y * SCREEN_WIDTH + x] == 10 + t) {
              sum += y - (top + 19.5);
              ++count;
            }
        ASSERT_GT(count, 20) << "chart " << t;
        mean_y.push_back(sum / count);
      }
    });
    s.keys({key(' '), key('q')});
    EXPECT_EQ(s.run(), 0);
    ASSERT_EQ(mean_y.size(), 5u);
    for (double y : mean_y) EXPECT_TRUE(right ? y < -1 : y > 1) << y;
  }
}

TEST_F(CompleteEdition, QuizShowsItsProgressAndEndsWithTheResultBox) {
  CompleteSession s(folder);
  s.keys({KEY_LEFT, key('1')});  // Quiz > Quiz Level 1
  s.answers({true, false, true, false, true, false, true, false, true, false});
  // The first quiz is the level's first result, a better second one is a
  // new best, a worse third shows the best.
  s.answers(std::vector<bool>(10, true));
  s.answers({false, true, true, true, true, true, true, true, true, true});
  int right_so_far = 0;
  s.on_answer = [&](const Asked& a) {
    const int n = static_cast<int>(s.asked.size());
    if (n > 10) return;
    const uint8_t* page = shown();
    // One text, the counts kept apart by a comma, ending inside the bar.
    const std::string progress = "Question " + std::to_string(n) + " of 10, " +
                                 std::to_string(right_so_far) + " right";
    EXPECT_LE(PROGRESS_QUESTION_COLUMN + progress.size(), 79u);
    EXPECT_TRUE(shows_text(page, progress, PROGRESS_QUESTION_COLUMN, 1, 15))
        << n;
    // On the hidden page too: the next frame shows it.
    EXPECT_TRUE(shows_text(adapter_page(1 - adapter_shown_page()), progress,
                           PROGRESS_QUESTION_COLUMN, 1, 15));
    if (a.right) ++right_so_far;
  };
  s.look([] {
    const uint8_t* page = shown();
    EXPECT_TRUE(shows_text(page, "Quiz Level 1 complete.", 15, 138, 14));
    EXPECT_TRUE(shows_text(page, "5 of 10 right", 15, 159, 15));
    EXPECT_TRUE(shows_text(page, "First result at this level.", 15, 194, 14));
    // Five were missed: the box offers their review.
    EXPECT_TRUE(shows_text(page, "Review (R); other keys go on.", 16, 228, 7));
    // The notices' frame, B = 245.
    EXPECT_EQ(page[130 * SCREEN_WIDTH + 88], 1);
    EXPECT_EQ(page[245 * SCREEN_WIDTH + 399], 1);
    const Result r = totals(known_results()).back();
    EXPECT_TRUE(
        shows_text(page, "Thinking time: " + format_duration(r.thinking_tenths),
                   15, 173, 15));
    // The quiz is over: its progress is gone from both pages.
    EXPECT_TRUE(progress_area_empty(adapter_page(0)));
    EXPECT_TRUE(progress_area_empty(adapter_page(1)));
  });
  s.keys({key(' ')});  // the box
  s.keys({key('1')});
  s.look([] {
    EXPECT_TRUE(shows_text(shown(), "A new best for this level!", 15, 194, 14));
  });
  s.keys({key(' ')});
  s.keys({key('1')});
  s.look([] {
    const Result best = totals(known_results())[1];
    EXPECT_TRUE(shows_text(
        shown(), "Best: 10 of 10, " + format_duration(best.thinking_tenths), 15,
        194, 14));
  });
  s.keys({key(' '), KEY_RIGHT, key('q')});
  EXPECT_EQ(s.run(), 0);

  ASSERT_EQ(s.asked.size(), 30u);
  // Quiz Level 1: easy, four tetrahedra, three hexahedra, three octahedra.
  int per_type[5] = {};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s.asked[i].level, 0);
    ++per_type[s.asked[i].type];
  }
  EXPECT_EQ(per_type[0], 4);
  EXPECT_EQ(per_type[1], 3);
  EXPECT_EQ(per_type[2], 3);

  const std::vector<Result> saved = saved_totals(record());
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].right, 5);
  EXPECT_EQ(saved[1].right, 10);
  EXPECT_EQ(saved[2].right, 9);
  for (const Result& r : saved) {
    EXPECT_EQ(r.kind, RESULT_QUIZ);
    EXPECT_EQ(r.quiz_level, 1);
    EXPECT_GT(r.thinking_tenths, 0);
  }
  // The player answers within a few frames; the first quiz's five messages
  // and fold-ups (more than six seconds each) are not thinking time.
  EXPECT_LT(saved[0].thinking_tenths, 50);
  EXPECT_GT(s.host().now(), 30.0);
}

// A key that was waiting when a question came on the screen (one meant to
// cut the fold-up before it short) answers nothing: a question takes only
// keys pressed once it is shown.
TEST_F(CompleteEdition, AKeyWaitingWhenAQuestionShowsAnswersNothing) {
  CompleteSession s(folder);
  s.keys({KEY_LEFT, key('1')});
  s.answers(std::vector<bool>(10, true));
  s.keys({key(' '), KEY_RIGHT, key('q')});
  bool setting_up = false;
  int stray = 0;
  s.host().at_every_call = [&] {
    if (quiz_phase == QUIZ_SETTING_UP) {
      setting_up = true;
    } else if (setting_up && quiz_phase == QUIZ_ASKING) {
      // Before the question's first frame is on the screen.
      bios_push_key(KEY_ENTER);
      setting_up = false;
      ++stray;
    }
  };
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(stray, 10);
  int answers = 0;
  for (const Result& r : parse_record(read_file(record())).results) {
    if (r.kind != RESULT_ANSWER) continue;
    ++answers;
    EXPECT_EQ(r.chosen, 0);
  }
  EXPECT_EQ(answers, 10);
  ASSERT_FALSE(saved_totals(record()).empty());
  EXPECT_EQ(saved_totals(record()).back().right, 10);
}

TEST_F(CompleteEdition, EscMidQuizRecordsNothing) {
  CompleteSession s(folder);
  s.keys({KEY_LEFT, key('1')});
  s.answers({true, true, false});  // then Esc at the fourth question
  s.look([] {
    EXPECT_TRUE(progress_area_empty(adapter_page(0)));
    EXPECT_TRUE(progress_area_empty(adapter_page(1)));
  });
  s.keys({KEY_RIGHT, key('q')});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.asked.size(), 3u);
  // The answers given are kept; the quiz left unfinished is no result.
  EXPECT_TRUE(saved_totals(record()).empty());
  int answers = 0;
  for (const Result& r : parse_record(read_file(record())).results)
    answers += r.kind == RESULT_ANSWER && r.answered_in == RESULT_QUIZ;
  EXPECT_EQ(answers, 3);
}

TEST_F(CompleteEdition, ScoresShowTheResultsAfterARestart) {
  {
    CompleteSession first(folder);
    first.keys({key('s')});  // Scores with nothing yet
    first.look([] {
      const uint8_t* page = shown();
      EXPECT_TRUE(
          shows_text(page, "No quiz has been completed yet.", 1, 38, 14));
      EXPECT_TRUE(shows_text(
          page, "No practice question has been answered yet.", 1, 80, 14));
    });
    first.keys({key(' '), KEY_LEFT, key('1')});  // Quiz Level 1
    first.keys({key(' '), KEY_RIGHT, key('p')});
    first.answers(std::vector<bool>(10, true));
    first.answers({true, false, true});
    first.keys({key('q')});
    EXPECT_EQ(first.run(), 0);
  }
  CompleteSession second(folder);
  second.keys({key('s')});
  second.look([] {
    const uint8_t* page = shown();
    const Result quiz = totals(known_results())[0];
    EXPECT_TRUE(shows_text(page, "   Quizzes", 1, 24, 14));
    EXPECT_TRUE(shows_text(
        page,
        "Quiz Level 1   10 of 10   " + format_duration(quiz.thinking_tenths), 1,
        52, 14));
    EXPECT_TRUE(shows_text(page, "Quiz Level 2   not taken yet", 1, 66, 14));
    // Practice went round from the tetrahedron: right at once, then the
    // hexahedron right at the second try.
    EXPECT_TRUE(
        shows_text(page, "Tetrahedron       1  100%", 1, 24 + 14 * 10, 14));
    EXPECT_TRUE(
        shows_text(page, "Hexahedron        1    0%", 1, 24 + 14 * 11, 14));
    EXPECT_TRUE(shows_text(page, "Press a key to continue ...", 35, 332, 7));
  });
  second.keys({key(' ')});
  second.look([] {
    // The work area is cleared afterwards.
    EXPECT_EQ(shown()[200 * SCREEN_WIDTH + 100], 0);
  });
  second.keys({key('q')});
  EXPECT_EQ(second.run(), 0);
}

// In a language whose names have accented letters, Scores keeps its
// columns: a name is padded by the characters it shows, not by its bytes.
TEST_F(CompleteEdition, ScoresKeepTheirColumnsInEveryLanguage) {
  // The program takes its language from the locale, as started from a
  // Spanish desktop.
  setenv("LC_ALL", "es_ES.UTF-8", 1);
  CompleteSession s(folder);
  s.keys({key('p')});  // Práctica: the tetrahedron, then the cube
  s.answers({true, false, true});
  s.keys({key('r')});  // Resultados
  std::vector<uint8_t> page;
  s.look([&] { page.assign(shown(), shown() + SCREEN_WIDTH * SCREEN_HEIGHT); });
  s.keys({key(' '), key('s')});
  EXPECT_EQ(s.run(), 0);
  setenv("LC_ALL", "C.UTF-8", 1);
  set_text_language("en");
  ASSERT_FALSE(page.empty());
  // The levels' names centred over their columns of counts and shares.
  EXPECT_TRUE(
      shows_text(page.data(),
                 pc_text_of_utf8("                 F\u00E1cil          Medio"),
                 1, 24 + 14 * 4, 14));
  EXPECT_TRUE(
      shows_text(page.data(), "Tetraedro         1  100%", 1, 24 + 14 * 5, 14));
  EXPECT_TRUE(
      shows_text(page.data(), "Cubo              1    0%", 1, 24 + 14 * 6, 14));
  EXPECT_TRUE(
      shows_text(page.data(), "Dodecaedro         -", 1, 24 + 14 * 8, 14));
}

// The pages that draw over the screen clear what Practice or a quiz left on
// its right half: the candidate panel is as at start-up, but for Scores'
// chart of the skill.
TEST_F(CompleteEdition, ScoresAndInstructionsLeaveNoSolidsOnTheRightHalf) {
  CompleteSession s(folder);
  std::vector<uint8_t> at_start;
  auto panel = [](bool without_chart) {
    std::vector<uint8_t> pixels;
    const uint8_t* page = shown();
    const ScreenRect& c = SKILL_CHART_AREA;
    for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
      for (int x = CANDIDATE_PANEL.left; x <= CANDIDATE_PANEL.right; ++x)
        if (!without_chart || x < c.left || x > c.right || y < c.top ||
            y > c.bottom)
          pixels.push_back(page[y * SCREEN_WIDTH + x]);
    return pixels;
  };
  std::vector<uint8_t> at_start_without_chart;
  // Looked at during the run, told after it (the run keeps the output).
  std::string left_over;
  s.look([&] {
    at_start = panel(false);
    at_start_without_chart = panel(true);
  });
  s.keys({key('p')});
  s.answers({true, false});
  for (char page : {'s', 'i'}) {
    s.keys({key(page)});
    s.look([&, page] {
      if (page == 's' ? panel(true) != at_start_without_chart
                      : panel(false) != at_start)
        left_over += page;
    });
    s.keys({key(' '), key('p')});
    s.answers({true});
  }
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(left_over, "") << "s: Scores, i: Instructions";
}

TEST_F(CompleteEdition, AFailedSaveIsSaidOnScreenAndTriedAgainUntilQuit) {
  // A lock that is a folder: every save fails while it is there.
  const fs::path lock = folder / "results.lock";
  fs::create_directories(lock);
  {
    CompleteSession s(folder);
    s.keys({KEY_LEFT, key('1')});
    s.answers(std::vector<bool>(10, true));
    s.look([] {
      EXPECT_TRUE(
          shows_text(shown(), "(The result could not be saved.)", 15, 208, 15));
      EXPECT_TRUE(shows_text(shown(), "10 of 10 right", 15, 159, 15));
    });
    s.keys({key(' '), KEY_RIGHT, key('p')});
    s.answers({true});
    // Practice's save fails the same way: said on the bar and on Scores.
    s.look([] { EXPECT_TRUE(shows_text(shown(), "Not saved", 69, 1, 15)); });
    s.keys({key('s')});
    // The player, the quiz's ten answers and its result, Practice's answer
    // and its result.
    s.look([] {
      EXPECT_TRUE(shows_text(shown(),
                             "14 results of this run are not saved yet.", 1,
                             24 + 14 * 16, 14));
    });
    s.keys({key(' '), key('q')});
    // Quit tries once more, and says what is lost.
    s.look([] {
      EXPECT_TRUE(
          shows_text(shown(), "14 results could not be saved.", 15, 159, 14));
    });
    s.keys({key(' ')});
    EXPECT_EQ(s.run(), 0);
    // Every answer tried to save, and every save failed for the same
    // reason: said once.
    EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 1) << s.err;
    EXPECT_NE(s.err.find(lock.string() + ": Is a directory"), std::string::npos)
        << s.err;
  }
  // Mended before Quit, the practice result is saved there.
  CompleteSession s(folder);
  s.keys({key('p')});
  s.answers({true});
  s.look([&] {
    EXPECT_TRUE(shows_text(shown(), "Not saved", 69, 1, 15));
    fs::remove(lock);
  });
  s.keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, key('q')});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(saved_totals(record()).size(), 1u);
}

TEST_F(CompleteEdition, AnAnswerAfterFailedSavesSavesAllThatWaits) {
  // The player's line and the first answer cannot be saved; the lock is
  // mended before the second answer, whose save stores all three.
  const fs::path lock = folder / "results.lock";
  fs::create_directories(lock);
  CompleteSession s(folder);
  size_t stored_at_third = 0;
  s.on_answer = [&](const Asked&) {
    if (s.asked.size() == 2) fs::remove(lock);
    if (s.asked.size() == 3)
      stored_at_third = parse_record(read_file(record())).results.size();
  };
  s.keys({key('p')});
  s.answers({true, true, true});
  s.keys({key('q')});
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(stored_at_third, 3u);
  EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 1) << s.err;
}

TEST_F(CompleteEdition, ADamagedRecordIsToldOnceAndKeptAside) {
  fs::create_directories(folder);
  const std::string damaged =
      std::string(RECORD_VERSION_LINE) +
      "\nquiz level 2, 7 of 10 right, 80.0 s, 2026-12-01 10:00\n\x01garbage\n";
  std::ofstream(record(), std::ios::binary) << damaged;
  CompleteSession s(folder);
  s.keys({key('s')});
  s.look([] {
    EXPECT_TRUE(shows_text(shown(), "Quiz Level 2   7 of 10", 1, 66, 14));
    EXPECT_TRUE(shows_text(shown(), "Some saved results could not be read.", 1,
                           24 + 14 * 11, 14));
  });
  s.keys({key(' '), KEY_LEFT, key('1')});
  s.answers(std::vector<bool>(10, true));
  s.keys({key(' '), KEY_RIGHT, key('q')});
  EXPECT_EQ(s.run(), 0);
  // One line on stderr, at start-up.
  EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 1) << s.err;
  EXPECT_NE(s.err.find(record().string()), std::string::npos) << s.err;
  EXPECT_EQ(read_file(record_kept_as()), damaged);
  const ParsedRecord now = parse_record(read_file(record()));
  EXPECT_FALSE(now.damaged);
  EXPECT_EQ(totals(now.results).size(), 2u);
}

TEST_F(CompleteEdition, TheDemonstrationNeverTouchesTheRecord) {
  // Without the option in one of its spellings the program is the
  // demonstration: its label on the bar, its Control menu, no record read or
  // written.
  for (const char* arg : {"", "/complete2", "/CompletE", "-complete", "/co"}) {
    fs::create_directories(folder);
    std::ofstream(record()) << "not a record\n";
    CompleteSession s(folder);
    s.look([] {
      EXPECT_TRUE(shows_text(shown(), "Demo", 74, 1, 15));
      EXPECT_TRUE(shows_text(shown(), "Demonstration", 7, label_row(2), 15));
    });
    s.keys({key('d')});
    s.answers({true, false, false});
    s.keys({key('q')});
    std::vector<std::string> args;
    if (arg[0] != '\0') args.push_back(arg);
    EXPECT_EQ(s.run(args), 0) << arg;
    EXPECT_EQ(s.err, "") << arg;
    EXPECT_EQ(read_file(record()), "not a record\n") << arg;
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator{}),
        1)
        << arg;
    fs::remove_all(folder);
  }
}

// The first argument alone decides: the complete edition's option in its
// five spellings, "/info" by its first five characters, anything else the
// demonstration; "--help" or "/?" the help.
TEST(StartUpOptions, TheFirstArgumentChoosesTheEdition) {
  const struct {
    std::vector<std::string> args;
    bool complete, info;
    bool help = false;
  } cases[] = {
      {{"/complete"}, true, false},
      {{"/COMPLETE"}, true, false},
      {{"/Complete"}, true, false},
      {{"/c"}, true, false},
      {{"/C"}, true, false},
      {{"/c", "/info"}, true, false},
      {{}, false, false},
      {{"/cOMPLETE"}, false, false},
      {{"/comp"}, false, false},
      {{"c"}, false, false},
      {{"/C "}, false, false},
      {{"/complete2"}, false, false},
      {{"x", "/complete"}, false, false},
      {{"/infoX"}, false, true},
      {{"/INFO"}, false, false},
      {{"--help"}, false, false, true},
      {{"/?"}, false, false, true},
      {{"/?x"}, false, false},
      {{"x", "/?"}, false, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> strings = {"arkenta"};
    strings.insert(strings.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& a : strings) argv.push_back(a.data());
    const StartUpOptions options =
        read_start_up_options(static_cast<int>(argv.size()), argv.data());
    const std::string named = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(options.complete_edition, c.complete) << named;
    EXPECT_EQ(options.print_identification, c.info) << named;
    EXPECT_EQ(options.print_help, c.help) << named;
  }
}

TEST_F(CompleteEdition, TwoProgramsFinishingQuizzesAtOnceLoseNothing) {
  constexpr int QUIZZES = 3;
  ASSERT_TRUE(run_at_once(2, [&](int c) {
    CompleteSession s(folder);
    s.keys({KEY_LEFT});
    for (int q = 0; q < QUIZZES; ++q) {
      // Quiz Level 2 (first program) or 5 (second).
      for (int k = 0; k < (c == 0 ? 1 : 4); ++k) s.keys({KEY_DOWN});
      s.keys({KEY_ENTER});
      s.answers(std::vector<bool>(10, q % 2 == 0));
      s.keys({key(' ')});
    }
    s.keys({KEY_RIGHT, key('q')});
    return s.run() == 0 && s.asked.size() == 10u * QUIZZES;
  }));
  const ParsedRecord saved = parse_record(read_file(record()));
  EXPECT_FALSE(saved.damaged);
  int per_level[6] = {};
  for (const Result& r : saved.results) ++per_level[r.quiz_level];
  EXPECT_EQ(per_level[2], QUIZZES);
  EXPECT_EQ(per_level[5], QUIZZES);
}

}  // namespace
}  // namespace arkenta
