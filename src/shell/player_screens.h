// Who is playing: the box that asks for a player's name, on the first
// start of the complete edition and from Control > Player...
#pragma once

#include <string>
#include <vector>

namespace arkenta {

constexpr int PLAYER_NAME_LENGTH = 16;

// Asks "Who is playing?" and returns the name typed (in the PC character
// set), or `keep` after Enter on an empty name or Esc. Printable characters
// only, at most PLAYER_NAME_LENGTH of them: control keys are not taken,
// and a line under the name says so when one is pressed. `players` (PC
// character set) are listed as those the record knows.
// True while that box waits for keys (for those who look on: tests).
extern bool player_prompt_open;

std::string ask_player_name(const std::string& keep,
                            const std::vector<std::string>& players);

}  // namespace arkenta
