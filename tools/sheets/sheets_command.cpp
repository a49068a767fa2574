// arkenta-sheets: printable worksheets of the question bank, with an answer
// key, and nets to cut out, fold and glue, as vector PDF.

#include "sheets_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "foldable_net.h"
#include "printed_views.h"
#include "shapes/data_folder.h"
#include "shapes/object_types.h"
#include "sheet_data.h"
#include "sheet_layout.h"
#include "sheet_pdf.h"

namespace arkenta::sheets {
namespace {

constexpr const char* USAGE =
    "usage: arkenta-sheets [--data DIR] --type T --level L [--questions LIST]\n"
    "                      [--paper a4|letter] [--seed N] [--foldable]\n"
    "                      -o SHEET.pdf\n"
    "       arkenta-sheets --help | --version\n"
    "\n"
    "Writes printable worksheets of the question bank, or nets to fold.\n"
    "  --data DIR        the folder that holds the six data files (default:\n"
    "                    $ARKENTA_DATA_DIR, else the current folder when it\n"
    "                    holds them, else the installed data folder)\n"
    "  --type T          object type 0-4: tetrahedron, hexahedron,\n"
    "                    octahedron, dodecahedron, icosahedron\n"
    "  --level L         level 0-2: easy, medium, difficult\n"
    "  --questions LIST  questions of the level, e.g. 0-49 (the default),\n"
    "                    7 or 0,3,10-14\n"
    "  --paper P         a4 (the default) or letter\n"
    "  --seed N          orders the candidates A, B, C; printed on the sheet\n"
    "                    so that the same sheet can be made again (default:\n"
    "                    a new one)\n"
    "  --foldable        one net per page to cut out, fold and glue, in the\n"
    "                    right answer's colouring, instead of a worksheet\n"
    "  -o SHEET.pdf      the file to write\n"
    "  --help            print this help and end\n"
    "  --version         print the version and end\n";

struct Options {
  std::string data_dir;
  long type = -1;
  long level = -1;
  std::vector<int> questions;
  const Paper* paper = &PAPERS[0];
  long long seed = -1;
  bool foldable = false;
  std::string output;
};

bool parse_number(std::string_view text, long long low, long long high,
                  long long* value) {
  long long v = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// "0-49", "7", "0,3,10-14". A question may come more than once; the list
// stops growing one past a level's 50 questions, which the caller refuses.
bool parse_questions(std::string_view text, std::vector<int>* questions) {
  questions->clear();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t dash = item.find('-');
    long long first = 0, last = 0;
    const long long high = QUESTIONS_PER_LEVEL - 1;
    if (dash == std::string_view::npos) {
      if (!parse_number(item, 0, high, &first)) return false;
      last = first;
    } else if (!parse_number(item.substr(0, dash), 0, high, &first) ||
               !parse_number(item.substr(dash + 1), 0, high, &last) ||
               last < first) {
      return false;
    }
    for (long long q = first;
         q <= last && questions->size() <= QUESTIONS_PER_LEVEL; ++q)
      questions->push_back(static_cast<int>(q));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;
  }
  return !questions->empty();
}

// One line on stderr and status 1: bad input of every kind.
int fail(const std::string& message) {
  std::fprintf(stderr, "arkenta-sheets: %s\n", message.c_str());
  return 1;
}

// The options that take a value.
constexpr std::string_view VALUE_OPTIONS[] = {
    "--data", "-o", "--type", "--level", "--seed", "--questions", "--paper"};

// Returns -1 when the arguments are usable, else the exit status.
int parse_options(int argc, char** argv, Options* options) {
  for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) options->questions.push_back(q);
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "-h" || name == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (name == "--version") {
      std::fputs("arkenta-sheets " ARKENTA_VERSION "\n", stdout);
      return 0;
    }
    if (name == "--foldable") {
      options->foldable = true;
      continue;
    }
    if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), name) ==
        std::end(VALUE_OPTIONS))
      return fail("unknown option " + std::string(name) + " (see --help)");
    if (i + 1 >= argc)
      return fail("missing value after " + std::string(name) + " (see --help)");
    const std::string_view value = argv[++i];
    long long number = 0;
    auto whole = [&](long long low, long long high) {
      if (parse_number(value, low, high, &number)) return true;
      fail(std::string(name) + " takes a whole number from " +
           std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
           std::string(value) + "\"");
      return false;
    };
    if (name == "--data") {
      options->data_dir = value;
    } else if (name == "-o") {
      options->output = value;
    } else if (name == "--type") {
      if (!whole(0, OBJECT_TYPE_COUNT - 1)) return 1;
      options->type = static_cast<long>(number);
    } else if (name == "--level") {
      if (!whole(0, LEVEL_COUNT - 1)) return 1;
      options->level = static_cast<long>(number);
    } else if (name == "--seed") {
      if (!whole(0, 4294967295LL)) return 1;
      options->seed = number;
    } else if (name == "--questions") {
      if (!parse_questions(value, &options->questions))
        return fail(
            "--questions takes numbers 0-49 and ranges such as "
            "0-49 or 0,3,10-14, not \"" +
            std::string(value) + "\"");
      if (options->questions.size() > QUESTIONS_PER_LEVEL)
        return fail(
            "--questions names more than 50 questions; a sheet holds at most "
            "the 50 of a level");
    } else if (name == "--paper") {
      options->paper = nullptr;
      for (const Paper& paper : PAPERS)
        if (value == paper.name) options->paper = &paper;
      if (options->paper == nullptr)
        return fail("--paper takes a4 or letter, not \"" + std::string(value) +
                    "\"");
    }
  }
  if (options->data_dir.empty()) {
    DataFolderChoice found;
    std::string problem;
    if (!search_data_folder(&found, &problem)) return fail(problem);
    if (found.source == DataFolderSource::NOT_FOUND)
      return fail(
          "no data folder: give --data DIR or set ARKENTA_DATA_DIR (the "
          "current folder and the installed one lack the six data files)");
    options->data_dir = found.folder.empty() ? "." : found.folder;
  }
  if (options->type < 0) return fail("--type T is required");
  if (options->level < 0) return fail("--level L is required");
  if (options->output.empty()) return fail("-o SHEET.pdf is required");
  return -1;
}

}  // namespace

int run_sheets(int argc, char** argv) {
  Options options;
  const int status = parse_options(argc, argv, &options);
  if (status >= 0) return status;

  // Everything that can fail on the data is settled before the file is
  // begun.
  std::string error;
  SolidData solid;
  if (!load_solid(options.data_dir, static_cast<int>(options.type), &solid,
                  &error))
    return fail(error);

  SheetRequest request;
  request.type = static_cast<int>(options.type);
  request.level = static_cast<int>(options.level);
  request.questions = options.questions;
  request.paper = *options.paper;
  request.seed = options.seed >= 0 ? static_cast<uint32_t>(options.seed)
                                   : std::random_device{}() % 100000;

  if (options.foldable) {
    FoldableNet net;
    if (!plan_foldable_net(solid, &net, &error)) return fail(error);
    if (!write_foldable(options.output, request, solid, net, &error))
      return fail(error);
    return 0;
  }
  const PrintedViews views = choose_printed_views(solid);
  const std::vector<bool> visible = visible_in_either(views);
  for (int q : request.questions) {
    const std::string why = unanswerable_reason(
        solid, visible, questions[request.type][request.level][q]);
    if (!why.empty())
      return fail(std::string("question ") + std::to_string(q) + " of level " +
                  std::to_string(request.level) + " of the " +
                  SOLIDS[request.type].name +
                  " cannot be answered from paper: " + why);
  }
  if (!write_worksheet(options.output, request, solid, views, &error))
    return fail(error);
  return 0;
}

}  // namespace arkenta::sheets
