#include "texts/solid_texts.h"

#include "solids/solid_names.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

struct SolidTexts {
  const char* name;
  const char* title;
  const char* sheet_title;
};

constexpr SolidTexts SOLID_TEXTS[] = {
    // TRANSLATORS: the solids' names: in a sentence, as a heading (at most 13
    // characters), and on the printed sheets.
    {text_marker("tetrahedron"), text_marker("Tetrahedron"),
     text_marker("Tetrahedron")},
    {text_marker("hexahedron"), text_marker("Hexahedron"),
     text_marker("Hexahedron (cube)")},
    {text_marker("octahedron"), text_marker("Octahedron"),
     text_marker("Octahedron")},
    {text_marker("dodecahedron"), text_marker("Dodecahedron"),
     text_marker("Dodecahedron")},
    {text_marker("icosahedron"), text_marker("Icosahedron"),
     text_marker("Icosahedron")},
};
static_assert(sizeof SOLID_TEXTS / sizeof SOLID_TEXTS[0] == SOLID_COUNT);

struct LevelTexts {
  const char* name;
  const char* title;
};
constexpr LevelTexts LEVEL_TEXTS[] = {
    // TRANSLATORS: the levels' names: in a sentence, and as a heading or a
    // menu item (at most 11 characters).
    {text_marker("easy"), text_marker("Easy")},
    {text_marker("medium"), text_marker("Medium")},
    {text_marker("difficult"), text_marker("Difficult")},
};
static_assert(sizeof LEVEL_TEXTS / sizeof LEVEL_TEXTS[0] == LEVEL_NAME_COUNT);

}  // namespace

const char* solid_name(int type) { return text(SOLID_TEXTS[type].name); }
const char* solid_title(int type) { return text(SOLID_TEXTS[type].title); }
const char* solid_sheet_title(int type) {
  return text(SOLID_TEXTS[type].sheet_title);
}
const char* level_name(int level) { return text(LEVEL_TEXTS[level].name); }
const char* level_title(int level) { return text(LEVEL_TEXTS[level].title); }

}  // namespace arkenta
