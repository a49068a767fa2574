// Which language the program speaks at start: the languages the user wants,
// best first (from the environment, the browser or the system), against the
// catalogues it was built with. English where none matches.
#pragma once

#include <string>
#include <vector>

namespace arkenta {

// The wanted languages as the C library's locale rules give them: the
// locale of messages is LC_ALL, else LC_MESSAGES, else LANG (the first one
// set and not empty). The "C" or "POSIX" locale, or none, wants English
// only; otherwise LANGUAGE's list ("fr_CA:fr:de") comes first, then that
// locale ("de_DE.UTF-8"). A null pointer is a variable not set.
std::vector<std::string> wanted_languages(const char* lc_all,
                                          const char* lc_messages,
                                          const char* lang,
                                          const char* language);
// The same, read from this process's environment.
std::vector<std::string> wanted_languages_of_environment();

// The code of the first wanted language the program has ("en", or a
// catalogue's code): "de_AT.UTF-8", "de-AT" and "de" all want "de". "en"
// when none matches.
std::string best_text_language(const std::vector<std::string>& wanted);
// The same among `have` (codes as text_languages() gives them).
std::string best_text_language(const std::vector<std::string>& wanted,
                               const std::vector<std::string>& have);

// The languages the program can speak: "en" first, then each catalogue's.
std::vector<std::string> text_languages();

// A language's name in its own words ("Deutsch"), from its catalogue's
// entry for the English "English"; the code when it has none.
std::string language_own_name(const std::string& code);

}  // namespace arkenta
