// Reading a .po file (the form translators use) and writing its messages as
// the table the program reads (texts/catalog_tables.h).
#pragma once

#include <string>
#include <vector>

namespace arkenta {

struct PoMessage {
  std::string english;         // msgid, its bytes
  std::string english_plural;  // msgid_plural, empty for none
  bool has_plural = false;
  std::vector<std::string> forms;  // msgstr, or msgstr[0..]
};

struct PoFile {
  std::string language;             // the file's name without .po
  std::string plural_forms;         // its header's Plural-Forms
  std::vector<PoMessage> messages;  // translated and not fuzzy; no header
};

// false, with "file:line: reason", for a file it cannot read.
bool read_po_file(const std::string& path, PoFile* po, std::string* error);

// The C++ source of the table `name` (and `name`_COUNT) of the catalogues.
std::string catalogue_table_source(const std::vector<PoFile>& files,
                                   const std::string& name);

// po_to_table OUTPUT NAME FILE.po...: writes the table; 1 and a line on
// standard error for a file it cannot read.
int run_po_to_table(int argc, char** argv);

}  // namespace arkenta
