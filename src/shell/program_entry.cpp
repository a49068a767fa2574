#include "shell/program_entry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/display_model.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "platform/bios.h"
#include "platform/host.h"
#include "quiz/quiz_controller.h"
#include "shapes/object_types.h"
#include "shell/menus.h"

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

constexpr const char* CANNOT_OPEN = "cannot open a window";
constexpr const char* CANNOT_OPEN_PREFIX = "cannot open a window: ";

// Only the first five characters count, so "/infoX" is the option too.
bool is_info_option(int argc, char** argv) {
  return argc >= 2 && std::strncmp(argv[1], "/info", 5) == 0;
}

}  // namespace

int program_main(int argc, char** argv) {
  if (is_info_option(argc, argv)) {
    std::fputs(IDENTIFICATION_TEXT, stdout);
    std::fflush(stdout);
    return 0;
  }

  if (!data_files_present()) {
    std::fputs(
        "\nAn Arkenta data file is missing.  Please check that Arkenta\n",
        stdout);
    std::fputs("has been installed in the current directory.\n", stdout);
    std::fflush(stdout);
    return 1;
  }

  // Without a display there is nothing to draw on: say so before anything is
  // set up.
  if (!host().display_available()) {
    std::fflush(stdout);
    const char* reason = host().display_unavailable_reason();
    // The host's reason may already say what failed.
    const bool says_it =
        std::strncmp(reason, CANNOT_OPEN, std::strlen(CANNOT_OPEN)) == 0;
    std::fprintf(stderr, "arkenta: %s%s\n", says_it ? "" : CANNOT_OPEN_PREFIX,
                 reason);
    return 1;
  }

  set_view(NET_VIEW, VIEW_NET);
  create_matrix_stack();
  load_identity();
  load_shapes_file();
  seed_random(bios_calendar_seconds() & 0xFFFFu);

  set_graphics_mode(1);
  // The mode set resets the palette: colour 0 becomes the blue background,
  // colour 1 the black of lines and frames.
  set_palette_entry(0, 0, 0, 2);
  set_palette_entry(1, 0, 0, 0);
  draw_menu_bar_on_both_pages();

  run_main_loop();

  set_graphics_mode(0);
  destroy_matrix_stack();
  std::fflush(stdout);
  return 0;
}

}  // namespace arkenta
