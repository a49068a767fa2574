// arkenta-help-to-man: a manual page made from a program's --help text, so
// that the two never disagree. The help's first paragraph is the synopsis,
// the next the description; a line ending in ":" begins a section,
// "  term  text" is an entry, and a deeper indent continues the entry's text.
//
//   arkenta-help-to-man PROGRAM SECTION VERSION DATE SUMMARY OUT [PAGE(N)...]
// runs PROGRAM --help and writes the page to OUT, with the pages named last
// under SEE ALSO.

#include "man_page.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/file_writer.h"

namespace {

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

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::vector<std::string> help_lines(const std::string& program) {
  std::vector<std::string> lines;
  std::FILE* pipe =
      popen(("LC_ALL=C LANGUAGE= '" + program + "' --help").c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (pclose(pipe) != 0) lines.clear();
  return lines;
}

}  // namespace

namespace arkenta {

int run_help_to_man(int argc, char** argv) {
  if (argc < 7) {
    std::fputs(
        "usage: arkenta-help-to-man PROGRAM SECTION VERSION DATE SUMMARY "
        "OUT [PAGE(N)...]\n",
        stderr);
    return 2;
  }
  // The pages to see also, as name(section).
  std::string see_also;
  for (int a = 7; a < argc; ++a) {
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
  const std::vector<std::string> lines = help_lines(program);
  if (lines.empty()) {
    std::fprintf(stderr, "arkenta-help-to-man: %s --help failed\n",
                 program.c_str());
    return 1;
  }

  std::string page = ".TH " + upper(name) + " " + argv[2] + " \"" + argv[4] +
                     "\" \"" + name + " " + argv[3] + "\"\n";
  page += ".SH NAME\n" + roff(name) + " \\- " + roff(argv[5]) + "\n";
  page += ".SH SYNOPSIS\n.nf\n";
  size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    std::string line = lines[i];
    if (line.rfind("usage: ", 0) == 0) line = line.substr(7);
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
      page += ".SH " + roff(upper(text.substr(0, text.size() - 1))) + "\n";
      in_section = true;
      continue;
    }
    if (indent == 0) {
      if (paragraph) page += ".PP\n";
      paragraph = false;
      if (!in_section && !described) page += ".SH DESCRIPTION\n";
      described = true;
      page += roff(text) + "\n";
      continue;
    }
    if (!in_section) {
      page += ".SH OPTIONS\n";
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

  if (!see_also.empty()) page += ".SH SEE ALSO\n" + see_also;

  SaveFailure failure;
  if (!save_file(argv[6], page, &failure)) {
    std::fprintf(stderr, "arkenta-help-to-man: cannot write %s\n",
                 failure.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace arkenta
