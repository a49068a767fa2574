#include "shell/language_box.h"

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "shell/key_line.h"
#include "shell/pointer_map.h"
#include "shell/shell_screen.h"
#include "texts/language_choice.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

// The box: byte columns 11 to 50, as the player box, from row 50 down to
// below its list; the work area is cleared when it closes, as after the
// player box.
constexpr int16_t BOX_LEFT = 11, BOX_RIGHT = 50, BOX_TOP = 50;
constexpr int16_t COLUMN = LANGUAGE_TEXT_COLUMN;
constexpr int16_t TITLE_ROW = 62;
// A language's line: its number, two blanks, its name.
constexpr int LINE_CELLS = 30;

// TRANSLATORS: the Language box's lines: at most 36 characters each.
constexpr const char* TITLE = text_marker("Read the program in:");
// TRANSLATORS: {enter} and {esc} are the keys' names; a finger taps them.
constexpr const char* KEYS_LINE = text_marker("Pick one, then press {enter}.");
constexpr const char* ESC_LINE = text_marker("{esc} keeps this one.");
constexpr const char* ENTER_KEY = text_marker("<Enter>");
constexpr const char* ESC_KEY = text_marker("<Esc>");

ScreenRect line_bar(int i) {
  const int16_t row = language_row(i);
  return {8 * COLUMN - 4, static_cast<int16_t>(row - 1),
          8 * (COLUMN + LINE_CELLS) + 3, static_cast<int16_t>(row + 13)};
}

std::string numbered(int i, const std::string& code) {
  return pc_text_of_utf8(std::to_string(i + 1) + "  " +
                         language_own_name(code));
}

}  // namespace

std::string ask_language(const std::vector<std::string>& codes,
                         const std::string& now) {
  const int n = static_cast<int>(codes.size());
  int bar = 0;
  for (int i = 0; i < n; ++i)
    if (codes[i] == now) bar = i;
  const KeyLine enter = key_line(KEYS_LINE, ENTER_KEY);
  const KeyLine esc = key_line(ESC_LINE, ESC_KEY);
  const int16_t enter_row = static_cast<int16_t>(language_row(n) + 6);
  const int16_t esc_row = static_cast<int16_t>(enter_row + 14);
  const int16_t bottom = static_cast<int16_t>(esc_row + 20);

  set_colour(1);
  draw_rectangle(8 * BOX_LEFT, BOX_TOP, 8 * BOX_RIGHT - 2,
                 static_cast<int16_t>(bottom - 1));
  draw_rectangle(8 * BOX_LEFT + 1, BOX_TOP + 1, 8 * BOX_RIGHT - 1, bottom);
  set_colour(8);
  fill_rectangle(8 * BOX_LEFT + 1, BOX_TOP + 1, 8 * BOX_RIGHT - 3,
                 static_cast<int16_t>(bottom - 2));
  draw_text(pc_text_of_utf8(text(TITLE)).c_str(), COLUMN, TITLE_ROW, 14);
  draw_text(enter.line.c_str(), COLUMN, enter_row, 7);
  draw_text(esc.line.c_str(), COLUMN, esc_row, 7);

  // A tap on a language chooses it (its number is its key); on <Enter> and
  // <Esc> it is that key.
  TapPlace places[MAX_TAP_PLACES];
  int count = 0;
  for (int i = 0; i < n && i < 9 && count < MAX_TAP_PLACES - 2; ++i) {
    TapPlace& p = places[count++];
    p.area = line_bar(i);
    if (i > 0) ++p.area.top;  // the row the bars share is the lower one's
    p.keys.keys[p.keys.count++] = char_key(static_cast<char>('1' + i));
  }
  places[count++] = words_giving(static_cast<int16_t>(COLUMN + enter.key_at),
                                 enter_row, enter.key_length, KEY_ENTER);
  places[count++] = words_giving(static_cast<int16_t>(COLUMN + esc.key_at),
                                 esc_row, esc.key_length, KEY_ESC);
  offer_tap_places(places, count);

  std::string chosen;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      set_colour(i == bar ? 7 : 8);
      fill_rectangle(line_bar(i));
      draw_text(numbered(i, codes[i]).c_str(), COLUMN, language_row(i),
                i == bar ? 0 : 15);
    }
    uint16_t code = 0;
    shell_screen = SHELL_PLACES_ONLY;
    const int16_t extended = read_key(&code);
    shell_screen = SHELL_BUSY;
    if (extended == 1) {
      if (code == SCAN_UP) bar = (bar + n - 1) % n;
      if (code == SCAN_DOWN) bar = (bar + 1) % n;
      if (code == SCAN_HOME || code == SCAN_PGUP) bar = 0;
      if (code == SCAN_END || code == SCAN_PGDN) bar = n - 1;
      continue;
    }
    if (code == CHAR_ESCAPE) break;
    if (code == CHAR_ENTER) {
      chosen = codes[bar];
      break;
    }
    if (code >= '1' && code < '1' + n && code <= '9') {
      chosen = codes[code - '1'];
      break;
    }
  }
  offer_tap_places(nullptr, 0);
  set_colour(0);
  fill_rectangle(NET_VIEW);
  return chosen;
}

}  // namespace arkenta
