#include "texts/po_tool/po_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/file_writer.h"
#include "texts/plural_rule.h"

namespace arkenta {

namespace {

// The bytes of a quoted .po string ("a\"b" -> a"b); false for a bad one.
bool unquote(const std::string& line, size_t from, std::string* out) {
  size_t at = line.find('"', from);
  if (at == std::string::npos) return false;
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      for (size_t rest = at + 1; rest < line.size(); ++rest)
        if (line[rest] != ' ' && line[rest] != '\t' && line[rest] != '\r')
          return false;
      return true;
    }
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (++at == line.size()) return false;
    switch (line[at]) {
      case 'n':
        *out += '\n';
        break;
      case 't':
        *out += '\t';
        break;
      case 'r':
        *out += '\r';
        break;
      case '"':
        *out += '"';
        break;
      case '\\':
        *out += '\\';
        break;
      default: {
        // An octal byte: \303.
        int byte = 0, digits = 0;
        while (digits < 3 && at < line.size() && line[at] >= '0' &&
               line[at] <= '7') {
          byte = 8 * byte + (line[at++] - '0');
          ++digits;
        }
        if (digits == 0) return false;
        --at;
        *out += static_cast<char>(byte);
      }
    }
  }
  return false;
}

struct Entry {
  PoMessage message;
  bool fuzzy = false;
  bool page_only = false;  // its every reference is the browser page's
  bool started = false;
  int line = 0;
};

// The browser's page shows these files' texts itself, from the catalogs'
// entries the packing copies into it: the program never draws them.
bool is_page_source(const std::string& reference) {
  for (const char* folder : {"src/page/", "tools/web/"})
    if (reference.compare(0, std::strlen(folder), folder) == 0) return true;
  return reference == "README.md";
}

std::string header_field(const std::string& header, const std::string& name) {
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, name.size() + 1, name + ":") == 0) {
      size_t at = name.size() + 1;
      while (at < line.size() && line[at] == ' ') ++at;
      return line.substr(at);
    }
  return "";
}

// Each byte a C++ literal can hold as it is, the rest in octal (no "??"
// trigraph, no hex escape running into the next character).
std::string cpp_literal(const std::string& bytes) {
  std::string out = "\"";
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

}  // namespace

bool read_po_file(const std::string& path, PoFile* po, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".po") == 0)
    name.erase(name.size() - 3);
  po->language = name;
  po->messages.clear();
  std::string header;
  bool have_header = false;

  Entry entry;
  std::string* open = nullptr;  // the string a continuation line adds to
  bool fuzzy_next = false;
  bool page_reference_next = false;
  bool other_reference_next = false;
  auto finish = [&]() -> bool {
    if (!entry.started) return true;
    PoMessage& m = entry.message;
    if (m.forms.empty()) {
      *error =
          path + ":" + std::to_string(entry.line) + ": msgid without msgstr";
      return false;
    }
    if (m.english.empty()) {
      header = m.forms[0];
      have_header = true;
    } else {
      bool translated = true;
      for (const std::string& f : m.forms) translated &= !f.empty();
      if (translated && !entry.fuzzy && !entry.page_only)
        po->messages.push_back(m);
    }
    entry = Entry();
    open = nullptr;
    return true;
  };

  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    const auto fail = [&](const std::string& why) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (line[start] == '#') {
      if (line.compare(start, 2, "#,") == 0 &&
          line.find("fuzzy", start) != std::string::npos)
        fuzzy_next = true;
      if (line.compare(start, 2, "#:") == 0) {
        std::istringstream references(line.substr(start + 2));
        std::string reference;
        while (references >> reference)
          (is_page_source(reference) ? page_reference_next
                                     : other_reference_next) = true;
      }
      continue;
    }
    if (line[start] == '"') {
      if (open == nullptr) return fail("a string outside any message");
      if (!unquote(line, start, open)) return fail("a badly quoted string");
      continue;
    }
    const size_t word_end = line.find_first_of(" \t", start);
    const std::string word = line.substr(start, word_end - start);
    if (word_end == std::string::npos)
      return fail("a keyword without a string");
    std::string value;
    if (!unquote(line, word_end, &value)) return fail("a badly quoted string");
    PoMessage& m = entry.message;
    if (word == "msgctxt") {
      return fail("msgctxt is not used by this program's catalogs");
    } else if (word == "msgid") {
      if (!finish()) return false;
      entry.started = true;
      entry.line = number;
      entry.fuzzy = fuzzy_next;
      entry.page_only = page_reference_next && !other_reference_next;
      fuzzy_next = page_reference_next = other_reference_next = false;
      entry.message.english = value;
      open = &entry.message.english;
    } else if (word == "msgid_plural") {
      if (!entry.started || !m.forms.empty())
        return fail("msgid_plural out of place");
      m.has_plural = true;
      m.english_plural = value;
      open = &m.english_plural;
    } else if (word == "msgstr") {
      if (!entry.started || m.has_plural || !m.forms.empty())
        return fail("msgstr out of place");
      m.forms.push_back(value);
      open = &m.forms.back();
    } else if (word.compare(0, 7, "msgstr[") == 0) {
      const std::string index = std::to_string(m.forms.size());
      if (!entry.started || !m.has_plural || word != "msgstr[" + index + "]")
        return fail(word + " out of place");
      m.forms.push_back(value);
      open = &m.forms.back();
    } else {
      return fail("unknown keyword " + word);
    }
  }
  if (!finish()) return false;
  if (!have_header) {
    *error = path + ": no header (msgid \"\")";
    return false;
  }
  const std::string charset = header_field(header, "Content-Type");
  if (charset.find("charset=UTF-8") == std::string::npos) {
    *error = path + ": the catalog must be UTF-8 (Content-Type)";
    return false;
  }
  po->plural_forms = header_field(header, "Plural-Forms");
  if (po->plural_forms.empty())
    po->plural_forms = "nplurals=2; plural=(n != 1);";
  PluralRule rule;
  std::string why;
  if (!parse_plural_rule(po->plural_forms, &rule, &why)) {
    *error = path + ": Plural-Forms: " + why;
    return false;
  }
  for (const PoMessage& m : po->messages) {
    if (m.has_plural && static_cast<int>(m.forms.size()) != rule.form_count) {
      *error = path + ": \"" + m.english + "\" has " +
               std::to_string(m.forms.size()) + " forms, Plural-Forms " +
               std::to_string(rule.form_count);
      return false;
    }
  }
  return true;
}

std::string catalogue_table_source(const std::vector<PoFile>& files,
                                   const std::string& name) {
  std::string s =
      "// Made by po_to_table from the .po files; do not edit.\n"
      "#include \"texts/catalog_tables.h\"\n\nnamespace arkenta {\n"
      "namespace {\n";
  for (size_t f = 0; f < files.size(); ++f) {
    const PoFile& po = files[f];
    for (size_t m = 0; m < po.messages.size(); ++m) {
      s += "const char* const forms_" + std::to_string(f) + "_" +
           std::to_string(m) + "[] = {";
      for (const std::string& form : po.messages[m].forms)
        s += cpp_literal(form) + ", ";
      s += "};\n";
    }
    s += "const CatalogueMessage messages_" + std::to_string(f) + "[] = {\n";
    for (size_t m = 0; m < po.messages.size(); ++m) {
      const PoMessage& msg = po.messages[m];
      s += "    {" + cpp_literal(msg.english) + ", " +
           (msg.has_plural ? cpp_literal(msg.english_plural) : "nullptr") +
           ", forms_" + std::to_string(f) + "_" + std::to_string(m) + ", " +
           std::to_string(msg.forms.size()) + "},\n";
    }
    if (po.messages.empty()) s += "    {\"\", nullptr, nullptr, 0},\n";
    s += "};\n";
  }
  s += "}  // namespace\n\nextern const Catalogue " + name + "[];\n";
  s += "const Catalogue " + name + "[] = {\n";
  for (size_t f = 0; f < files.size(); ++f)
    s += "    {" + cpp_literal(files[f].language) + ", " +
         cpp_literal(files[f].plural_forms) + ", messages_" +
         std::to_string(f) + ", " + std::to_string(files[f].messages.size()) +
         "},\n";
  if (files.empty()) s += "    {\"\", \"\", nullptr, 0},\n";
  s += "};\nextern const int " + name + "_COUNT;\n";
  s += "const int " + name + "_COUNT = " + std::to_string(files.size()) +
       ";\n\n}  // namespace arkenta\n";
  return s;
}

int run_po_to_table(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: po_to_table OUTPUT.cpp NAME [FILE.po...]\n");
    return 1;
  }
  std::vector<PoFile> files;
  for (int i = 3; i < argc; ++i) {
    PoFile po;
    std::string error;
    if (!read_po_file(argv[i], &po, &error)) {
      std::fprintf(stderr, "po_to_table: %s\n", error.c_str());
      return 1;
    }
    files.push_back(po);
  }
  const std::string source = catalogue_table_source(files, argv[2]);
  SaveFailure failure;
  if (!save_file(argv[1], source, &failure)) {
    std::fprintf(stderr, "po_to_table: %s\n", failure.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace arkenta
