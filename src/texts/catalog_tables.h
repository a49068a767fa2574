// The catalogues made from the .po files at build time (catalogue_tables
// .cpp in the build folder, written by po_to_table.cmake): one per language,
// every translated message with its forms.
#pragma once

namespace arkenta {

struct CatalogueMessage {
  const char* english;         // msgid
  const char* english_plural;  // msgid_plural, or nullptr
  const char* const* forms;    // msgstr, or msgstr[0..form_count-1]
  int form_count;
};

struct Catalogue {
  const char* language;      // the .po file's name: "de" for de.po
  const char* plural_forms;  // its Plural-Forms header
  const CatalogueMessage* messages;
  int message_count;
};

extern const Catalogue CATALOGUES[];
extern const int CATALOGUES_COUNT;

// Makes `catalogue` the language in use (set_text_language finds it in
// CATALOGUES; a test hands in one of its own). false, English kept, for a
// Plural-Forms it cannot read.
bool use_text_catalogue(const Catalogue& catalogue);

// The catalogues set_text_language chooses from: CATALOGUES, and those a
// test added (a catalogue of a code already there takes its place). The
// caller keeps an added one alive.
void add_text_catalogue(const Catalogue& catalogue);
// Takes an added catalogue away again (English chosen if it was in use).
void forget_text_catalogue(const char* language);
int text_catalogue_count();
const Catalogue& text_catalogue(int i);

}  // namespace arkenta
