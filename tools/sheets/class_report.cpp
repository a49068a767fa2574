/*
 * Turns a class's record files into one PDF report. make_class_report reads the files, gathering
 * the players and a line for every file refused; write_class_report works out the summaries, class
 * means and missed questions; draw_report lays them out. The layout runs twice over the same data,
 * first on a scratch surface to learn the page count, then into the PDF with that count in the
 * footers, so both runs must claim the same heights. Space is claimed from ReportPages, whose
 * cursor decides the page breaks. A table registers its headings there before its rows and removes
 * them after.
 */
#include "class_report.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "pdf_pages.h"
#include "printable_text.h"
#include "rasch_fit.h"
#include "shapes/object_types.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

namespace {

// Heights and text sizes are in points. The baselines in note_line and row (9 and 9.5 below the
// top) suit this height, so a change here needs those offsets changed with it.
constexpr double ROW = 13;
constexpr double CELL_TEXT = 7.5;
// A cell's second line adds 8 to its row, so a row of two lines takes 21 points.
constexpr double SECOND_LINE = 8, SECOND_TEXT = 6.5;
constexpr double NAME_SHARE = 0.2;  // of the width, the players' column
constexpr int NAME_LENGTH = 28;     // characters of a name shown
constexpr size_t MISSED_SHOWN = 12;
// One missed question's place: its net gets a box of 172 by 86 (4 free at the left, right and
// top), and the rest below it holds two caption lines.
constexpr double MISSED_WIDTH = 180, MISSED_HEIGHT = 120;
// Each player's small chart of skill by solid: its name, then its frame.
constexpr double CHART_WIDTH = 150, CHART_HEIGHT = 86, CHART_FRAME = 62;
// The skills, in logits, at the bottom and the top of a chart's frame; a skill beyond them is
// drawn on the edge.
constexpr double CHART_LOWEST = -3, CHART_HIGHEST = 3;
// The solids' lines, dark enough for paper.
constexpr double CHART_COLOURS[OBJECT_TYPE_COUNT][3] = {{0.1, 0.6, 0.1},
                                                        {0.0, 0.5, 0.7},
                                                        {0.8, 0.15, 0.15},
                                                        {0.65, 0.2, 0.65},
                                                        {0.85, 0.55, 0.0}};
// The questions whose fit disagrees most with the bank, and the fewest
// answers a question needs to be among them.
constexpr size_t DISPUTED_SHOWN = 12;
constexpr int DISPUTED_FEWEST_ANSWERS = 3;

// A name as the report shows it: printable, and longer than `most`
// characters its middle gives way to an ellipsis, since names of one class
// often differ only at their ends.
std::string printable(const std::string& s, int most) {
  // Length and cut are counted in elements of this list, not in bytes of the string.
  const std::vector<std::string> characters = printable_characters(s);
  const size_t keep = static_cast<size_t>(most);
  std::string out;
  for (size_t i = 0; i < characters.size(); ++i) {
    // With `most` 28 and a name of 40 characters: 0 to 13 are copied, the ellipsis takes the place
    // of 14, and the copy goes on at 40 - 13 = 27, so 14 + 1 + 13 = 28 are shown. `most` must be
    // at least 3, so that a character is left at the end for the line after this block.
    if (characters.size() > keep && i == keep / 2) {
      out += "\xE2\x80\xA6";
      i = characters.size() - (keep - keep / 2 - 1);
    }
    out += characters[i];
  }
  return out;
}

// Stands for a figure that does not exist, to tell it from a real 0. The practice table's note
// explains the same dash to the reader.
constexpr const char* NONE = "\xE2\x80\x93";

// Rounds to the nearest whole per cent in integers, a half going up: 2 of 3 gives (200 + 1) / 3 =
// 67, 1 of 8 gives (100 + 4) / 8 = 13. A whole of 0 gives the dash and so avoids the division.
std::string percent(long long part, long long whole) {
  if (whole == 0) return NONE;
  return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

// The thinking time is kept in tenths and rounded to whole seconds: 47 tenths give 52 / 10 = 5, 44
// give 4.
std::string quiz_text(const Result& best) {
  if (best.asked == 0) return NONE;
  return fill_text(
      // TRANSLATORS: a best quiz in the class report: right/asked, seconds.
      arkenta::text("{right}/{asked}, {seconds} s"),
      {{"right", std::to_string(best.right)},
       {"asked", std::to_string(best.asked)},
       {"seconds", std::to_string((best.thinking_tenths + 5) / 10)}});
}

// A mean as a teacher writes it: "23", "1.5".
std::string mean_text(double mean) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", mean);
  std::string text = s;
  // The size check comes first because size() - 2 would wrap round on a shorter string. 2.96 is
  // printed as "3.0" and becomes "3", while "1.5" stays.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
    text.resize(text.size() - 2);
  return text;
}

// Declared ahead, since class_mean_text uses it before its definition.
std::string players_text(int players);
// "Class mean" over the count of players, on two lines.
std::string class_mean_text(int players) {
  // ReportPages::row splits the cell at this newline, so a translation must keep it for the count
  // to stand small under the title.
  return fill_text(arkenta::text("Class mean\n{players}"),
                   {{"players", players_text(players)}});
}

std::string players_text(int players) {
  return fill_text(
      arkenta::plural_text("{count} player", "{count} players", players),
      {{"count", std::to_string(players)}});
}

// The class's row: the mean of the players' figures, each player counting
// once, however much they played. A quiz level and a practice column
// average only the players who have a figure there.
struct ClassMeans {
  int players = 0;
  // While class_means goes through the players these fields, like the shares and seconds below,
  // hold sums; they become means at its end.
  double answers = 0, quizzes = 0;
  // The best quiz's share right and thinking time, and how many took one.
  double quiz_share[QUIZ_LEVELS] = {}, quiz_seconds[QUIZ_LEVELS] = {};
  // Both the divisor of the two sums above and the sign that there is a mean at all: at 0 the cell
  // shows a dash.
  int quiz_players[QUIZ_LEVELS] = {};
  // The share right at the first try, and how many practiced there.
  double practice_share[SOLID_COUNT][LEVEL_NAME_COUNT] = {};
  // The same for practice: how many players answered there, not how many answers they gave.
  int practice_players[SOLID_COUNT][LEVEL_NAME_COUNT] = {};
  std::string last_answer;  // the latest of anyone's
};

// Averages the players' shares instead of pooling their answers. With one player at 9 of 10 and
// another at 1 of 2 the mean is (0.9 + 0.5) / 2 = 70%, where pooling would give 10 of 12, or 83%.
ClassMeans class_means(const std::vector<PlayerSummary>& summaries) {
  ClassMeans m;
  m.players = static_cast<int>(summaries.size());
  for (const PlayerSummary& s : summaries) {
    m.answers += static_cast<double>(s.answers);
    m.quizzes += s.quizzes;
    for (int q = 0; q < QUIZ_LEVELS; ++q) {
      const Result& best = s.best_quiz[q];
      // Leaving the player out here avoids a division by zero and keeps them out of this level's
      // divisor, so a quiz not taken does not pull the mean down.
      if (best.asked == 0) continue;
      // The cast makes this a division of doubles; in integers a share below 1 would become 0.
      m.quiz_share[q] += static_cast<double>(best.right) / best.asked;
      m.quiz_seconds[q] += best.thinking_tenths / 10.0;
      ++m.quiz_players[q];
    }
    for (int t = 0; t < SOLID_COUNT; ++t)
      for (int l = 0; l < LEVEL_NAME_COUNT; ++l) {
        // As with the quizzes: no answer here means no share and no place in the divisor.
        if (s.answered[t][l] == 0) continue;
        m.practice_share[t][l] += static_cast<double>(s.right_first[t][l]) /
                                  static_cast<double>(s.answered[t][l]);
        ++m.practice_players[t][l];
      }
    // Text of the form "YYYY-MM-DD HH:MM" sorts in order of time, and the empty string of a player
    // without answers sorts before it, so a plain comparison finds the latest.
    if (m.last_answer < s.last_answer) m.last_answer = s.last_answer;
  }
  // The comma joins both divisions into one statement, so the test guards the two of them against
  // a class without players.
  if (m.players > 0) m.answers /= m.players, m.quizzes /= m.players;
  // A level that nobody took keeps its sums at 0 and is told apart by its count.
  for (int q = 0; q < QUIZ_LEVELS; ++q)
    if (m.quiz_players[q] > 0) {
      m.quiz_share[q] /= m.quiz_players[q];
      m.quiz_seconds[q] /= m.quiz_players[q];
    }
  for (int t = 0; t < SOLID_COUNT; ++t)
    for (int l = 0; l < LEVEL_NAME_COUNT; ++l)
      if (m.practice_players[t][l] > 0)
        m.practice_share[t][l] /= m.practice_players[t][l];
  return m;
}

// For a share from 0 to 1, rounded to the nearest per cent: 0.667 gives 66.7 + 0.5, cut to 67. The
// cast cuts towards zero, so the added half rounds correctly only for shares that are not
// negative.
std::string share_text(double share) {
  return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%";
}

// A table's heading and its width in points; row() adds up the widths to find where the next
// column starts.
struct Column {
  std::string title;
  double width;
};

// Lays out the pages: a cursor down the page that begins a new page (with
// its heading) when a row would not fit. Drawn twice: first to count the
// pages, then for the file.
class ReportPages {
 public:
  // Opens the first page at once, so drawing can start straight away. `pages` is the total for the
  // footers: 0 in the counting run, the counted number in the real one.
  ReportPages(cairo_t* cr, const Paper& paper, int pages,
              const std::string& summary)
      : cr_(cr), paper_(paper), pages_(pages), summary_(summary) {
    begin_page();
  }
  // Closes the last page and returns how many there were. It must be called once, after the last
  // drawing: without it the last page would get no footer and would not be shown.
  int finish() {
    end_page();
    return page_;
  }
  double width() const { return paper_.width - 2 * PAGE_MARGIN; }
  // Room for `height` more points, on a new page when this one lacks it
  // (which begins with the headings of the table that goes on, if any).
  double take(double height) {
    // The bottom margin and the footer are kept free. The headings called here take room through
    // this same method; that ends because they fit on the page just begun.
    if (y_ + height > paper_.height - PAGE_MARGIN - FOOTER_HEIGHT) {
      end_page();
      begin_page();
      if (table_headings_) table_headings_();
    }
    // Read after the possible page break, since a new page and its repeated headings move the
    // cursor.
    const double at = y_;
    y_ += height;
    return at;
  }
  // A new page now unless `height` more points fit on this one, so that a
  // heading stays with what follows it.
  void keep_room(double height) {
    // Unlike take, this neither moves the cursor nor repeats table headings, so it belongs between
    // tables and not inside one.
    if (y_ + height > paper_.height - PAGE_MARGIN - FOOTER_HEIGHT) {
      end_page();
      begin_page();
    }
  }
  void heading(const std::string& title) {
    // The callers of keep_room count these 24 points as a plain number; a change here has to be
    // made there too.
    const double y = take(24);
    text(cr_, PAGE_MARGIN, y + 16, title, 11.5, true);
  }
  // A note longer than the page's width goes on over more lines, broken
  // at a blank (each other character, a name's blanks too, kept).
  void note(const std::string& note, double gray = 0.3) {
    // `start` and `end` are byte offsets in the note. An `end` of npos means that the rest goes on
    // one line and the note is finished.
    size_t start = 0;
    for (;;) {
      size_t end = std::string::npos;
      if (text_width(cr_, note.substr(start), CELL_TEXT, false) > width()) {
        // The last blank the line fits before, else the first.
        for (size_t blank = note.find(' ', start + 1);
             blank != std::string::npos; blank = note.find(' ', blank + 1)) {
          // Tries the line up to this blank. The first blank is taken even when the line is too
          // wide, so that each turn moves on; a later one is taken only while the line still fits.
          // A rest without a blank is drawn in one piece, however long.
          const std::string line = note.substr(start, blank - start);
          if (end != std::string::npos &&
              text_width(cr_, line, CELL_TEXT, false) > width())
            break;
          end = blank;
        }
      }
      // With `end` at npos the length is far more than what is left, and substr stops at the end
      // of the string.
      note_line(note.substr(start, end - start), gray);
      if (end == std::string::npos) return;
      // Steps over the blank at the break, so the next line does not begin with it.
      start = end + 1;
    }
  }
  void note_line(const std::string& line, double gray) {
    const double y = take(ROW);
    text(cr_, PAGE_MARGIN, y + 9, line, CELL_TEXT, false, Align::LEFT, gray);
  }
  // A cell's text may hold a second line ("75%\n9 of 12"), smaller and in
  // gray under the first; a row is as tall as its tallest cell.
  void row(const std::vector<Column>& columns,
           const std::vector<std::string>& cells, bool bold, bool rule) {
    // The height has to be known before the room is taken: one cell with a newline makes the whole
    // row taller, and the row then moves to a new page in one piece.
    bool two_lines = false;
    for (const std::string& cell : cells)
      two_lines = two_lines || cell.find('\n') != std::string::npos;
    const double y = take(two_lines ? ROW + SECOND_LINE : ROW);
    // Drawn after take, so the rule lands on the same page as its row, just under the row's top
    // edge.
    if (rule) {
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_set_line_width(cr_, 0.5);
      cairo_move_to(cr_, PAGE_MARGIN, y + 1);
      cairo_line_to(cr_, PAGE_MARGIN + width(), y + 1);
      cairo_stroke(cr_);
    }
    double x = PAGE_MARGIN;
    // Stops at the shorter of the two lists: surplus cells are not drawn, and missing ones leave
    // their columns empty.
    for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
      const size_t newline = cells[i].find('\n');
      // Without a newline the position is npos and the whole cell is the first line.
      const std::string first = cells[i].substr(0, newline);
      // The first column to the left, numbers to the right of theirs.
      const double at = i == 0 ? x : x + columns[i].width - 4;
      // The first column holds names and starts at its left edge; the others end 4 points before
      // their right edge, which keeps neighbouring figures apart.
      const Align align = i == 0 ? Align::LEFT : Align::RIGHT;
      text(cr_, at, y + 9.5, first, CELL_TEXT, bold, align);
      if (newline != std::string::npos)
        text(cr_, at, y + 9.5 + SECOND_LINE, cells[i].substr(newline + 1),
             SECOND_TEXT, false, align, 0.4);
      x += columns[i].width;
    }
  }
  // For drawing that is not a row or a note, such as charts and nets. Its caller gets the height
  // from take first, which may begin a new page.
  cairo_t* cr() const { return cr_; }
  // What a table that runs on to a new page draws there first; none after
  // the table.
  void continue_tables_with(std::function<void()> headings) {
    // The function is kept and called at a later page break. The callers' lambdas refer to their
    // local columns, so they must pass nullptr here before those go out of scope.
    table_headings_ = std::move(headings);
  }

 private:
  void begin_page() {
    // Counted first, so that page_ is the number of the open page, from 1, when its footer is
    // drawn.
    ++page_;
    header(cr_, paper_, arkenta::text("Class report"), {summary_}, "");
    y_ = PAGE_MARGIN + HEADER_HEIGHT;
  }
  void end_page() {
    // The footer has to come before cairo_show_page, which finishes the page; what is drawn later
    // goes on the next one.
    footer(cr_, paper_, "arkenta-sheets --report", page_, pages_);
    cairo_show_page(cr_);
  }

  // Borrowed: whoever created the context destroys it, and must keep it until finish has run.
  cairo_t* cr_;
  Paper paper_;
  int pages_;
  std::string summary_;
  int page_ = 0;
  // The top of the free room on the open page; it grows downwards, as cairo's y does.
  double y_ = 0;
  std::function<void()> table_headings_;
};

std::vector<Column> player_columns(double width) {
  std::vector<Column> c = {{arkenta::text("Player"), width * NAME_SHARE}};
  const double rest = width * (1 - NAME_SHARE);
  // The divisor counts the last column as one and a half cells, for its date with the time. It is
  // given what the others leave: 3 + QUIZ_LEVELS + 0.5 less 2 + QUIZ_LEVELS, which is 1.5 cells.
  const double cell = rest / (3 + QUIZ_LEVELS + 0.5);
  c.push_back({arkenta::text("Answers"), cell});
  c.push_back({arkenta::text("Quizzes"), cell});
  for (int q = 1; q <= QUIZ_LEVELS; ++q)
    c.push_back({fill_text(arkenta::text("Quiz Level {level}"),
                           {{"level", std::to_string(q)}}),
                 cell});
  c.push_back({arkenta::text("Last answer"), rest - cell * (2 + QUIZ_LEVELS)});
  return c;
}

// The order must follow player_columns, since row() matches cells to columns by position alone.
std::vector<std::string> player_cells(const std::string& name,
                                      const PlayerSummary& s) {
  std::vector<std::string> cells = {name, std::to_string(s.answers),
                                    std::to_string(s.quizzes)};
  for (const Result& best : s.best_quiz) cells.push_back(quiz_text(best));
  cells.push_back(s.last_answer.empty() ? NONE : s.last_answer);
  return cells;
}

// The class's row under the same columns. Where a cell says how many players its mean rests on,
// that goes after a newline and so in small print.
std::vector<std::string> class_player_cells(const ClassMeans& m) {
  std::vector<std::string> cells = {class_mean_text(m.players),
                                    mean_text(m.answers), mean_text(m.quizzes)};
  for (int q = 0; q < QUIZ_LEVELS; ++q)
    cells.push_back(
        m.quiz_players[q] == 0
            ? NONE
            // TRANSLATORS: a quiz level's class mean: the share right,
            // the thinking time; on the next line of how many players.
            : fill_text(arkenta::text("{share}, {seconds} s\nof {players}"),
                        {{"share", share_text(m.quiz_share[q])},
                         {"seconds", std::to_string(static_cast<int>(
                                         m.quiz_seconds[q] + 0.5))},
                         {"players", players_text(m.quiz_players[q])}}));
  cells.push_back(m.last_answer.empty()
                      ? NONE
                      : fill_text(arkenta::text("{when}\nthe latest"),
                                  {{"when", m.last_answer}}));
  return cells;
}

std::vector<Column> practice_columns(double width) {
  std::vector<Column> c = {{arkenta::text("Player"), width * NAME_SHARE}};
  const double cell =
      width * (1 - NAME_SHARE) / (SOLID_COUNT * LEVEL_NAME_COUNT);
  // Solid outside, level inside: practice_heading and both functions that fill the practice cells
  // rely on this order.
  for (int t = 0; t < SOLID_COUNT; ++t)
    for (int l = 0; l < LEVEL_NAME_COUNT; ++l)
      c.push_back({level_title(l), cell});
  // The title names the level alone; the solid stands once above its group, drawn by
  // practice_heading.
  return c;
}

std::vector<std::string> practice_cells(const std::string& name,
                                        const PlayerSummary& s) {
  std::vector<std::string> cells = {name};
  for (int t = 0; t < SOLID_COUNT; ++t)
    for (int l = 0; l < LEVEL_NAME_COUNT; ++l)
      cells.push_back(
          s.answered[t][l] == 0
              ? NONE
              : fill_text(
                    // TRANSLATORS: a player's practice: the share
                    // right at the first try; right of answered.
                    arkenta::text("{share}\n{right} of {answered}"),
                    {{"share", percent(s.right_first[t][l], s.answered[t][l])},
                     {"right", std::to_string(s.right_first[t][l])},
                     {"answered", std::to_string(s.answered[t][l])}}));
  return cells;
}

// The first cell counts the whole class, while the small line of each column counts the players
// who practiced there, which may be fewer.
std::vector<std::string> class_practice_cells(const ClassMeans& m) {
  std::vector<std::string> cells = {class_mean_text(m.players)};
  for (int t = 0; t < SOLID_COUNT; ++t)
    for (int l = 0; l < LEVEL_NAME_COUNT; ++l)
      cells.push_back(
          m.practice_players[t][l] == 0
              ? NONE
              : fill_text(
                    // TRANSLATORS: a practice column's class mean: the
                    // share; of how many players.
                    arkenta::text("{share}\nof {count}"),
                    {{"share", share_text(m.practice_share[t][l])},
                     {"count", std::to_string(m.practice_players[t][l])}}));
  return cells;
}

std::vector<std::string> titles_of(const std::vector<Column>& columns) {
  std::vector<std::string> titles;
  for (const Column& c : columns) titles.push_back(c.title);
  return titles;
}

// A row per player, a rule, and the class's means in bold.
using CellsOf = std::vector<std::string> (*)(const std::string& name,
                                             const PlayerSummary& summary);
void table_rows(ReportPages& pages, const std::vector<Column>& columns,
                const ClassReport& report,
                const std::vector<PlayerSummary>& summaries,
                const std::vector<std::string>& class_cells, CellsOf cells) {
  // summaries[i] belongs to players[i], so both lists must have the same length and order. The
  // rule over the first player parts the rows from the headings.
  for (size_t i = 0; i < report.players.size(); ++i)
    pages.row(
        columns,
        cells(printable(report.players[i].name, NAME_LENGTH), summaries[i]),
        false, i == 0);
  pages.row(columns, class_cells, true, true);
}

// The headings of the practice table: each solid over its three levels.
void practice_heading(ReportPages& pages, const std::vector<Column>& columns) {
  const double y = pages.take(ROW);
  double x = PAGE_MARGIN + columns[0].width;
  // Takes the columns after the first to be equally wide, as practice_columns makes them;
  // otherwise the solids' names would not be centred over their levels.
  const double group = columns[1].width * LEVEL_NAME_COUNT;
  for (int t = 0; t < SOLID_COUNT; ++t) {
    text(pages.cr(), x + group / 2, y + 9.5, solid_title(t), CELL_TEXT, true,
         Align::CENTRE);
    x += group;
  }
  pages.row(columns, titles_of(columns), true, false);
}

// A difficulty or a skill in logits, with its sign: "+1.2", "-0.4".
std::string logits_text(double x) {
  char s[16];
  std::snprintf(s, sizeof s, "%+.1f", x);
  return s;
}

// One player's chart at (x, y): the name, the frame, the dotted line where a
// new player starts, and a line per solid over the player's answers.
void skill_chart(cairo_t* cr, double x, double y, const std::string& name,
                 const std::vector<SkillPoint>& history) {
  text(cr, x, y + 9, printable(name, NAME_LENGTH), CELL_TEXT, true);
  // The 22 points kept free at the right hold the scale's two labels, which leaves a frame 128
  // wide.
  const double left = x, top = y + 14, width = CHART_WIDTH - 22,
               height = CHART_FRAME;
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, left, top, width, height);
  cairo_stroke(cr);
  // Turns a skill into a height on the page, where y grows downwards: 3 gives top, 0 gives top +
  // 31, -3 gives top + 62. A skill of 5 is clamped to 3 and so stays within the frame.
  const auto y_of = [&](double skill) {
    const double share =
        (std::clamp(skill, CHART_LOWEST, CHART_HIGHEST) - CHART_LOWEST) /
        (CHART_HIGHEST - CHART_LOWEST);
    return top + height - share * height;
  };
  const double dash[] = {1, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, left, y_of(0));
  cairo_line_to(cr, left + width, y_of(0));
  cairo_stroke(cr);
  // The dash pattern stays set in the context, so without this the skill lines and whatever is
  // drawn after them would be dotted too.
  cairo_set_dash(cr, nullptr, 0, 0);
  text(cr, left + width + 1, top + 5, logits_text(CHART_HIGHEST), 5, false,
       Align::LEFT, 0.4);
  text(cr, left + width + 1, top + height, logits_text(CHART_LOWEST), 5, false,
       Align::LEFT, 0.4);
  // The empty frame with a dash is still drawn, so a player without points keeps a place in the
  // grid.
  if (history.empty()) {
    text(cr, left + width / 2, top + height / 2 - 3, NONE, CELL_TEXT, false,
         Align::CENTRE, 0.4);
    return;
  }
  const size_t n = history.size();
  cairo_set_line_width(cr, 0.8);
  // A point of the history holds the skills on all the solids, so each line runs the full width
  // and stays level where the answers were about other solids.
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    cairo_set_source_rgb(cr, CHART_COLOURS[t][0], CHART_COLOURS[t][1],
                         CHART_COLOURS[t][2]);
    for (size_t i = 0; i < n; ++i) {
      // Spreads the points evenly over the frame: with 5 of them they lie 128 / 4 = 32 apart. The
      // scale is the player's own, so charts of players with different numbers of answers do not
      // line up. A single point goes to the middle, which also avoids dividing by n - 1 = 0.
      const double at = left + (n == 1 ? width / 2
                                       : width * static_cast<double>(i) /
                                             static_cast<double>(n - 1));
      if (i == 0)
        cairo_move_to(cr, at, y_of(history[i].skill[t]));
      else
        cairo_line_to(cr, at, y_of(history[i].skill[t]));
    }
    // A path of a single point has no length to stroke; this short piece makes it show as a dot.
    if (n == 1) cairo_rel_line_to(cr, 0.8, 0);
    cairo_stroke(cr);
  }
}

void skill_charts(ReportPages& pages, const ClassReport& report,
                  const std::vector<std::vector<SkillPoint>>& histories) {
  cairo_t* cr = pages.cr();
  // The heading, the legend and the first row of charts, 24 + 13 + 86 = 123 points, stay on one
  // page.
  pages.keep_room(24 + ROW + CHART_HEIGHT);
  // TRANSLATORS: a heading of the class report.
  pages.heading(arkenta::text("Skill by solid, after each answer"));
  // The legend: each solid's colour and name.
  const double y = pages.take(ROW);
  double x = PAGE_MARGIN;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    cairo_set_source_rgb(cr, CHART_COLOURS[t][0], CHART_COLOURS[t][1],
                         CHART_COLOURS[t][2]);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, y + 6.5);
    cairo_line_to(cr, x + 14, y + 6.5);
    cairo_stroke(cr);
    text(cr, x + 18, y + 9, solid_title(t), CELL_TEXT);
    x += 100;
  }
  // At least 1, since the loop below steps by this number and would not move on with 0. A width of
  // 780 gives 5 charts side by side.
  const int across = std::max(1, static_cast<int>(pages.width() / CHART_WIDTH));
  for (size_t i = 0; i < report.players.size(); i += across) {
    // Taken once for a whole row of charts, so a page break falls between rows and not within one.
    const double top = pages.take(CHART_HEIGHT);
    for (size_t k = i; k < report.players.size() && k < i + across; ++k)
      skill_chart(cr, PAGE_MARGIN + CHART_WIDTH * static_cast<double>(k - i),
                  top, report.players[k].name, histories[k]);
  }
  pages.note(
      arkenta::text("Each player's skill on each solid as the program rates "
                    "it after each first answer, in logits; 0 (dotted): where "
                    "a new player starts."));
  pages.note(arkenta::text(
      "A skill 1 above a question's difficulty answers it right about three "
      "times in four."));
}

std::vector<Column> disputed_columns(double width) {
  // The six columns after the question share what the first one leaves.
  const double cell = width * (1 - NAME_SHARE) / 6;
  // TRANSLATORS: the columns of the class report's table of the questions
  // to look at, each at most 14 characters.
  return {{arkenta::text("Question"), width * NAME_SHARE},
          {arkenta::text("Bank's level"), cell},
          {arkenta::text("Bank's start"), cell},
          {arkenta::text("Fitted"), cell},
          {arkenta::text("Gap"), cell},
          {arkenta::text("Answers"), cell},
          {arkenta::text("Right"), cell}};
}

void disputed_table(ReportPages& pages, const ClassReport& report) {
  // Keeps the heading together with the column titles and one row of the table.
  pages.keep_room(24 + 2 * ROW);
  pages.heading(arkenta::text("The questions to look at"));
  // The fit is made here and so once in each of the two runs. They agree on the number of rows
  // because both work from the same records.
  const std::vector<DisputedQuestion> disputed = disputed_questions(
      fit_rasch(report.players), DISPUTED_FEWEST_ANSWERS, DISPUTED_SHOWN);
  if (disputed.empty()) {
    pages.note(fill_text(
        arkenta::text("No question has {count} answers yet: this table "
                      "fills as the class answers."),
        {{"count", std::to_string(DISPUTED_FEWEST_ANSWERS)}}));
    return;
  }
  const std::vector<Column> columns = disputed_columns(pages.width());
  auto headings = [&] { pages.row(columns, titles_of(columns), true, false); };
  headings();
  // Registered after the first headings are drawn. Were it done before, a page break at that very
  // row would draw them twice.
  pages.continue_tables_with(headings);
  // The gap is taken from the unrounded values, so it may differ in the last digit from the two
  // figures beside it: a fit of 1.24 against a start of -0.44 shows +1.2, -0.4 and a gap of +1.7.
  // Question numbers are indexes from 0 and shown from 1.
  for (const DisputedQuestion& d : disputed) {
    pages.row(columns,
              {fill_text(arkenta::text("{solid}, question {number}"),
                         {{"solid", solid_title(d.type)},
                          {"number", std::to_string(d.question + 1)}}),
               level_title(d.level), logits_text(d.start),
               logits_text(d.fitted), logits_text(d.fitted - d.start),
               std::to_string(d.answers), percent(d.right, d.answers)},
              false, false);
  }
  // From here on a page break must not bring the table's headings back over the notes, and the
  // lambda's columns are about to go out of scope.
  pages.continue_tables_with(nullptr);
  pages.note(fill_text(
      arkenta::text("A Rasch fit over all the class's first answers: each "
                    "question's difficulty against where the bank's score "
                    "starts it, in logits, the largest gap first; questions "
                    "of {count} answers or more."),
      {{"count", std::to_string(DISPUTED_FEWEST_ANSWERS)}}));
  pages.note(arkenta::text(
      "Gap above 0: harder for this class than the bank says; below 0: "
      "easier. These are the questions to try yourself."));
}

// Draws the whole report and is called for both runs, so it takes its data as const and leaves the
// page count to ReportPages.
void draw_report(ReportPages& pages, const ClassReport& report,
                 const std::vector<PlayerSummary>& summaries,
                 const ClassMeans& means,
                 const std::vector<MissedQuestion>& missed,
                 const std::vector<SolidData>& solids) {
  cairo_t* cr = pages.cr();
  const double width = pages.width();

  pages.heading(arkenta::text("Players"));
  const std::vector<Column> columns = player_columns(width);
  auto player_headings = [&] {
    pages.row(columns, titles_of(columns), true, false);
  };
  player_headings();
  // Set for the rows of this table alone; the call with nullptr after them ends it.
  pages.continue_tables_with(player_headings);
  table_rows(pages, columns, report, summaries, class_player_cells(means),
             player_cells);
  pages.continue_tables_with(nullptr);
  pages.note(arkenta::text(
      "Answers: practice questions answered and quiz questions asked. Each "
      "quiz level shows the best quiz: right of asked, thinking time."));
  pages.note(arkenta::text(
      "Class mean: the mean of the players' figures, each player counting "
      "once; at a quiz level, of the best quizzes of the players who took "
      "one (their share right and thinking time)."));

  pages.heading(arkenta::text("Practice: the share right at the first try"));
  const std::vector<Column> practice = practice_columns(width);
  // Wraps the two lines of headings, solids over levels, in a function without arguments, as
  // continue_tables_with needs.
  auto practice_headings = [&] { practice_heading(pages, practice); };
  practice_headings();
  pages.continue_tables_with(practice_headings);
  table_rows(pages, practice, report, summaries, class_practice_cells(means),
             practice_cells);
  pages.continue_tables_with(nullptr);
  pages.note(arkenta::text(
      "Each player: the share right at the first try, and right of "
      "answered. \u2013: no practice question of that solid and level."));
  pages.note(arkenta::text(
      "Class mean: the mean of the shares of the players who practiced "
      "there, each player counting once, and how many they are."));

  // Askings come from records of version 2. One player who has some is enough for the charts, the
  // fit and the list of missed questions; the others then show an empty chart.
  bool any_answers = false;
  for (const PlayerRecord& p : report.players)
    any_answers = any_answers || !p.askings.empty();
  if (any_answers) {
    skill_charts(pages, report, skill_histories(report.players));
    disputed_table(pages, report);
  }

  pages.heading(arkenta::text("The questions most often missed"));
  if (!any_answers) {
    pages.note(arkenta::text(
        "These records keep totals per practice session, not the answer to "
        "each question (records of version 1): this list fills once the "
        "records keep each answer."));
  } else if (missed.empty()) {
    pages.note(arkenta::text("No question was missed."));
  } else {
    // At least 1 again, so that the loop over the rows moves on.
    const int across = std::max(1, static_cast<int>(width / MISSED_WIDTH));
    for (size_t i = 0; i < missed.size(); i += across) {
      const double y = pages.take(MISSED_HEIGHT);
      for (size_t k = i; k < missed.size() && k < i + across; ++k) {
        const MissedQuestion& m = missed[k];
        const double x =
            PAGE_MARGIN + MISSED_WIDTH * static_cast<double>(k - i);
        const Box box{x + 4, y + 4, MISSED_WIDTH - 8, MISSED_HEIGHT - 34};
        // write_class_report loads the solids whenever `missed` has an entry, so the data is there
        // when this line is reached.
        const SolidData& solid = solids[m.type];
        draw_flat_net(cr, solid, questions[m.type][m.level][m.question][0],
                      fit_flat_net(solid, box), true);
        text(cr, x + 4, y + MISSED_HEIGHT - 18,
             fill_text(arkenta::text("{solid}, {level}, question {number}"),
                       {{"solid", solid_title(m.type)},
                        {"level", level_title(m.level)},
                        {"number", std::to_string(m.question + 1)}}),
             CELL_TEXT, true);
        // The plural goes by how often the question was asked, not by how often it was missed:
        // "missed 1 of 3 times".
        text(cr, x + 4, y + MISSED_HEIGHT - 8,
             fill_text(arkenta::plural_text("missed {missed} of {count} time",
                                            "missed {missed} of {count} times",
                                            m.asked),
                       {{"missed", std::to_string(m.missed)},
                        {"count", std::to_string(m.asked)}}),
             CELL_TEXT);
      }
    }
    pages.note(arkenta::text(
        "Each time a question was shown counts once, its second try in "
        "practice with it; missed: wrong at the first answer."));
  }

  // These lines hold paths as they were given, so they pass through printable before they are
  // drawn, cut in the middle beyond 160 characters; the gray of 0 makes them black.
  if (!report.left_out.empty()) {
    pages.heading(arkenta::text("Files not read"));
    for (const std::string& line : report.left_out)
      pages.note(printable(line, 160), 0);
  }
}

}  // namespace

// Returns false with the reason in `error` when the data files are needed and cannot be found or
// loaded, or when the PDF cannot be written.
bool write_class_report(const std::string& path, const ClassReport& report,
                        std::string* error) {
  // Built in the order of report.players; table_rows pairs the two lists by index.
  std::vector<PlayerSummary> summaries;
  std::vector<Result> all;
  for (const PlayerRecord& p : report.players) {
    summaries.push_back(summarise(p.results));
    all.insert(all.end(), p.results.begin(), p.results.end());
  }
  // Summarises everyone's results in one, for the number of answers under the title. The class's
  // row does not use it, since its means count each player once.
  const PlayerSummary totals = summarise(all);
  const ClassMeans means = class_means(summaries);
  const std::vector<MissedQuestion> missed =
      most_missed(report.players, MISSED_SHOWN);

  // The nets of the missed questions need the data files.
  std::vector<SolidData> solids(SOLID_COUNT);
  if (!missed.empty()) {
    // A copy, because find_data_folder takes a pointer to the folder while the report is const.
    std::string dir = report.data_dir;
    if (!find_data_folder(&dir, error)) return false;
    for (int t = 0; t < SOLID_COUNT; ++t)
      if (!load_solid(dir, t, &solids[t], error)) return false;
  }

  long long answers = totals.answers;
  const long players = static_cast<long>(report.players.size());
  const long left_out = static_cast<long>(report.left_out.size());
  // The number of files is handed over in either case; the shorter text simply has no place for
  // it.
  const std::string summary = fill_text(
      left_out == 0
          // TRANSLATORS: the report's summary under its title: "3 players,
          // 46 answers"; then how many files were not read.
          ? arkenta::text("{players}, {answers}")
          : arkenta::text("{players}, {answers}, {files} not read"),
      {{"players", players_text(static_cast<int>(players))},
       {"answers",
        fill_text(arkenta::plural_text("{count} answer", "{count} answers",
                                       static_cast<long>(answers)),
                  {{"count", std::to_string(answers)}})},
       {"files", fill_text(arkenta::plural_text("{count} file", "{count} files",
                                                left_out),
                           {{"count", std::to_string(left_out)}})}});
  // Height and width change places: the paper is taken as upright, and the wide tables need it
  // lying on its side.
  const Paper landscape{report.paper.name, report.paper.height,
                        report.paper.width};

  // Counting the pages first, on a surface that keeps nothing.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  // A surface of one pixel is enough, because the page breaks follow the height of `landscape` and
  // not that of the surface.
  cairo_t* counting = cairo_create(scratch);
  ReportPages counted(counting, landscape, 0, summary);
  draw_report(counted, report, summaries, means, missed, solids);
  // Has to run before the context is destroyed, since it still draws the last footer; `counted`
  // must not draw after that.
  const int pages = counted.finish();
  cairo_destroy(counting);
  cairo_surface_destroy(scratch);

  return write_pdf(
      path, landscape, arkenta::text("Arkenta class report"),
      [&](cairo_t* cr) {
        // A fresh ReportPages starts again at page 1, this time with the real total for its
        // footers.
        ReportPages drawn(cr, landscape, pages, summary);
        draw_report(drawn, report, summaries, means, missed, solids);
        drawn.finish();
      },
      error);
}

// Returns the program's exit code: 0 once the report is written, 1 when no player could be read or
// the writing failed. A file that cannot be read is reported and left out, and the rest go on.
int make_class_report(const std::vector<std::string>& files,
                      const std::string& data_dir, const Paper& paper,
                      const std::string& output) {
  ClassReport report;
  report.data_dir = data_dir;
  report.paper = paper;
  for (const std::string& file : files) {
    std::vector<PlayerRecord> players;
    std::string why;
    if (read_player_records(file, &players, &why)) {
      // Players are added as they come, without joining equal names: one player's two files give
      // two rows, and each counts in the class's means.
      report.players.insert(report.players.end(), players.begin(),
                            players.end());
    } else {
      const std::string line =
          fill_text(arkenta::text("{file} left out: {reason}"),
                    {{"file", printable_text(file)}, {"reason", why}});
      std::fprintf(stderr, "arkenta-sheets: %s\n", line.c_str());
      // The path is kept as given here, unlike in the message above; draw_report makes it
      // printable when it lists the file.
      report.left_out.push_back(file + ": " + why);
    }
  }
  // Stops before anything is written, so a run without one readable player leaves no empty report
  // behind.
  if (report.players.empty()) {
    std::fprintf(stderr, "arkenta-sheets: %s\n",
                 arkenta::text("no record of results could be read; no report "
                               "written"));
    return 1;
  }
  std::string error;
  if (!write_class_report(output, report, &error)) {
    std::fprintf(stderr, "arkenta-sheets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace arkenta::sheets
