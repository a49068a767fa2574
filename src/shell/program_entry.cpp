#include "shell/program_entry.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/clock.h"
#include "display/display_model.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "quiz/quiz_controller.h"
#include "record/results_record.h"
#include "shapes/data_folder.h"
#include "shapes/object_types.h"
#include "shell/complete_edition.h"
#include "shell/menus.h"
#include "shell/pointer_map.h"
#include "texts/language_choice.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

const char IDENTIFICATION_TEXT[] =
    "\n"
    "Arkenta\n"
    "Polyfoldometric\n"
    "v1.0 Demo\n"
    "\n"
    "by the Arkenta team\n"
    "June 25, 1990\n";

// The manual page (arkenta.6) is made from this text: a line ending in ":"
// begins a section, "  term  text" is an entry, a deeper indent continues it.
constexpr const char* HELP_TEXT = text_marker(
    // TRANSLATORS: arkenta --help, and its manual page: keep the layout (the
    // options, the keys' and the variables' names as they are; a line ending in
    // ":" heads a section; lines of at most 76 characters).
    "usage: arkenta [/complete | /info | --help | --version]\n"
    "\n"
    "A spatial-reasoning quiz: on the left the flat net of a regular\n"
    "polyhedron, on the right three turning solids. Exactly one of them is\n"
    "what the net becomes when it is folded up; choose it.\n"
    "\n"
    "Options:\n"
    "  /complete    the complete edition: practice of every solid and level,\n"
    "               scored quizzes and a record of results (also /COMPLETE,\n"
    "               /Complete, /c or /C)\n"
    "  /info        print the program's identification and end\n"
    "  --help       print this help and end\n"
    "  --version    print the version and end\n"
    "  (none)       the demonstration: one question about each solid in\n"
    "               turn; any other argument is ignored\n"
    "\n"
    "Keys:\n"
    "  Left, Right  the menu to the left or the right\n"
    "  Up, Down     the menu item above or below; in the quiz, move the bar\n"
    "  Enter        choose the menu item; answer with the solid under the bar\n"
    "  Esc          back to the menus\n"
    "  Space        pause the fold-up animation in practice (Left and Right\n"
    "               step it, Esc or Enter end it)\n"
    "  Alt+Enter, F11\n"
    "               full screen on and off\n"
    "  PrintScreen  save the screen as arkenta-YYYYMMDD-HHMMSS.png\n"
    "\n"
    "Environment:\n"
    "  ARKENTA_DATA_DIR\n"
    "               the folder of the six data files\n"
    "  ARKENTA_SCREENSHOTS\n"
    "               the folder PrintScreen saves into; else, started in the\n"
    "               home folder (as from the menu), the pictures folder\n"
    "               ($XDG_PICTURES_DIR, or XDG_PICTURES_DIR in\n"
    "               ~/.config/user-dirs.dirs, else ~/Pictures, else home);\n"
    "               else the current folder\n"
    "  ARKENTA_DATA_HOME\n"
    "               the folder of the complete edition's results.txt (else\n"
    "               $XDG_DATA_HOME/arkenta, else ~/.local/share/arkenta)\n"
    "\n"
    "Files:\n"
    "  akobj04.dat akobj06.dat akobj08.dat akobj12.dat akobj20.dat "
    "akshapes.dat\n"
    "               the data files, read from $ARKENTA_DATA_DIR when set, "
    "else\n"
    "               the current folder when it holds all six, else the\n"
    "               program's own folder when they lie beside it, else the\n"
    "               installed data folder (share/games/arkenta beside the\n"
    "               program's games or bin folder)\n"
    "  results.txt  the complete edition's record of results, in\n"
    "               $ARKENTA_DATA_HOME as above\n"
    "  arkenta-YYYYMMDD-HHMMSS.png\n"
    "               the screenshots, in the folder ARKENTA_SCREENSHOTS\n"
    "               describes\n");

// Says why the program cannot run, before anything is drawn. Returns the
// exit status, or nothing when it can run.
std::optional<int> check_program_can_run() {
  std::string problem;
  if (!data_folder().empty() && !data_files_present(&problem)) {
    // A folder of its own, found or named: no word of the current one.
    std::fprintf(stderr, "arkenta: the data folder %s cannot be used: %s\n",
                 data_folder().c_str(), problem.c_str());
    return 1;
  }
  if (!data_files_present(&problem)) {
    std::fputs(
        "\nAn Arkenta data file is missing.  Please check that Arkenta\n",
        stdout);
    std::fputs("has been installed in the current directory.\n", stdout);
    std::fflush(stdout);
    // Which file, and what the system says of it.
    std::fprintf(stderr, "arkenta: %s\n", problem.c_str());
    return 1;
  }
  if (!display_available()) {
    std::fflush(stdout);
    std::fprintf(stderr, "arkenta: %s\n", display_unavailable_reason());
    return 1;
  }
  return std::nullopt;
}

}  // namespace

StartUpOptions read_start_up_options(int argc, char** argv) {
  StartUpOptions options;
  // Only the first five characters count, so "/infoX" is the option too.
  options.print_identification =
      argc >= 2 && std::strncmp(argv[1], "/info", 5) == 0;
  // The complete edition's option must be exactly the first argument, in
  // one of its spellings; anything else starts the demonstration.
  for (const char* spelling : COMPLETE_OPTION_SPELLINGS)
    if (argc >= 2 && std::strcmp(argv[1], spelling) == 0)
      options.complete_edition = true;
  // "/?" as Windows programs (and DOS ones) take it.
  options.print_help = argc >= 2 && (std::strcmp(argv[1], "--help") == 0 ||
                                     std::strcmp(argv[1], "/?") == 0);
  options.print_version = argc >= 2 && std::strcmp(argv[1], "--version") == 0;
  return options;
}

void print_identification() {
  std::fputs(IDENTIFICATION_TEXT, stdout);
  std::fflush(stdout);
}

void print_help() {
  std::fputs(text(HELP_TEXT), stdout);
  std::fflush(stdout);
}

void print_version() {
  std::fputs("arkenta " ARKENTA_VERSION "\n", stdout);
  std::fflush(stdout);
}

std::optional<int> start_up(const StartUpOptions& options) {
  if (const std::optional<int> status = check_program_can_run()) {
    return status;
  }
  // Read while the console is still the screen, so that a damaged record is
  // reported where it can be read.
  if (options.complete_edition) read_record();
  set_view(NET_VIEW, VIEW_NET);
  create_matrix_stack();
  load_identity();
  load_shapes_file();
  // The solids beyond the shapes file's are the complete edition's; one
  // whose bank cannot be read is left out, and the rest goes on.
  if (options.complete_edition) {
    std::vector<std::string> problems;
    load_bank_files(&problems);
    for (const std::string& problem : problems) {
      std::fprintf(stderr, "arkenta: %s\n", problem.c_str());
    }
  }
  seed_random(calendar_seconds() & 0xFFFFu);
  reset_quiz();
  reset_menus();
  shell_screen = SHELL_BUSY;
  read_taps_with(read_tap);
  if (options.complete_edition) start_complete_edition();
  show_start_up_screen();
  return std::nullopt;
}

void show_start_up_screen() {
  set_graphics_mode(1);
  // The mode set resets the palette: colour 0 becomes the blue background,
  // colour 1 the black of lines and frames.
  set_palette_entry(0, 0, 0, 2);
  set_palette_entry(1, 0, 0, 0);
  draw_menu_bar_on_both_pages();
}

void report_data_file_error(const DataFileError& error) {
  // In text mode, so that the message can be read.
  if (graphics_mode_on()) set_graphics_mode(0);
  destroy_matrix_stack();
  std::printf("\n%s.\n", error.what());
  std::fflush(stdout);
}

void shut_down() {
  read_taps_with(nullptr);
  set_graphics_mode(0);
  destroy_matrix_stack();
  std::fflush(stdout);
}

void choose_start_language() {
  std::vector<std::string> wanted = system_ui_languages();
  if (wanted.empty()) wanted = wanted_languages_of_environment();
  set_text_language(best_text_language(wanted));
}

int program_main(int argc, char** argv) {
  const StartUpOptions options = read_start_up_options(argc, argv);
  // Before anything is said: the help speaks the language too.
  choose_start_language();
  if (options.print_identification || options.print_help ||
      options.print_version) {
    if (options.print_identification) print_identification();
    if (options.print_help) print_help();
    if (options.print_version) print_version();
    // A full disk or a closed pipe: say so rather than report success.
    if (std::ferror(stdout)) {
      std::fprintf(stderr, "arkenta: cannot write to standard output: %s\n",
                   std::strerror(errno));
      return 1;
    }
    return 0;
  }
  DataFolderChoice data;
  std::string problem;
  if (!search_data_folder(&data, &problem)) {
    std::fprintf(stderr, "arkenta: %s\n", problem.c_str());
    return 1;
  }
  use_data_folder(data.folder);
  try {
    if (const std::optional<int> status = start_up(options)) return *status;
    if (options.complete_edition) {
      run_complete_main_loop();
    } else {
      run_main_loop();
    }
  } catch (const DataFileError& error) {
    report_data_file_error(error);
    return 1;
  }
  shut_down();
  return 0;
}

}  // namespace arkenta
