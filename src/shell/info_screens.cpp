/*
 * Shows fixed texts and waits for a key, in two forms: a framed box that puts back what it
 * covered, and a full page that leaves the net area blank. About, Ordering Info and the three menu
 * notices go through show_framed_box, the notices by way of show_menu_notice, which builds their
 * lines first. The instructions go through show_text_page. Both forms block in wait_for_any_key,
 * which sets shell_screen for the length of the wait, so a screen is gone again when its function
 * returns.
 */
#include "shell/info_screens.h"

#include <cstdint>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "quiz/quiz_screen.h"
#include "shell/shell_screen.h"

namespace arkenta {

namespace {

// Text, column, row and colour of each line. Columns are set by hand: "Arkenta", 7 characters from
// column 27, ends at column 33, so a text of another length needs a new column to keep its place.
const TextLine ABOUT_LINES[] = {
    {"Arkenta", 27, 134, 15},
    {"Polyfoldometric", 23, 148, 14},
    {"v1.0", 28, 162, 14},
    {"(c) 1990 Arkenta Learning Software", 14, 180, 15},
    {"Springfield, XX", 28, 194, 15},
    {"All rights reserved.", 21, 216, 15},
    {"Press any key to continue ...", 17, 230, 7},
};

const TextLine ORDERING_LINES[] = {
    {"To order Arkenta, write to:", 15, 134, 15},
    {"Arkenta Learning Software", 20, 152, 14},
    {"Suite 100", 20, 166, 14},
    {"1 Example Street", 20, 180, 14},
    {"Springfield, XX 00000", 20, 194, 14},
    {"Mail-Order Price: $79.50", 17, 213, 15},
    {"Press any key to continue ...", 17, 230, 7},
};

// The three notices share their first three lines and differ in the last
// three.
constexpr int NOTICE_LINE_COUNT = 6;
const int16_t NOTICE_COLOURS[NOTICE_LINE_COUNT] = {14, 14, 15, 15, 15, 15};
const char* const OBJECT_NOTICE[NOTICE_LINE_COUNT] = {
    "This menu has been deactivated", "for this demonstration program.",
    "In the complete program, this",  "menu would allow you to select",
    "the type of object you wanted",  "to practice with."};
const char* const LEVEL_NOTICE[NOTICE_LINE_COUNT] = {
    "This menu has been deactivated",  "for this demonstration program.",
    "In the complete program, this",   "menu would allow you to select",
    "the difficulty level you wanted", "to practice with."};
const char* const QUIZ_NOTICE[NOTICE_LINE_COUNT] = {
    "This menu has been deactivated", "for this demonstration program.",
    "In the complete program, this",  "menu would allow you to take",
    "a quiz at various difficulty",   "levels."};

// Drawn as they stand, with no wrapping: the three leading blanks open a paragraph. These 21 lines
// fill the page, so a longer text has to be broken anew within that number.
const char* const INSTRUCTION_LINES[] = {
    "   You can run the Arkenta demonstration by choosing the",
    "Demonstration option on the Control menu.  All menus other",
    "than the Control menu have been deactivated for this",
    "demonstration program.",
    "   Once you have started the demonstration, you will be",
    "presented with a flat, unfolded object to the left, and",
    "three rotating solid objects to the right.  If you were to",
    "fold up the object on the left, its patterns and colors",
    "would match only one of the solid objects on the right.",
    "Your goal is to select that object.  To select an object,",
    "move the light gray background to your choice using the",
    "up- and down-arrow keys and then pressing <Enter>.  If you",
    "are correct, you will be given a different question to",
    "answer.  If not, the unfolded object will fold up and",
    "rotate, showing you how the object looks as a solid.  You",
    "will then have another chance to answer the question.",
    "   The commercial program allows you to choose the object",
    "and difficulty level yourself.  For this demonstration, we",
    "have only provided one easy question from each of the five",
    "object types.  When you are finished, press <Esc> to return",
    "to the menus, and select Quit to leave the program.",
};

// The next key: its character code, or -1 for a key without one.
int wait_for_any_key() {
  uint16_t code = 0;
  shell_screen = SHELL_WAITING_FOR_KEY;  // a tap closes it too
  const int16_t extended = read_key(&code);
  shell_screen = SHELL_BUSY;
  // For an extended key the code is a scan code, which could equal some character's code; -1 keeps
  // the two apart for the caller.
  return extended ? -1 : code;
}

// The line array lives on the stack, which is enough because show_framed_box returns only after
// the key.
void show_menu_notice(const char* const texts[NOTICE_LINE_COUNT]) {
  TextLine lines[NOTICE_LINE_COUNT + 1];
  for (int i = 0; i < NOTICE_LINE_COUNT; ++i) {
    // The row is computed as int, and a braced list refuses the narrowing to int16_t without the
    // cast.
    lines[i] = {texts[i], NOTICE_COLUMN,
                static_cast<int16_t>(NOTICE_FIRST_ROW + TEXT_LINE_ROWS * i),
                NOTICE_COLOURS[i]};
  }
  lines[NOTICE_LINE_COUNT] = {"Press any key to continue ...",
                              NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW, 7};
  show_framed_box(NOTICE_BOX_BOTTOM, lines, NOTICE_LINE_COUNT + 1);
}

}  // namespace

// A dark grey box with a one-pixel black frame on its top and left and a
// two-pixel one on its right and bottom; what was under it comes back when a
// key is pressed.
int show_framed_box(int16_t bottom, const TextLine* lines, int count,
                    const TapPlace* places, int place_count) {
  const BoxCells box = {INFO_BOX_LEFT, INFO_BOX_RIGHT, INFO_BOX_TOP, bottom};
  draw_framed_box(box);
  for (int i = 0; i < count; ++i) {
    draw_text(lines[i].text, lines[i].column, lines[i].row, lines[i].colour);
  }
  // Offered only while the box waits, and withdrawn before it is removed, so that a later tap is
  // not read as one of this box's keys. With the default arguments there are none to offer.
  offer_tap_places(places, place_count);
  const int key = wait_for_any_key();
  offer_tap_places(nullptr, 0);
  // Needs the same cells that draw_framed_box was given, hence the one constant for both.
  remove_framed_box(box);
  return key;
}

void show_text_page(const char* const* lines, int count, const char* prompt) {
  // The whole work area; the bar, the separator and the right panel stay.
  set_colour(8);
  fill_rectangle(NET_VIEW);
  int16_t row = PAGE_FIRST_ROW;
  for (int i = 0; i < count; ++i) {
    draw_text(lines[i], PAGE_TEXT_COLUMN, row, 14);
    row = static_cast<int16_t>(row + TEXT_LINE_ROWS);
  }
  // Only nullptr selects the default prompt; an empty string is drawn as given.
  draw_text(prompt != nullptr ? prompt : "Press a key to continue ...",
            PAGE_PROMPT_COLUMN, PAGE_PROMPT_ROW, 7);
  wait_for_any_key();
  // Nothing under the page was saved, so the area is filled with colour 0 instead of being
  // restored.
  set_colour(0);
  fill_rectangle(NET_VIEW);
}

void show_about_box() {
  // The count follows the table, 7 lines here; this division works on the array itself, not on a
  // pointer to it.
  show_framed_box(LONG_BOX_BOTTOM, ABOUT_LINES,
                  sizeof ABOUT_LINES / sizeof ABOUT_LINES[0]);
}

void show_ordering_info() {
  show_framed_box(LONG_BOX_BOTTOM, ORDERING_LINES,
                  sizeof ORDERING_LINES / sizeof ORDERING_LINES[0]);
}

void show_object_menu_notice() { show_menu_notice(OBJECT_NOTICE); }
void show_level_menu_notice() { show_menu_notice(LEVEL_NOTICE); }
void show_quiz_menu_notice() { show_menu_notice(QUIZ_NOTICE); }

void show_instructions() {
  show_text_page(INSTRUCTION_LINES,
                 sizeof INSTRUCTION_LINES / sizeof INSTRUCTION_LINES[0]);
}

}  // namespace arkenta
