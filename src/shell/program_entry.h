// The program in named steps: read the start-up options, start up, run the
// main loop (menus.h), shut down. program_main runs them in order; tests,
// tools and other hosts run the same steps.
#pragma once

#include <optional>

#include "shapes/object_types.h"

namespace arkenta {

// What the program was started with.
struct StartUpOptions {
  bool print_identification = false;  // "/info": say who we are and end
  bool complete_edition = false;      // "/complete", "/c": the complete edition
  bool print_help = false;            // "--help": the options and keys
  bool print_version = false;         // "--version": the release
};

StartUpOptions read_start_up_options(int argc, char** argv);

// The "/info" text on standard output.
void print_identification();

// The "--help" text (also the manual page's source) and the "--version"
// line on standard output.
void print_help();
void print_version();

// Everything before the main loop. First the checks that the program can run
// at all: the six data files in the data folder in use (data_folder.h;
// the current folder unless program_main chose another) and a display (each
// failure is printed, nothing is drawn). Then the set-up: the net's view, the
// matrix stack, the shapes file, the question order seeded from the calendar,
// the quiz and the menus at their start (and, for the complete edition, the
// record of results read), and the start-up screen. Returns
// nothing when the main loop may run, else the exit status.
std::optional<int> start_up(const StartUpOptions& options);

// The screen as start-up leaves it: graphics mode, the blue background and
// black lines, the frame (menu bar, divider, candidate panel) on both pages.
void show_start_up_screen();

// Back to text mode, the matrix stack freed.
void shut_down();

// The end over a data file that cannot be used: text mode, then the
// message on standard output. The program then ends with status 1.
void report_data_file_error(const DataFileError& error);

// The catalogue's language the user's system asks for: the host's list of
// the user's languages where it has one, else the locale of the
// environment (LC_ALL, LC_MESSAGES, LANG, and LANGUAGE's list); English
// where none matches. A player's own choice (the Language box) comes later.
void choose_start_language();

// The whole program: the data folder searched for, then the steps above.
// Returns the exit status.
int program_main(int argc, char** argv);

}  // namespace arkenta
