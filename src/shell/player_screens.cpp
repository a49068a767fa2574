#include "shell/player_screens.h"

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "shell/pointer_map.h"

namespace arkenta {

namespace {

// The box: byte columns 11 to 50, rows 130 to 245, as the notices.
constexpr int16_t BOX_LEFT = 11, BOX_RIGHT = 50, BOX_TOP = 130,
                  BOX_BOTTOM = 245;
constexpr int16_t TEXT_COLUMN = 15;
constexpr int16_t NAME_ROW = 166;
constexpr int16_t NOTE_ROW = 187;

void draw_box(const std::vector<std::string>& players) {
  set_colour(1);
  draw_rectangle(8 * BOX_LEFT, BOX_TOP, 8 * BOX_RIGHT - 2, BOX_BOTTOM - 1);
  draw_rectangle(8 * BOX_LEFT + 1, BOX_TOP + 1, 8 * BOX_RIGHT - 1, BOX_BOTTOM);
  set_colour(8);
  fill_rectangle(8 * BOX_LEFT + 1, BOX_TOP + 1, 8 * BOX_RIGHT - 3,
                 BOX_BOTTOM - 2);
  draw_text("Who is playing?", TEXT_COLUMN, 141, 14);
  // The players known, as many as fit on one line.
  if (!players.empty()) {
    std::string line = "Players:";
    for (const std::string& p : players) {
      if (line.size() + p.size() + 2 > 34) break;
      line += (line.size() > 8 ? ", " : " ") + p;
    }
    draw_text(line.c_str(), TEXT_COLUMN, 208, 7);
  }
  draw_text("Type a name, then press <Enter>.", TEXT_COLUMN, 228, 7);
}

// The name with a cursor after it, and the note under it.
void draw_name(const std::string& name, const char* note) {
  set_colour(0);
  fill_rectangle(8 * TEXT_COLUMN - 2, NAME_ROW - 2,
                 8 * (TEXT_COLUMN + PLAYER_NAME_LENGTH + 1) + 1, NAME_ROW + 15);
  const std::string shown = name + "_";
  draw_text(shown.c_str(), TEXT_COLUMN, NAME_ROW, 15);
  set_colour(8);
  fill_rectangle(8 * TEXT_COLUMN, NOTE_ROW, 8 * BOX_RIGHT - 4, NOTE_ROW + 13);
  draw_text(note, TEXT_COLUMN, NOTE_ROW, 14);
}

}  // namespace

bool player_prompt_open = false;

std::string ask_player_name(const std::string& keep,
                            const std::vector<std::string>& players) {
  player_prompt_open = true;
  read_typed_text(true);
  save_rectangle(BOX_LEFT, BOX_RIGHT, BOX_TOP, BOX_BOTTOM);
  draw_box(players);
  std::string name;
  const char* note = "";
  for (;;) {
    draw_name(name, note);
    note = "";
    uint16_t code = 0;
    // A tap is Enter: it takes the name typed, or keeps the one playing.
    // (In the browser a finger's tap brings up the keyboard instead.)
    shell_screen = SHELL_WAITING_FOR_KEY;
    const int16_t extended = read_key(&code);
    shell_screen = SHELL_BUSY;
    if (extended == 1) continue;  // no key without a character
    if (code == CHAR_ENTER || code == CHAR_ESCAPE) {
      if (code == CHAR_ESCAPE || name.empty()) name = keep;
      break;
    }
    if (code == CHAR_BACKSPACE) {
      if (!name.empty()) name.pop_back();
    } else if (code < 32 || code == 127) {
      note = "Letters, digits and signs only.";
    } else if (name.size() >= PLAYER_NAME_LENGTH) {
      note = "A name has at most 16 characters.";
    } else if (code == ' ' && (name.empty() || name.back() == ' ')) {
      // No blank at the start, nor two in a row.
    } else {
      name += static_cast<char>(code);
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) name = keep;
  restore_rectangle(BOX_LEFT, BOX_RIGHT, BOX_TOP, BOX_BOTTOM);
  read_typed_text(false);
  player_prompt_open = false;
  return name;
}

}  // namespace arkenta
