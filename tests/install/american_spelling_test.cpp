// Every text a user sees speaks American English: the strings of the
// program's and the sheets tool's sources, the README, the page, the
// package's descriptions and both --help texts (the manual pages are made
// from them) hold none of the British spellings below. Names in code and
// comments may keep them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_contents.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

// The beginnings of words spelt otherwise in American English.
constexpr const char* BRITISH[] = {
    "colour",  "grey",      "practis",  "centre",    "favourit", "organis",
    "licence", "behaviour", "recognis", "catalogue", "honour",   "metre"};

// The string literals of C++ or JavaScript source, comments left out.
std::string string_literals(const std::string& source) {
  std::string out;
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '"' || c == '\'' || c == '`') {
      for (++i; i < source.size() && source[i] != c; ++i) {
        if (source[i] == '\\') ++i;
        if (i < source.size()) out += source[i];
      }
      out += '\n';
    }
  }
  return out;
}

// The text of a page without its comments.
std::string without_html_comments(std::string text) {
  for (size_t at; (at = text.find("<!--")) != std::string::npos;) {
    const size_t end = text.find("-->", at);
    text.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
  }
  return text;
}

std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// "file:line: word" for each British spelling in text.
void find_british(const std::string& where, const std::string& text,
                  std::vector<std::string>* found) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const char* word : BRITISH)
    for (size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
      // At the start of a word: "greyhound" would count, "ungrey" not.
      if (at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1])))
        continue;
      const size_t start = lower.rfind('\n', at) + 1;
      found->push_back(where + ": " +
                       text.substr(start, text.find('\n', at) - start));
    }
}

TEST(AmericanSpelling, EveryTextAUserSeesSpeaksAmericanEnglish) {
  const fs::path source = ARKENTA_SOURCE_DIR;
  std::vector<std::string> found;
  // Sources whose strings a user reads: on the screen, on stderr, on paper.
  for (const char* folder :
       {"src/shell", "src/quiz", "src/record", "src/shapes", "src/entries",
        "tools/sheets", "tools/install"})
    for (const auto& entry : fs::directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".cpp" || ext == ".h")
        find_british(entry.path().string(),
                     string_literals(read_file(entry.path())), &found);
    }
  // The page's scripts: what they show and say on the page.
  for (const auto& entry : fs::directory_iterator(source / "src/page"))
    if (entry.path().extension() == ".js")
      find_british(entry.path().filename().string(),
                   string_literals(read_file(entry.path())), &found);
  for (const char* file :
       {"README.md", "NEWS", "docs/history.md", "debian/control",
        "packaging/arkenta.desktop.in", "packaging/arkenta.metainfo.xml.in",
        "src/page/index.html"})
    find_british(file, without_html_comments(read_file(source / file)), &found);
  find_british("arkenta --help", output_of(ARKENTA_EXE " --help"), &found);
  find_british("arkenta-sheets --help", output_of(ARKENTA_SHEETS_EXE " --help"),
               &found);
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
  }();
  // The scan sees the texts it is meant to: a help text was read.
  EXPECT_NE(output_of(ARKENTA_SHEETS_EXE " --help").find("--level"),
            std::string::npos);
}

// The scan itself: strings count, comments and names in code do not.
TEST(AmericanSpelling, OnlyStringsOfTheSourceCount) {
  std::vector<std::string> found;
  find_british("x.cpp",
               string_literals("int colour_slot; // a grey comment\n"
                               "/* colour */ f(\"Gray\", 'x');\n"
                               "g(\"light grey\");\n"),
               &found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "x.cpp: light grey");
}

}  // namespace
}  // namespace arkenta
