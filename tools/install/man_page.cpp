// arkenta-help-to-man: a manual page made from a program's --help text, so
// that the two never disagree. The help's first paragraph is the synopsis
// (its first word, "usage:" in any language, left out), the next the
// description; a line ending in ":" begins a section, "  term  text" is an
// entry, and a deeper indent continues the entry's text.
//
//   arkenta-help-to-man [--lang CODE] PROGRAM SECTION VERSION DATE OUT
//                       [PAGE(N)...]
// runs PROGRAM --help in the language of the catalogue CODE (English
// without it, whatever the environment's) and writes the page to OUT in
// that language, with the pages named last under SEE ALSO.

#include "man_page.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "texts/text_catalog.h"

namespace {

struct ManSummary {
  const char* program;
  const char* summary;
};
// The line under NAME of each program's page.
constexpr ManSummary SUMMARIES[] = {
    {"arkenta",
     // TRANSLATORS: a manual page's line under NAME, after "arkenta -".
     arkenta::text_marker("a quiz: which solid does the flat net fold into")},
    {"arkenta-sheets", arkenta::text_marker(
                           // TRANSLATORS: a manual page's line under NAME,
                           // after "arkenta-sheets -".
                           "printable worksheets and nets to fold of the "
                           "Arkenta quiz")},
};

// Text for roff: backslashes escaped, the dashes of options as minus signs
// (a dash inside a word stays a hyphen), a leading dot or quote kept from
// being read as a request.
std::string roff(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char before = i == 0 ? ' ' : text[i - 1];
    if (c == '\\')
      out += "\\e";
    else if (c == '-' && (before == ' ' || before == '-' || before == '[' ||
                          before == '|' || before == '('))
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// In capitals: a-z, and the Latin-1 letters à-þ (UTF-8 C3 A0-BE, but the
// sign ÷) as À-Þ.
std::string upper(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
    if (c == 0xC3 && i + 1 < text.size()) {
      const unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
        text[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return text;
}

// The locale that asks a program for a catalogue's language: "de" is
// de_DE.UTF-8, "pt_BR" pt_BR.UTF-8; English is the C locale.
std::string locale_of(const std::string& code) {
  if (code.find('_') != std::string::npos) return code + ".UTF-8";
  return code + "_" + upper(code) + ".UTF-8";
}

// PROGRAM --help in the locale, "" when it fails.
std::string help_text(const std::string& program, const std::string& locale) {
  const std::string command = "env LC_ALL=" + locale +
                              " LC_MESSAGES= LANG= LANGUAGE= '" + program +
                              "' --help";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  for (int c; (c = std::fgetc(pipe)) != EOF;) text += static_cast<char>(c);
  if (pclose(pipe) != 0) text.clear();
  return text;
}

// The help in the language: the catalogue's words for the English help
// when it has them as they are (a program that prints its help whole), else
// what the program prints in the language's locale.
std::vector<std::string> help_lines(const std::string& program,
                                    const std::string& language) {
  std::string help = help_text(program, "C");
  if (language != "en" && !help.empty()) {
    const char* translated = arkenta::text(help.c_str());
    help = translated != help.c_str() ? std::string(translated)
                                      : help_text(program, locale_of(language));
  }
  std::vector<std::string> lines;
  std::string line;
  for (char c : help) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

}  // namespace

namespace arkenta {

int run_help_to_man(int argc, char** argv) {
  std::string language = "en";
  if (argc >= 3 && std::string(argv[1]) == "--lang") {
    language = argv[2];
    if (!set_text_language(language)) {
      std::fprintf(stderr, "arkenta-help-to-man: no catalog of %s\n", argv[2]);
      return 2;
    }
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  if (argc < 6) {
    std::fputs(
        "usage: arkenta-help-to-man [--lang CODE] PROGRAM SECTION VERSION "
        "DATE OUT [PAGE(N)...]\n",
        stderr);
    return 2;
  }
  // The pages to see also, as name(section).
  std::string see_also;
  for (int a = 6; a < argc; ++a) {
    const std::string ref = argv[a];
    const size_t open = ref.find('(');
    if (open == std::string::npos || open == 0 || ref.back() != ')') {
      std::fprintf(stderr, "arkenta-help-to-man: %s is not PAGE(N)\n", argv[a]);
      return 2;
    }
    see_also += ".BR " + roff(ref.substr(0, open)) + " " + ref.substr(open) +
                (a + 1 < argc ? " ,\n" : "\n");
  }
  const std::string program = argv[1];
  const std::string name = program.substr(program.find_last_of('/') + 1);
  const char* summary = nullptr;
  for (const ManSummary& m : SUMMARIES)
    if (name == m.program) summary = text(m.summary);
  if (summary == nullptr) {
    std::fprintf(stderr, "arkenta-help-to-man: no summary of %s\n",
                 name.c_str());
    return 2;
  }
  const std::vector<std::string> lines = help_lines(program, language);
  if (lines.empty()) {
    std::fprintf(stderr, "arkenta-help-to-man: %s --help failed\n",
                 program.c_str());
    return 1;
  }

  std::string page = ".TH " + upper(name) + " " + argv[2] + " \"" + argv[4] +
                     "\" \"" + name + " " + argv[3] + "\"\n";
  // TRANSLATORS: the headings of a manual page's sections, in capitals as
  // manual pages of the language write them.
  page += ".SH " + roff(text("NAME")) + "\n" + roff(name) + " \\- " +
          roff(summary) + "\n";
  page += ".SH " + roff(text("SYNOPSIS")) + "\n.nf\n";
  size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    std::string line = lines[i];
    // "usage: arkenta ...", the word before the program's name in any
    // language.
    const size_t named = line.find(name);
    if (i == 0 && named != std::string::npos && named >= 2 &&
        line.compare(named - 2, 2, ": ") == 0)
      line = line.substr(named);
    page += roff(trimmed(line)) + "\n";
  }
  page += ".fi\n";
  bool in_section = false;  // a section of the help's own
  bool in_entries = false;  // the last line was an entry or its text
  bool described = false;   // the description's heading written
  bool paragraph = false;   // a blank line of text waits for its next line
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string text = trimmed(line);
    if (text.empty()) {
      paragraph = !in_entries && described;
      in_entries = false;
      continue;
    }
    const size_t indent = line.find_first_not_of(' ');
    if (indent == 0 && text.back() == ':') {
      paragraph = false;
      // "Options:", or "Options :" as French writes it.
      page +=
          ".SH " + roff(upper(trimmed(text.substr(0, text.size() - 1)))) + "\n";
      in_section = true;
      continue;
    }
    if (indent == 0) {
      if (paragraph) page += ".PP\n";
      paragraph = false;
      if (!in_section && !described)
        page += ".SH " + roff(arkenta::text("DESCRIPTION")) + "\n";
      described = true;
      page += roff(text) + "\n";
      continue;
    }
    if (!in_section) {
      page += ".SH " + roff(arkenta::text("OPTIONS")) + "\n";
      in_section = true;
    }
    if (indent == 2) {
      const size_t gap = text.find("  ");
      page += ".TP\n.B " + roff(text.substr(0, gap)) + "\n";
      if (gap != std::string::npos)
        page += roff(trimmed(text.substr(gap))) + "\n";
    } else {
      page += roff(text) + "\n";
    }
    in_entries = true;
  }

  if (!see_also.empty())
    page += ".SH " + roff(text("SEE ALSO")) + "\n" + see_also;

  SaveFailure failure;
  if (!save_file(argv[5], page, &failure)) {
    std::fprintf(stderr, "arkenta-help-to-man: cannot write %s\n",
                 failure.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace arkenta
