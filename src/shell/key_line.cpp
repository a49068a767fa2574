/*
 * Fills a key's name into a catalogue sentence and finds where it stands in the result.
 */
#include "shell/key_line.h"

#include "display/pc_text.h"
#include "texts/text_catalog.h"

namespace arkenta {

KeyLine key_line(const char* sentence, const char* key_name,
                 const std::string& player) {
  const std::string key = text(key_name);
  KeyLine k;
  k.line = pc_text_of_utf8(fill_text(
      text(sentence), {{"enter", key}, {"esc", key}, {"player", player}}));
  // Converted like the line itself, so position and length count PC characters, not UTF-8 bytes.
  const std::string pc_key = pc_text_of_utf8(key);
  const size_t at = k.line.find(pc_key);
  if (at != std::string::npos) {
    k.key_at = static_cast<int>(at);
    k.key_length = static_cast<int>(pc_key.size());
  }
  return k;
}

}  // namespace arkenta
