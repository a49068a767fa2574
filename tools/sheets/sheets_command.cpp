// arkenta-sheets: printable worksheets of the question bank, with an answer
// key, and nets to cut out, fold and glue, as vector PDF.

#include "sheets_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "class_report.h"
#include "foldable_net.h"
#include "printed_views.h"
#include "shapes/object_types.h"
#include "sheet_data.h"
#include "sheet_language.h"
#include "sheet_layout.h"
#include "sheet_pdf.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {
namespace {

// Looked up in the catalogue only when --help prints it, after choose_language has run. The limits
// in the text (1-50, 0-4, 0-2) are written by hand, while parse_options checks against the
// constants and tables; a change to one needs a change to the other.
constexpr const char* USAGE = text_marker(
    // TRANSLATORS: arkenta-sheets --help. The options, their values (a4,
    // tetrahedron, easy ...) and the file names stay as they are; lines of at
    // most 76 characters. {languages} lists the codes --lang takes.
    "usage: arkenta-sheets [--data DIR] --type T --level L [--questions LIST]\n"
    "                      [--random N] [--seed N] [--paper a4|letter]\n"
    "                      [--key KEY.pdf | --no-key] -o SHEET.pdf\n"
    "       arkenta-sheets [--data DIR] --type T --level L [--questions LIST]\n"
    "                      [--random N] [--seed N] [--paper a4|letter]\n"
    "                      --foldable -o NETS.pdf\n"
    "       arkenta-sheets [--data DIR] --example [--type T] [--level L]\n"
    "                      [--paper a4|letter] [--seed N] -o SAMPLE.pdf\n"
    "       arkenta-sheets --report RECORD... [--data DIR] [--paper "
    "a4|letter]\n"
    "                      -o CLASS.pdf\n"
    "       arkenta-sheets --help | --version\n"
    "\n"
    "Writes printable worksheets of the question bank with their answer keys,\n"
    "nets to fold, or a report of a class's results.\n"
    "  --data DIR        the folder that holds the six data files (default:\n"
    "                    $ARKENTA_DATA_DIR, else the current folder when it\n"
    "                    holds them, else the program's own folder when they\n"
    "                    lie beside it, else the installed data folder)\n"
    "  --type T          the solid: tetrahedron, hexahedron (or cube),\n"
    "                    octahedron, dodecahedron or icosahedron, in any case\n"
    "                    (or 0-4)\n"
    "  --level L         the level: easy, medium or difficult (or 0-2)\n"
    "  --questions LIST  questions of the level, numbered 1-50: 7, 1,4,11-15\n"
    "                    or 1-50 (the whole level)\n"
    "  --random N        N questions drawn at random, with the seed, from the\n"
    "                    level or from the --questions LIST (default, when\n"
    "                    no LIST is given: two pages of questions, 8 for most\n"
    "                    solids, 6 of the dodecahedron; 2 nets to fold)\n"
    "  --paper P         a4 (the default) or letter\n"
    "  --seed N          orders the candidates A, B, C and draws the\n"
    "                    questions; printed on the sheet with the command\n"
    "                    that makes the same sheet again (default: a new one)\n"
    "  --key KEY.pdf     where the answer key goes, a file of its own so that\n"
    "                    the sheet can be handed out (default: the sheet's\n"
    "                    name with -key, SHEET-key.pdf beside it)\n"
    "  --no-key          no answer key\n"
    "  --foldable        one net per page to cut out, fold and glue, in the\n"
    "                    right answer's coloring, instead of a worksheet\n"
    "  --example         a sample page of each kind of sheet: a worksheet\n"
    "                    page, its answer key and a net to fold (the\n"
    "                    hexahedron, easy, unless --type and --level say)\n"
    "  --report RECORD...  a report of a class from the players' record\n"
    "                    files (each player's results.txt): a row per player\n"
    "                    named in the records (one that names none goes by\n"
    "                    its file's name) and the class's mean; a file that\n"
    "                    cannot be read is named and left out. The data\n"
    "                    files (--data DIR, or found as above) are read only\n"
    "                    to draw the nets of the questions most often\n"
    "                    missed, which only records that keep each answer\n"
    "                    (version 2) list\n"
    "  -o FILE.pdf       the file to write\n"
    "  --lang L          the sheets' language: {languages}\n"
    "                    (default: the first of LC_ALL, LC_MESSAGES and LANG\n"
    "                    that is set; English where it names none of these)\n"
    "  --help            print this help and end\n"
    "  --version         print the version and end\n"
    "\n"
    "Every face color carries a texture of its own (hatched, dotted,\n"
    "cross-hatched, lined), so that a sheet printed in gray can be "
    "answered.\n");

// What the command line asked for. parse_options fills it and settles the rules between options;
// run_sheets then reads it. Type, level and seed start at -1 for "not given", because 0 is a valid
// value of each.
struct Options {
  std::string data_dir;
  long type = -1;
  long level = -1;
  // Bank indexes from 0. Starts as the whole level and is replaced by a --questions list.
  std::vector<int> questions;
  // Needed because the list is never empty once parsing starts, so its size cannot tell whether
  // the user named it.
  bool questions_given = false;
  long long random = 0;  // questions to draw; 0: none asked for
  std::string key;       // the answer key's file; "" for the default
  // Wins over --key when both are given: run_sheets looks at it first.
  bool no_key = false;
  // Points into PAPERS, which lasts as long as the program; parse_options refuses an unknown name,
  // so it is not null afterwards.
  const Paper* paper = &PAPERS[0];
  // Wider than the 32-bit seed, to hold its full range and -1 as well.
  long long seed = -1;
  bool foldable = false;
  bool example = false;
  bool report = false;
  std::vector<std::string> records;  // for --report
  std::string output;
};

// Accepts text only when all of it is one whole number from low to high; *value is left alone
// otherwise.
bool parse_number(std::string_view text, long long low, long long high,
                  long long* value) {
  long long v = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars skips no spaces, takes no plus sign and reports overflow and empty text as errors.
  // The test of end refuses what follows the digits, as in "12x".
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// "1-50", "7", "1,4,11-15", numbered from 1 as the user sees them; stored
// as the bank's indexes from 0. A question may come more than once; the
// list stops growing one past a level's 50 questions, which the caller
// refuses.
bool parse_questions(std::string_view text, std::vector<int>* questions) {
  // Drops the default whole level. After a failure the list may be partly filled, so a caller must
  // not use it then.
  questions->clear();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    // Without a comma the position is npos, and substr then gives all the rest as the last item.
    const std::string_view item = text.substr(0, comma);
    // Splits at the first dash: "11-15" gives 11 and 15. In "-5" the part before the dash is
    // empty, which parse_number refuses, and "15-11" fails because it runs backward.
    const size_t dash = item.find('-');
    long long first = 0, last = 0;
    const long long high = QUESTIONS_PER_LEVEL;
    if (dash == std::string_view::npos) {
      if (!parse_number(item, 1, high, &first)) return false;
      last = first;
    } else if (!parse_number(item.substr(0, dash), 1, high, &first) ||
               !parse_number(item.substr(dash + 1), 1, high, &last) ||
               last < first) {
      return false;
    }
    // The size is tested before each addition, so "1-50,1-50" stops at 51 entries. That is enough
    // to show that the list is too long, and repeated ranges cannot make it grow further.
    for (long long q = first;
         q <= last && questions->size() <= QUESTIONS_PER_LEVEL; ++q)
      questions->push_back(static_cast<int>(q - 1));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // A comma at the end, as in "1,2,", would otherwise end the loop as if the list were complete.
    // An empty item in the middle is refused by parse_number.
    if (text.empty()) return false;
  }
  return !questions->empty();
}

// One line on stderr and status 1: bad input of every kind.
int fail(const std::string& message) {
  // Callers return the result directly, so that a message and its exit status go together.
  std::fprintf(stderr, "arkenta-sheets: %s\n", message.c_str());
  return 1;
}

// Only text is lowered, so name must be in lower case already: "Cube" matches "cube", but nothing
// would match a table name with a capital.
bool same_name(std::string_view text, std::string_view name) {
  return text.size() == name.size() &&
         std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, which a plain char above 127
           // may be; hence the cast.
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The solids' common names beside those of the table, as the sheets print
// them ("Hexahedron (cube)"); the other four have none in common use.
struct SolidAlias {
  const char* name;
  // Index into SOLIDS, the same number that --type takes.
  long type;
};
constexpr SolidAlias SOLID_ALIASES[] = {{"cube", 1}};

// A name of the table (any case), or its index as old scripts give it.
template <typename Row>
bool parse_name(std::string_view text, const Row* rows, int count,
                long* index) {
  // Names are tried before numbers. On failure *index keeps its value, so the caller's -1 for "not
  // given" survives.
  for (int i = 0; i < count; ++i) {
    if (same_name(text, rows[i].name)) {
      *index = i;
      return true;
    }
  }
  long long number = 0;
  if (!parse_number(text, 0, count - 1, &number)) return false;
  *index = static_cast<long>(number);
  return true;
}

// "easy, medium or difficult": the values as the option takes them, in a
// list of the language.
std::string list_of(const std::vector<std::string>& items) {
  // Grows from the left: "easy", then "easy, medium", then "easy, medium or difficult". A single
  // item stands alone and no items give an empty string. Both {next} and {last} are passed, and
  // the chosen text uses one of them.
  std::string s = items.empty() ? "" : items[0];
  for (size_t i = 1; i < items.size(); ++i)
    s = fill_text(i + 1 == items.size()
                      // TRANSLATORS: the last two of a list: "easy or
                      // difficult".
                      ? text("{list} or {last}")
                      // TRANSLATORS: the list so far and the next one.
                      : text("{list}, {next}"),
                  {{"list", s}, {"next", items[i]}, {"last", items[i]}});
  return s;
}

// Works for any table whose rows have a name; the values are listed in the order of the table,
// which is also that of their numbers.
template <typename Row>
std::string names_of(const Row* rows, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(rows[i].name);
  return list_of(names);
}

// "tetrahedron, hexahedron (cube), ...", with the common names.
std::string solid_names() {
  std::vector<std::string> names;
  for (int i = 0; i < SOLID_COUNT; ++i) {
    std::string name = SOLIDS[i].name;
    // Read from the same table that parse_options searches, so a new alias appears in the message
    // as soon as it is accepted.
    for (const SolidAlias& alias : SOLID_ALIASES)
      if (alias.type == i)
        // TRANSLATORS: an option's value and its other spelling.
        name = fill_text(text("{name} ({alias})"),
                         {{"name", name}, {"alias", alias.name}});
    names.push_back(name);
  }
  return list_of(names);
}

// The options that take a value.
constexpr std::string_view VALUE_OPTIONS[] = {
    "--data",      "-o",      "--type",   "--level", "--seed",
    "--questions", "--paper", "--random", "--key",   "--lang"};

// The answer key beside the sheet: "class.pdf" has "class-key.pdf".
std::string default_key_path(const std::string& sheet) {
  std::string base = sheet;
  // The ending is matched in any case: "Class.PDF" gives "Class-key.pdf", and "class" gives
  // "class-key.pdf". A sheet called just ".pdf" is too short to be cut and gives ".pdf-key.pdf".
  if (base.size() > 4 &&
      same_name(std::string_view(base).substr(base.size() - 4), ".pdf"))
    base.resize(base.size() - 4);
  return base + "-key.pdf";
}

// Compares the paths after links and dots are resolved, so that an existing file is recognised
// through a link to it. weakly_canonical also takes a file that does not exist yet. If either path
// cannot be resolved, the bare strings are compared.
bool same_file_name(const std::string& a, const std::string& b) {
  std::error_code error;
  const auto full_a = std::filesystem::weakly_canonical(a, error);
  if (error) return a == b;
  const auto full_b = std::filesystem::weakly_canonical(b, error);
  if (error) return a == b;
  return full_a == full_b;
}

// Chooses the language before anything is said: --lang, else the
// environment's. Returns -1 when chosen, else the exit status.
int choose_language(int argc, char** argv) {
  std::string code = language_of_environment(std::getenv);
  // Runs over the arguments ahead of parse_options, so that its messages are in the right
  // language. The last argument is not looked at, as it can have no value; parse_options reports a
  // --lang without one.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--lang") {
      code = argv[i + 1];
      if (language_of_locale(code).empty()) {
        // The code asked for is unusable, so the refusal itself is given in the environment's
        // language.
        set_text_language(language_of_environment(std::getenv));
        return fail(
            fill_text(text("--lang takes {codes}, not \"{value}\""),
                      {{"codes", list_of(language_codes())}, {"value", code}}));
      }
      // Keeps the language's own code in place of the spelling the user gave. When --lang comes
      // more than once, the last one counts.
      code = language_of_locale(code);
    }
    // Steps over the value of an option, --lang included, so that a value which happens to read
    // "--lang" is not taken for the option.
    if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), name) !=
        std::end(VALUE_OPTIONS))
      ++i;
  }
  set_text_language(code);
  return -1;
}

// Returns -1 when the arguments are usable, else the exit status.
int parse_options(int argc, char** argv, Options* options) {
  // The default list is the whole level, 0 to 49; run_sheets draws from it when no questions are
  // named.
  for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) options->questions.push_back(q);
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    // Ends the run with status 0 as soon as it is met: arguments after it are not checked, but an
    // error before it is reported first.
    if (name == "-h" || name == "--help") {
      std::fputs(
          fill_text(text(USAGE), {{"languages", list_of(language_codes())}})
              .c_str(),
          stdout);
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
    if (name == "--example") {
      options->example = true;
      continue;
    }
    if (name == "--no-key") {
      options->no_key = true;
      continue;
    }
    // Takes any number of values and is therefore not among VALUE_OPTIONS. An argument that starts
    // with a dash ends the list, so a record with such a name has to be given with its folder, as
    // in "./-name".
    if (name == "--report") {
      options->report = true;
      // Every argument up to the next option names a record.
      while (i + 1 < argc && argv[i + 1][0] != '-')
        options->records.push_back(argv[++i]);
      continue;
    }
    // The options without a value have been dealt with above, so a name that is not in the list is
    // unknown. From here on exactly one value follows.
    if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), name) ==
        std::end(VALUE_OPTIONS))
      return fail(fill_text(text("unknown option {option} (see --help)"),
                            {{"option", std::string(name)}}));
    if (i + 1 >= argc)
      return fail(fill_text(text("missing value after {option} (see --help)"),
                            {{"option", std::string(name)}}));
    // Taken as it stands, even when it starts with a dash.
    const std::string_view value = argv[++i];
    long long number = 0;
    // Reads value into number and prints the refusal itself, which is why its callers return 1
    // without another message.
    auto whole = [&](long long low, long long high) {
      if (parse_number(value, low, high, &number)) return true;
      fail(fill_text(
          text("{option} takes a whole number from {low} to {high}, not "
               "\"{value}\""),
          {{"option", std::string(name)},
           {"low", std::to_string(low)},
           {"high", std::to_string(high)},
           {"value", std::string(value)}}));
      return false;
    };
    // --lang has no branch in this chain: choose_language has used it already, and here its value
    // is only passed over.
    if (name == "--data") {
      options->data_dir = value;
    } else if (name == "-o") {
      options->output = value;
    } else if (name == "--key") {
      options->key = value;
    } else if (name == "--random") {
      if (!whole(1, QUESTIONS_PER_LEVEL)) return 1;
      options->random = number;
    } else if (name == "--type") {
      // Aliases come first, then the table's names and numbers; "cube", "hexahedron" and "1" all
      // set type 1.
      bool alias = false;
      for (const SolidAlias& a : SOLID_ALIASES)
        if (same_name(value, a.name)) options->type = a.type, alias = true;
      if (!alias && !parse_name(value, SOLIDS, SOLID_COUNT, &options->type))
        return fail(fill_text(
            text("--type takes {names} (or 0-4), not \"{value}\""),
            {{"names", solid_names()}, {"value", std::string(value)}}));
    } else if (name == "--level") {
      if (!parse_name(value, LEVELS, LEVEL_NAME_COUNT, &options->level))
        return fail(
            fill_text(text("--level takes {names} (or 0-2), not \"{value}\""),
                      {{"names", names_of(LEVELS, LEVEL_NAME_COUNT)},
                       {"value", std::string(value)}}));
    } else if (name == "--seed") {
      // The largest 32-bit value, so that run_sheets can narrow the seed without losing anything.
      if (!whole(0, 4294967295LL)) return 1;
      options->seed = number;
    } else if (name == "--questions") {
      options->questions_given = true;
      if (!parse_questions(value, &options->questions))
        return fail(
            fill_text(text("--questions takes question numbers from 1 to 50 "
                           "and ranges such as 1-50 or 1,4,11-15, not "
                           "\"{value}\""),
                      {{"value", std::string(value)}}));
      // parse_questions stops at 51 entries, so a list that is too long arrives here with that
      // size. Repeated questions count each time.
      if (options->questions.size() > QUESTIONS_PER_LEVEL)
        return fail(
            text("--questions names more than 50 questions; a sheet holds at "
                 "most the 50 of a level"));
    } else if (name == "--paper") {
      // Cleared first, so that null after the loop means no paper had this name. Unlike solids and
      // levels, paper names must match in case.
      options->paper = nullptr;
      for (const Paper& paper : PAPERS)
        if (value == paper.name) options->paper = &paper;
      if (options->paper == nullptr)
        return fail(
            fill_text(text("--paper takes a4 or letter, not \"{value}\""),
                      {{"value", std::string(value)}}));
    }
  }
  // A report needs no solid, level or questions, so it leaves before the checks on them. The data
  // folder is not looked for here either; data_dir goes to make_class_report as given.
  if (options->report) {
    if (options->records.empty())
      return fail(text("--report needs the record files to read (see --help)"));
    if (options->output.empty()) return fail(text("-o CLASS.pdf is required"));
    return -1;
  }
  // Must come before the checks for a missing type and level, which would otherwise refuse a bare
  // --example.
  if (options->example) {
    if (options->type < 0) options->type = 1;
    if (options->level < 0) options->level = 0;
  }
  // Checked after the loop because the two options may come in either order. "--questions 1-3
  // --random 5" is refused; without a list, the limit of 50 on --random is enough.
  if (options->questions_given &&
      options->random > static_cast<long long>(options->questions.size()))
    return fail(fill_text(
        text("--random {count} draws more questions than the {given} of "
             "--questions"),
        {{"count", std::to_string(options->random)},
         {"given", std::to_string(options->questions.size())}}));
  if (!options->key.empty() && (options->foldable || options->example))
    return fail(
        options->foldable
            ? text("--key is for worksheets: a net to fold has no "
                   "answer key")
            : text("--key is for worksheets: the sample holds its key"));
  std::string problem;
  if (!find_data_folder(&options->data_dir, &problem)) return fail(problem);
  if (options->type < 0) return fail(text("--type T is required"));
  if (options->level < 0) return fail(text("--level L is required"));
  if (options->output.empty()) return fail(text("-o SHEET.pdf is required"));
  // Both names are known only now. The sheet is saved before the key, so with a single file the
  // key would take the sheet's place.
  if (!options->key.empty() && same_file_name(options->key, options->output))
    return fail(
        text("--key names the sheet itself: give the answer key a file of "
             "its own"));
  return -1;
}

// `count` of the questions, drawn at random with the seed (mt19937, the
// same everywhere), in the order of the list they come from.
std::vector<int> draw_questions(const std::vector<int>& from, size_t count,
                                uint32_t seed) {
  // Shuffles positions and not the questions themselves, so that the order of the list can be
  // restored and a question listed twice counts as two entries.
  std::vector<size_t> places(from.size());
  for (size_t i = 0; i < places.size(); ++i) places[i] = i;
  // A generator of its own, apart from the candidates' orders.
  std::mt19937 generator(seed ^ 0x5EEDu);
  // The first steps of a Fisher-Yates shuffle: step i swaps place i with one from i to the end, so
  // no place is drawn twice. Of 5 places, step 1 takes generator() % 4, which is 0 to 3, and so
  // picks place 1 to 4. A standard distribution could give other numbers with another library,
  // which is why the remainder is taken directly.
  for (size_t i = 0; i < count && i < places.size(); ++i)
    std::swap(
        places[i],
        places[i + generator() % static_cast<uint32_t>(places.size() - i)]);
  // Keeps the places drawn; a count larger than the list gives the whole list.
  places.resize(std::min(count, places.size()));
  // Back to the order of the list: from {9, 4, 7} with places 2 and 0 drawn, the result is {9, 7}.
  std::sort(places.begin(), places.end());
  std::vector<int> drawn;
  for (size_t i : places) drawn.push_back(from[i]);
  return drawn;
}

}  // namespace

// Language, options, data, questions, checks and then drawing, in that order, because each step
// uses what the one before has settled. A status of -1 from the first two means to go on; any
// other is the exit status.
int run_sheets(int argc, char** argv) {
  if (const int status = choose_language(argc, argv); status >= 0)
    return status;
  Options options;
  const int status = parse_options(argc, argv, &options);
  if (status >= 0) return status;
  // Leaves before load_solid, as a report has no type and options.type may still be -1.
  if (options.report)
    return make_class_report(options.records, options.data_dir, *options.paper,
                             options.output);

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
  // A new seed has at most five digits. It is kept in the request, so the drawing of questions,
  // the candidate orders and the printed line all use the same one.
  request.seed = options.seed >= 0 ? static_cast<uint32_t>(options.seed)
                                   : std::random_device{}() % 100000;
  // A sheet for a lesson: unless the questions are named, two pages of them
  // drawn from the level (the sample keeps the level's first).
  size_t draw = static_cast<size_t>(options.random);
  // --random takes at least 1, so 0 means that it was not given. With 4 rows a page the default
  // comes to 8 questions.
  if (draw == 0 && !options.questions_given && !options.example)
    draw = options.foldable
               ? 2
               : 2 * worksheet_layout(request.paper, solid).rows.size();
  // A list named without --random skips this and keeps its own order and repeats.
  if (draw > 0)
    request.questions = draw_questions(request.questions, draw, request.seed);

  // Stays empty for a plain worksheet, which has no net to fold.
  FoldableNet net;
  if ((options.foldable || options.example) &&
      !plan_foldable_net(solid, &net, &error))
    return fail(error);
  // Returns before the check below, which asks whether the solid can be told from the printed
  // views; a net to fold shows no such views.
  if (options.foldable) {
    if (!write_foldable(options.output, request, solid, net, &error))
      return fail(error);
    return 0;
  }
  // Chosen once for the solid. The same views are used for the check and for the drawing, so the
  // check holds for what is printed.
  const PrintedViews views = choose_printed_views(solid);
  const std::vector<bool> visible = visible_in_either(views);
  // Goes through the questions before any file is written; the first that cannot be answered stops
  // the command, and its number is given from 1.
  for (int q : request.questions) {
    const std::string why = unanswerable_reason(
        solid, visible, questions[request.type][request.level][q]);
    if (!why.empty())
      return fail(fill_text(
          // TRANSLATORS: {level} and {solid} are the names the options take
          // ("easy", "hexahedron"); {reason} says why.
          text("question {number} of {level} {solid} cannot be answered "
               "from paper: {reason}"),
          {{"number", std::to_string(q + 1)},
           {"level", LEVELS[request.level].name},
           {"solid", SOLIDS[request.type].name},
           {"reason", why}}));
  }
  // An empty key path tells write_worksheet to make no key. Otherwise the file given with --key is
  // used, or the default name when there was none.
  const bool written =
      options.example
          ? write_example(options.output, request, solid, views, net, &error)
          : write_worksheet(options.output,
                            options.no_key ? std::string()
                            : options.key.empty()
                                ? default_key_path(options.output)
                                : options.key,
                            request, solid, views, &error);
  if (!written) return fail(error);
  return 0;
}

}  // namespace arkenta::sheets
