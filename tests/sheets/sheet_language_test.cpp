// The sheets' language from the environment, and their font against every
// letter of the catalogues.
#include "sheet_language.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pdf_pages.h"
#include "texts/catalog_tables.h"

namespace arkenta::sheets {
namespace {

TEST(SheetLanguage, TheFirstLocaleVariableSetDecides) {
  const struct {
    std::map<std::string, std::string> environment;
    const char* language;
  } cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA.ISO-8859-1@euro"}}, "fr"},
      {{{"LANG", "ES"}}, "es"},
      {{{"LC_MESSAGES", "es_MX.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "fr"},
      // Set but empty is not set.
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_AT.UTF-8"}}, "de"},
      // The one that decides names no catalogue's language: English, not
      // the next variable's.
      {{{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "C.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "en_GB.UTF-8"}}, "en"},
  };
  for (const auto& c : cases) {
    const auto variable = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.environment)
      shown += name + "=" + value + " ";
    EXPECT_EQ(language_of_environment(variable), c.language) << shown;
  }
  // --lang's values: a code or a locale's name; "" for none there is.
  EXPECT_EQ(language_of_locale("de"), "de");
  EXPECT_EQ(language_of_locale("fr_BE.UTF-8"), "fr");
  EXPECT_EQ(language_of_locale("xx"), "");
  EXPECT_EQ(language_of_locale(""), "");
}

// The characters of `s` that the font, as cairo chooses it, has no glyph
// for (glyph 0).
std::string missing_glyphs(cairo_t* cr, const std::string& s) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0,
                                       s.c_str(), static_cast<int>(s.size()),
                                       &glyphs, &count, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
    return s;
  std::string missing;
  size_t at = 0;  // the UTF-8 sequence of glyph i (one glyph a character)
  for (int i = 0; i < count && at < s.size(); ++i) {
    size_t end = at + 1;
    while (end < s.size() &&
           (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
      ++end;
    if (glyphs[i].index == 0 && s[at] != '\n')
      missing += s.substr(at, end - at);
    at = end;
  }
  cairo_glyph_free(glyphs);
  return missing;
}

TEST(SheetFont, HasEveryLetterOfEveryCatalogue) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_A8, 10, 10);
  cairo_t* cr = cairo_create(surface);
  for (const cairo_font_weight_t weight :
       {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
    cairo_select_font_face(cr, SHEET_FONT, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(cr, 10);
    // The check sees a letter the font lacks.
    EXPECT_EQ(missing_glyphs(cr,
                             "A\xE6\xBC\xA2"
                             "B"),
              "\xE6\xBC\xA2");
    for (int c = 0; c < CATALOGUES_COUNT; ++c) {
      const Catalogue& catalogue = CATALOGUES[c];
      for (int m = 0; m < catalogue.message_count; ++m) {
        const CatalogueMessage& message = catalogue.messages[m];
        for (int f = 0; f < message.form_count; ++f)
          EXPECT_EQ(missing_glyphs(cr, message.forms[f]), "")
              << catalogue.language << ": " << message.forms[f];
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace arkenta::sheets
