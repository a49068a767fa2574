// The language of the sheets and of the tool's messages: --lang, else the
// locale the environment names, as every program of the system reads it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace arkenta::sheets {

// The code of the catalogue a locale's name chooses ("de_AT.UTF-8" gives
// "de", "pt_BR" a "pt_BR" catalogue before a "pt" one), "en" for English
// and for the C and POSIX locales, "" when no catalogue is of its language.
std::string language_of_locale(const std::string& locale);

// The language the environment asks for: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides; English where it names no
// language there is a catalogue of. `variable` reads one (getenv).
std::string language_of_environment(
    const std::function<const char*(const char*)>& variable);

// The codes --lang takes: "en" and each catalogue's.
std::vector<std::string> language_codes();

}  // namespace arkenta::sheets
