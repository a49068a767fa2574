// arkenta-preview: writes the exact 640 x 350 screen that the quiz shows for
// one question at a given frame, without playing the quiz. Everything on the
// picture is drawn by the program's own functions on the scripted host.

#include "preview_command.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "presentation/png_file.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_motion.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "shell/program_entry.h"

namespace arkenta {
namespace {

// Goes to stdout for --help and to stderr after the message of a usage error. The ranges here are
// plain text, while parse_options takes most of its limits from constants, so a changed count has
// to be changed here too.
constexpr const char* USAGE =
    "usage: arkenta-preview --data DIR --type T --level L --question Q\n"
    "                       [--order K] [--frames N] -o OUT.png\n"
    "       arkenta-preview --data DIR --type T --level L\n"
    "                       [--order K] [--frames N] --sheet OUTDIR\n"
    "\n"
    "Writes the 640 x 350 quiz screen of a question as an indexed PNG.\n"
    "  --data DIR     the folder that holds the six data files\n"
    "  --type T       object type 0-4: tetrahedron, hexahedron, octahedron,\n"
    "                 dodecahedron, icosahedron\n"
    "  --level L      level 0-2\n"
    "  --question Q   question 0-49\n"
    "  --order K      row 0-5 of the candidate orders (default 0)\n"
    "  --frames N     further 4-degree turns of the candidates (default 0)\n"
    "  -o OUT.png     the picture to write\n"
    "  --sheet OUTDIR one picture per question of the type and level,\n"
    "                 written into OUTDIR as typeT-levelL-questionQQ.png\n";

// The loop in compose_quiz_frame makes one turn per frame, and a sheet repeats that loop for each
// of its questions, so this limit bounds the work of a run.
constexpr long MAX_FRAMES = 1000000;

// A -1 means "not given"; it can't clash with a given value because the accepted ranges start at
// 0. Once parse_options returns 0, exactly one of output and sheet_dir is filled, and question is
// still -1 for a sheet.
struct Options {
  std::string data_dir;
  long type = -1;
  long level = -1;
  long question = -1;
  long order = 0;
  long frames = 0;
  std::string output;
  std::string sheet_dir;
};

// Returns 2, the status for wrong arguments, so that a caller can report and leave in one return
// statement. Failures of the work itself give 1.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "arkenta-preview: %s\n\n%s", message.c_str(), USAGE);
  return 2;
}

// Accepts text only if the whole of it is a decimal number within low to high, both included. On
// failure *value keeps what it had.
bool parse_number(std::string_view text, long low, long high, long* value) {
  long v = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v);
  // For "12x" from_chars reads 12 and stops at the x, so the end pointer gives the rest away.
  // Empty text, a leading space or a plus sign, and a number too big for long come back as an
  // error.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// Returns 0 when the arguments are usable, else the exit status.
int parse_options(int argc, char** argv, Options* options) {
  bool seen_question = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "-h" || name == "--help") {
      std::fputs(USAGE, stdout);
      // Help needs a status of its own, since 0 would let run_preview go on to draw; run_preview
      // turns the -1 into exit status 0. Help is answered as soon as it is met, so the required
      // options may be absent, but a mistake further left is reported first.
      return -1;
    }
    // Past --help, each option takes a value, so this test can come before the name is looked at.
    // An unknown option in last place is therefore reported as lacking its value.
    if (i + 1 >= argc) {
      return usage_error("missing value after " + std::string(name));
    }
    // The value is taken whatever it looks like: in "--data --help" the folder is named "--help"
    // and no help is printed.
    const std::string_view value = argv[++i];
    struct Number {
      const char* name;
      long low, high;
      long* target;
    };
    // Ties each numeric option to its range and its field, so a new one needs only a row here
    // besides its field and its usage text. An option given twice keeps the later value.
    const Number numbers[] = {
        {"--type", 0, OBJECT_TYPE_COUNT - 1, &options->type},
        {"--level", 0, LEVEL_COUNT - 1, &options->level},
        {"--question", 0, QUESTIONS_PER_LEVEL - 1, &options->question},
        {"--order", 0, 5, &options->order},
        {"--frames", 0, MAX_FRAMES, &options->frames},
    };
    bool known = false;
    for (const Number& number : numbers) {
      if (name != number.name) continue;
      known = true;
      if (!parse_number(value, number.low, number.high, number.target)) {
        return usage_error(std::string(name) + " takes a whole number from " +
                           std::to_string(number.low) + " to " +
                           std::to_string(number.high) + ", not \"" +
                           std::string(value) + "\"");
      }
      if (name == "--question") seen_question = true;
    }
    if (known) continue;
    if (name == "--data") {
      options->data_dir = value;
    } else if (name == "-o") {
      options->output = value;
    } else if (name == "--sheet") {
      options->sheet_dir = value;
    } else {
      return usage_error("unknown option " + std::string(name));
    }
  }
  // An empty value, as in --data "", counts as not given here, and so it does for -o and --sheet
  // below.
  if (options->data_dir.empty()) return usage_error("--data DIR is required");
  if (options->type < 0) return usage_error("--type T is required");
  if (options->level < 0) return usage_error("--level L is required");
  const bool sheet = !options->sheet_dir.empty();
  if (sheet && !options->output.empty()) {
    return usage_error("give either -o OUT.png or --sheet OUTDIR, not both");
  }
  if (!sheet && options->output.empty()) {
    return usage_error("-o OUT.png or --sheet OUTDIR is required");
  }
  // The sheet goes through the whole level by itself, so a question number would have no effect;
  // it is refused rather than ignored.
  if (sheet && seen_question) {
    return usage_error("--sheet draws every question; leave out --question");
  }
  if (!sheet && !seen_question) {
    return usage_error("--question Q is required");
  }
  return 0;
}

// The quiz frame on the start-up screen: the flat net on the cleared net
// area, the cleared candidate panel with the highlight bar on the middle
// slot (where each question starts it) and the three candidates turned as
// far as the given frame.
void compose_quiz_frame(int16_t type, const uint8_t question[3], int16_t order,
                        long frames) {
  current_object_type = type;
  // The areas are filled before anything is drawn on them because a sheet draws its questions one
  // after another on the same screen, where the previous net and candidates would otherwise show
  // through.
  set_colour(0);
  fill_rectangle(NET_VIEW);
  set_view(NET_VIEW, VIEW_NET);
  load_identity();
  draw_net(type, question[0], 0);

  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
  draw_highlight_bar(1);

  // Called again for each picture, so that the turns of one question in a sheet don't add to those
  // of the one before. With --frames 3 frame_turn runs three times, 12 degrees further; with 0 the
  // candidates stay as start_turns leaves them.
  start_turns(rotate_about_axis);
  for (long i = 0; i < frames; ++i) frame_turn(rotate_about_axis);

  // The row of orders says which of the question's three colourings stands in each slot: a row 2,
  // 0, 1 would put question[2] in the left-hand entry, then question[0], then question[1]. The net
  // was drawn with question[0], so the slot whose entry is 0 has the net's colouring.
  uint8_t colourings[3];
  for (int slot = 0; slot < 3; ++slot) {
    colourings[slot] = question[CANDIDATE_ORDERS[order][slot]];
  }
  draw_candidates(type, colourings);
}

// Saves the page the adapter is showing, with the adapter's 16 current colours as the palette, so
// it has to follow the drawing. Prints the reason itself when it fails; the caller needs only the
// result.
bool write_screen(const std::string& path) {
  uint8_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = adapter_palette(i);
  std::string error;
  const int16_t shown = static_cast<int16_t>(adapter_shown_page());
  if (!write_indexed_png(path, page_pixels(shown), SCREEN_WIDTH, SCREEN_HEIGHT,
                         palette, &error)) {
    // The error names the file.
    std::fprintf(stderr, "arkenta-preview: cannot write %s\n", error.c_str());
    return false;
  }
  return true;
}

// The question is padded to two digits so that the files sort in question order: type 3, level 1,
// question 7 gives type3-level1-question07.png.
std::string sheet_file_name(long type, long level, long question) {
  char name[64];
  std::snprintf(name, sizeof name, "type%ld-level%ld-question%02ld.png", type,
                level, question);
  return name;
}

// Draws the question (or the sheet of questions) into output. Throws
// DataFileError for a data file that cannot be used.
int draw_questions(const Options& options,
                   const std::filesystem::path& output) {
  namespace fs = std::filesystem;
  // The tables below are not allocated yet, so this return has none to free.
  if (start_up(StartUpOptions{})) return 1;  // it said why
  const bool sheet = !options.sheet_dir.empty();
  const int16_t type = static_cast<int16_t>(options.type);
  const ObjectTypeInfo& info = object_types[type];
  // Sized by the faces and points of this one type, which is enough because a run draws a single
  // type, even for a sheet.
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  load_object_file(type);

  // A single question is treated as a range whose first and last are the same, so both modes share
  // the loop.
  int result = 0;
  const long first = sheet ? 0 : options.question;
  const long last = sheet ? QUESTIONS_PER_LEVEL - 1 : options.question;
  for (long q = first; q <= last && result == 0; ++q) {
    compose_quiz_frame(type, questions[type][options.level][q],
                       static_cast<int16_t>(options.order), options.frames);
    const fs::path path =
        sheet ? output / sheet_file_name(options.type, options.level, q)
              : output;
    // Ends the loop through its condition instead of returning, so that the tables are still freed
    // and shut_down still runs after a failed write.
    if (!write_screen(path.string())) result = 1;
  }

  free_table3(view_points);
  // The pointer is a global that outlives this function, so it must not go on pointing at freed
  // memory; the same goes for fold_stages.
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  shut_down();
  return result;
}

}  // namespace

int run_preview(int argc, char** argv) {
  Options options;
  const int status = parse_options(argc, argv, &options);
  if (status < 0) return 0;
  if (status > 0) return status;

  // The readers open their files in the current directory; output paths are
  // made absolute before moving there.
  namespace fs = std::filesystem;
  std::error_code error;
  const bool sheet = !options.sheet_dir.empty();
  // Has to come before chdir: a relative "out.png" would otherwise end up in the data folder
  // instead of where the command was started.
  const fs::path output =
      fs::absolute(sheet ? options.sheet_dir : options.output, error);
  if (error) return usage_error("bad output path: " + error.message());
  if (sheet) {
    fs::create_directories(output, error);
    // A folder that already exists is fine; the second test catches a path that is there but is
    // something else.
    if (error || !fs::is_directory(output)) {
      std::fprintf(stderr, "arkenta-preview: cannot make the folder %s\n",
                   output.c_str());
      return 1;
    }
  }
  if (chdir(options.data_dir.c_str()) != 0) {
    std::fprintf(stderr,
                 "arkenta-preview: cannot enter the data folder %s: %s\n",
                 options.data_dir.c_str(), std::strerror(errno));
    return 1;
  }
  // Checked before any drawing, so that the message can name all the missing files at once. The
  // names are relative and rely on the chdir above.
  if (!data_files_present()) {
    std::fprintf(stderr,
                 "arkenta-preview: %s does not hold all six data files:",
                 options.data_dir.c_str());
    for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
      if (access(object_types[type].file_name, R_OK) != 0) {
        std::fprintf(stderr, " %s", object_types[type].file_name);
      }
    }
    if (access(SHAPES_FILE_NAME, R_OK) != 0) {
      std::fprintf(stderr, " %s", SHAPES_FILE_NAME);
    }
    std::fputs(" missing\n", stderr);
    return 1;
  }

  // Declared outside the try block so that it lives until draw_questions, with its shut_down, has
  // ended.
  ScriptedHost host;
  try {
    return draw_questions(options, output);
  } catch (const DataFileError& error) {
    std::fprintf(stderr, "arkenta-preview: %s\n", error.what());
    return 1;
  }
}

}  // namespace arkenta
