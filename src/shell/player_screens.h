// Who is playing: the box that asks for a player's name, on the first
// start of the complete edition and from Control > Player...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arkenta {

constexpr int PLAYER_NAME_LENGTH = 16;
// The most players the box lists; others are chosen by typing their names.
constexpr int LISTED_PLAYERS = 5;

// Asks "Who is playing?" and returns the player (UTF-8): one of `players`
// picked with Up, Down and Enter or a tap on the name, a new name typed
// (printable characters only, at most PLAYER_NAME_LENGTH of them: control
// keys are not taken, and a line under the name says so when one is
// pressed), or `keep` after Esc or Enter on an empty name. A name listed or
// kept comes back exactly as given, whatever the PC character set can show
// of it. `keep` is listed first (when it is one of `players`) and the bar
// starts on it; then the other players, the last named first.
std::string ask_player_name(const std::string& keep,
                            const std::vector<std::string>& players);

// True while that box waits for keys (for those who look on: tests).
extern bool player_prompt_open;

// Where the box draws is in display/screen_layout.h (PLAYER_...).

}  // namespace arkenta
