#!/usr/bin/env bash
# The built program in a real window under Xvfb: keys through xdotool,
# PrintScreen screenshots (the exact 640 x 350 page) checked at sample points
# (the Control pull-down at start-up, a switch to Object, the About box, the
# screen after it), then q: exit status 0 and the window gone.
#
#   menus_real_window_test.sh TOOLS_DIR ARKENTA PNG_TOOL [ARTIFACT_DIR]
#
# Skipped (exit 77) with a message where Xvfb cannot start. ARTIFACT_DIR, if
# given, receives the screenshots and a view of the whole X screen.
set -u

tools=$1
program=$(readlink -f "$2")
export XS_PNG_TOOL=$3
export XS_ARTIFACTS=${4:-}

# shellcheck source=../tools/xvfb_session.sh
. "$tools/xvfb_session.sh"
xs_begin_program_test "$program"

# A run folder of its own: the program and six data files of the right sizes
# (the menus and information screens never read their contents), the
# shapes file's questions each of three different colourings.
xs_program_folder "$program"
for entry in akobj04.dat:6048 akobj06.dat:12096 akobj08.dat:12096 \
  akobj12.dat:18144 akobj20.dat:15120; do
  head -c "${entry#*:}" /dev/zero >"$XS_RUN/${entry%%:*}"
done
{
  head -c 20003 /dev/zero
  for _ in $(seq 750); do printf '\000\001\002'; done
} >"$XS_RUN/akshapes.dat"
xs_start_program

# One key at a time, each given time to act: the main loop empties the key
# queue before it opens a pull-down, so keys sent together could be lost.
press() {
  xs_key "$1" || xs_fail "cannot send $1"
  sleep 0.5
}

xs_screenshot start
xs_expect start 300 8 8 "menu bar"
xs_expect start 320 16 1 "line under the bar"
xs_expect start 499 200 1 "separator"
xs_expect start 570 200 8 "right panel"
xs_expect start 250 200 0 "work area"
xs_expect start 44 50 8 "Control pull-down"
xs_expect start 48 26 7 "About Arkenta highlighted"
xs_expect start 48 40 8 "Instructions not highlighted"
# Palette entries 0 and 1 as displayed: blue and black.
[ "$("$XS_PNG_TOOL" pixel "$XS_DIR/start.png" 250 200)" = "00 00 AA" ] ||
  xs_failed "the work area is not blue"
[ "$("$XS_PNG_TOOL" pixel "$XS_DIR/start.png" 499 200)" = "00 00 00" ] ||
  xs_failed "the separator is not black"

press Right
xs_screenshot object
xs_expect object 48 26 0 "Control pull-down put back"
xs_expect object 152 26 7 "Object pull-down, first item highlighted"
xs_expect object 152 40 8 "second item not highlighted"

press Escape
press Left
press a
xs_screenshot about
xs_expect about 48 26 0 "pull-down closed for the About box"
xs_expect about 88 130 1 "About box frame"
xs_expect about 399 247 1 "About box shadow"
xs_expect about 92 240 8 "About box"

press space
xs_screenshot again
"$XS_PNG_TOOL" same "$XS_DIR/start.png" "$XS_DIR/again.png" ||
  xs_failed "after About the screen is not as at the start"

if [ -n "$XS_ARTIFACTS" ] && command -v import >/dev/null 2>&1; then
  xs_shot "$XS_ARTIFACTS/window.png" 2>/dev/null
fi

xs_quit_program
xs_pass "start, Right, Esc, Left, About, a key, Quit"
