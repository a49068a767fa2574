#pragma once
// A line of a box that names a key ("<Enter> chooses it."): the sentence in
// the language shown, with the key's name filled in, and where that name
// stands in it, so that a finger can tap the name as the key.
#include <string>

namespace arkenta {

struct KeyLine {
  std::string line;  // PC text
  int key_at = 0, key_length = 0;
};

// `sentence` holds {enter} or {esc} for the key's name `key_name` (both
// catalogue entries), and {player} for `player`.
KeyLine key_line(const char* sentence, const char* key_name,
                 const std::string& player = "");

}  // namespace arkenta
