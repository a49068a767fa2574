#include "shell/player_screens.h"

#include <cstring>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "quiz/quiz_screen.h"
#include "shell/key_line.h"
#include "shell/pointer_map.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

// The box: as the notices' framed box, from PLAYER_BOX_TOP down to below
// its list: too tall for the save area, so the work area is cleared when it
// closes, as a page's is.
constexpr int16_t COLUMN = PLAYER_TEXT_COLUMN;
constexpr int16_t FIELD_CELLS = 30;  // the name, its cursor and the hint

// The words of the box, in one place. The hint stands in the empty name:
// on a phone a tap there brings up the keyboard.
// TRANSLATORS: the player box's lines: at most 36 characters each.
constexpr const char* TITLE = text_marker("Who is playing?");
constexpr const char* TYPE_FIRST = text_marker("Type your name:");
constexpr const char* TYPE_NEW = text_marker("Type a new name:");
constexpr const char* KEYBOARD_HINT =
    // TRANSLATORS: shown in the empty name's field, at most 28 characters.
    text_marker("(tap here for the keyboard)");
constexpr const char* PICK = text_marker("Or pick a player:");
constexpr const char* OTHERS = text_marker("Others: type the name.");
constexpr const char* ENTER_FIRST =
    // TRANSLATORS: {enter} and {esc} are the keys' names below; a finger taps
    // them.
    text_marker("Type a name, then press {enter}.");
constexpr const char* ENTER_LINE =
    text_marker("Pick or type, then press {enter}.");
constexpr const char* ESC_KEEPS = text_marker("{esc} keeps {player}.");
// TRANSLATORS: the names of the keys Enter and Esc, as the keys' lines show
// them.
constexpr const char* ENTER_KEY = text_marker("<Enter>");
constexpr const char* ESC_KEY = text_marker("<Esc>");
constexpr const char* CONTROL_NOTE =
    text_marker("Letters, digits and signs only.");
constexpr const char* LENGTH_NOTE =
    text_marker("A name has at most 16 characters.");

// A text of the box as drawn: the language's, in the PC character set.
std::string drawn(const char* marked) { return pc_text_of_utf8(text(marked)); }

constexpr ScreenRect FIELD = player_name_field(FIELD_CELLS);

ScreenRect list_bar(int i) { return player_list_bar(i, PLAYER_NAME_LENGTH); }

struct Box {
  std::vector<std::string> listed;  // UTF-8, as stored
  bool more;                        // players left out of the list
  std::string name;                 // typed, in the PC character set
  int row;                          // the bar: 0 the name, 1 + i listed i
  const char* note;                 // marked for the catalogue, "" for none
  KeyLine esc_line;                 // "<Esc> keeps Ann."
  // Under the list: the line on players left out, the two key lines, the
  // box's bottom edge.
  int16_t others_row, enter_row, esc_row, bottom;
};

KeyLine enter_line(const Box& box) {
  return key_line(box.listed.empty() ? ENTER_FIRST : ENTER_LINE, ENTER_KEY, "");
}

void draw_frame(const Box& box) {
  frame_box({INFO_BOX_LEFT, INFO_BOX_RIGHT, PLAYER_BOX_TOP, box.bottom});
  draw_text(drawn(TITLE).c_str(), COLUMN, PLAYER_TITLE_ROW, 14);
  const bool any = !box.listed.empty();
  draw_text(drawn(any ? TYPE_NEW : TYPE_FIRST).c_str(), COLUMN,
            PLAYER_NAME_LABEL_ROW, 15);
  if (any) draw_text(drawn(PICK).c_str(), COLUMN, PLAYER_PICK_ROW, 15);
  if (box.more) draw_text(drawn(OTHERS).c_str(), COLUMN, box.others_row, 7);
  draw_text(enter_line(box).line.c_str(), COLUMN, box.enter_row, 7);
  draw_text(box.esc_line.line.c_str(), COLUMN, box.esc_row, 7);
}

// The name with the cursor while the bar is on it, the hint while it is
// empty, the note under it, and the list with its bar.
void draw_state(const Box& box) {
  set_colour(0);
  fill_rectangle(FIELD);
  const std::string shown = box.name + (box.row == 0 ? "_" : "");
  draw_text(shown.c_str(), COLUMN, PLAYER_NAME_ROW, 15);
  if (box.name.empty()) {
    draw_text(drawn(KEYBOARD_HINT).c_str(), static_cast<int16_t>(COLUMN + 1),
              PLAYER_NAME_ROW, 7);
  }
  set_colour(8);
  fill_rectangle(8 * COLUMN, PLAYER_NOTE_ROW, 8 * INFO_BOX_RIGHT - 4,
                 PLAYER_NOTE_ROW + TEXT_LINE_ROWS - 1);
  if (box.note[0] != '\0')
    draw_text(drawn(box.note).c_str(), COLUMN, PLAYER_NOTE_ROW, 14);
  for (size_t i = 0; i < box.listed.size(); ++i) {
    const bool barred = box.row == static_cast<int>(i) + 1;
    set_colour(barred ? 7 : 8);
    fill_rectangle(list_bar(static_cast<int>(i)));
    const std::string pc = pc_text_of_utf8(box.listed[i]);
    draw_text(pc.c_str(), COLUMN, player_list_row(static_cast<int>(i)),
              barred ? 0 : 15);
  }
}

// The keys that bring the bar from row `from` to row `to` of n, the
// shorter way round.
TapKeys steps(int from, int to, int n) {
  TapKeys keys;
  const int ahead = (to - from + n) % n;
  const bool down = ahead <= n - ahead;
  for (int k = 0; k < (down ? ahead : n - ahead); ++k)
    keys.keys[keys.count++] = down ? KEY_DOWN : KEY_UP;
  return keys;
}

// A tap on the name brings the bar there (and, in the browser, the
// keyboard); on a listed player it picks that player; on <Enter> and <Esc>
// it is that key.
void offer_places(const Box& box) {
  const int rows = 1 + static_cast<int>(box.listed.size());
  TapPlace places[MAX_TAP_PLACES];
  int count = 0;
  places[count++] = {FIELD, steps(box.row, 0, rows)};
  for (size_t i = 0; i < box.listed.size(); ++i) {
    TapPlace& p = places[count++];
    p.area = list_bar(static_cast<int>(i));
    p.area.right = FIELD.right;
    // Between the rows the bars share a row: it belongs to the lower name.
    if (i > 0) ++p.area.top;
    p.keys = steps(box.row, static_cast<int>(i) + 1, rows);
    p.keys.keys[p.keys.count++] = KEY_ENTER;
  }
  const KeyLine enter = enter_line(box);
  places[count++] = words_giving(static_cast<int16_t>(COLUMN + enter.key_at),
                                 box.enter_row, enter.key_length, KEY_ENTER);
  places[count++] =
      words_giving(static_cast<int16_t>(COLUMN + box.esc_line.key_at),
                   box.esc_row, box.esc_line.key_length, KEY_ESC);
  offer_tap_places(places, count);
}

// Who is listed: `keep` first if the record knows it, then the others, the
// last named first, up to LISTED_PLAYERS.
Box listed_box(const std::string& keep,
               const std::vector<std::string>& players) {
  Box box{{}, false, "", 0, "", key_line(ESC_KEEPS, ESC_KEY, keep), 0, 0, 0, 0};
  for (const std::string& p : players)
    if (p == keep) box.listed.push_back(p);
  for (auto p = players.rbegin(); p != players.rend(); ++p) {
    if (*p == keep) continue;
    if (box.listed.size() == LISTED_PLAYERS) {
      box.more = true;
      break;
    }
    box.listed.push_back(*p);
  }
  if (!box.listed.empty() && box.listed[0] == keep) box.row = 1;
  int16_t row = box.listed.empty()
                    ? PLAYER_PICK_ROW
                    : static_cast<int16_t>(
                          player_list_row(static_cast<int>(box.listed.size())) +
                          PLAYER_LIST_GAP);
  if (box.more) {
    box.others_row = row;
    row = static_cast<int16_t>(row + PLAYER_OTHERS_ROWS);
  }
  box.enter_row = row;
  box.esc_row = static_cast<int16_t>(row + TEXT_LINE_ROWS);
  box.bottom = static_cast<int16_t>(box.esc_row + PLAYER_BOX_BELOW_KEYS);
  return box;
}

}  // namespace

bool player_prompt_open = false;

std::string ask_player_name(const std::string& keep,
                            const std::vector<std::string>& players) {
  player_prompt_open = true;
  // A phone's keyboard comes up at a tap on the field; a tap on a listed
  // name picks it.
  read_typed_text(true, {FIELD.left, FIELD.top, FIELD.right - FIELD.left + 1,
                         FIELD.bottom - FIELD.top + 1});
  Box box = listed_box(keep, players);
  const int rows = 1 + static_cast<int>(box.listed.size());
  draw_frame(box);
  std::string chosen = keep;
  for (;;) {
    draw_state(box);
    offer_places(box);
    box.note = "";
    uint16_t code = 0;
    shell_screen = SHELL_PLACES_ONLY;
    const int16_t extended = read_key(&code);
    shell_screen = SHELL_BUSY;
    if (extended == 1) {
      if (code == SCAN_UP) box.row = (box.row + rows - 1) % rows;
      if (code == SCAN_DOWN) box.row = (box.row + 1) % rows;
      continue;
    }
    if (code == CHAR_ESCAPE) break;
    if (code == CHAR_ENTER) {
      if (box.row > 0) {
        chosen = box.listed[box.row - 1];
        break;
      }
      while (!box.name.empty() && box.name.back() == ' ') box.name.pop_back();
      if (!box.name.empty()) chosen = utf8_of_pc_text(box.name);
      break;
    }
    // Typing goes to the name, wherever the bar was.
    box.row = 0;
    if (code == CHAR_BACKSPACE) {
      if (!box.name.empty()) box.name.pop_back();
    } else if (code < 32 || code == 127) {
      box.note = CONTROL_NOTE;
    } else if (box.name.size() >= PLAYER_NAME_LENGTH) {
      box.note = LENGTH_NOTE;
    } else if (code == ' ' && (box.name.empty() || box.name.back() == ' ')) {
      // No blank at the start, nor two in a row.
    } else {
      box.name += static_cast<char>(code);
    }
  }
  offer_tap_places(nullptr, 0);
  // The box is taller than the save area holds: the work area is cleared,
  // as after a page.
  set_colour(0);
  fill_rectangle(NET_VIEW);
  read_typed_text(false);
  player_prompt_open = false;
  return chosen;
}

}  // namespace arkenta
