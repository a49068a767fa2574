#!/usr/bin/env bash
# The mouse in a real window under Xvfb: a click on Control (open already),
# on Demonstration, then on the bottom candidate moves the bar there, and a
# click on the menu bar leaves the quiz. A click in the black bars beside
# the picture does nothing.
#
#   pointer_real_window_test.sh TOOLS_DIR ARKENTA RUN_DIR PNG_TOOL [ARTIFACT_DIR]
#
# Skipped (exit 77) where Xvfb cannot start.
set -u

tools=$1
program=$(readlink -f "$2")
data=$(readlink -f "$3")
export XS_PNG_TOOL=$4
artifacts=${5:-}

# shellcheck source=../tools/xvfb_session.sh
. "$tools/xvfb_session.sh"
xs_begin_program_test "$program"
xs_program_folder "$program"
xs_link_data_files "$data"
xs_start_program

screenshot() { xs_print_screen "$XS_SHOTS" "$1" "$artifacts"; }
expect() { xs_expect "$@"; } # shot x y colour-index what

# The window's size, and the picture's place in it: the largest 4:3
# rectangle, centred.
eval "$(xdotool getwindowgeometry --shell "$XS_WINDOW")"
if [ $((WIDTH * 3)) -le $((HEIGHT * 4)) ]; then
  pw=$WIDTH ph=$((WIDTH * 3 / 4))
else
  ph=$HEIGHT pw=$((HEIGHT * 4 / 3))
fi
px=$(((WIDTH - pw) / 2)) py=$(((HEIGHT - ph) / 2))

# A left click at picture point (x, y).
click() {
  xs_focus || xs_fail "cannot focus the window"
  xdotool mousemove --window "$XS_WINDOW" $((px + $1 * pw / 640)) \
    $((py + $2 * ph / 350)) click 1 || xs_fail "cannot click at $1, $2"
  sleep 0.3
}

click 60 8 # Control: open already
screenshot menu
expect menu 44 50 8 "the Control pull-down open"
expect menu 60 26 7 "About highlighted"
click 100 54 # Demonstration
sleep 1.2
screenshot asking
expect asking 500 180 7 "the bar on the middle solid"
expect asking 500 300 8 "no bar on the bottom solid"
click 570 300 # the bottom candidate
screenshot moved
expect moved 500 300 7 "the bar on the bottom solid"
expect moved 500 180 8 "no bar on the middle solid"
# Outside the picture, if the window has bars: nothing.
if [ "$px" -gt 2 ]; then
  xs_focus && xdotool mousemove --window "$XS_WINDOW" 1 $((HEIGHT / 2)) click 1
  sleep 0.3
  screenshot still
  expect still 500 300 7 "the bar still on the bottom solid"
fi
click 300 6 # the menu bar: leave the quiz
screenshot left
expect left 44 50 8 "the Control pull-down open again"
expect left 500 300 7 "the last frame stays"

xs_quit_program
xs_pass "clicks: Control, Demonstration, the bottom candidate, the menu bar"
