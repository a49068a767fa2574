#!/usr/bin/env bash
# The mouse in a real window under Xvfb: a click on Control (open already),
# on Demonstration, then on the bottom candidate moves the bar there, and a
# click on the menu bar leaves the quiz. A click in the black bars beside
# the picture does nothing. Then in the complete edition's Practice a drag
# over the marked candidate turns the candidates and answers nothing; they
# stand as the drag left them, then turn by themselves again; a click on
# the marked one answers.
#
#   pointer_real_window_test.sh TOOLS_DIR ARKENTA RUN_DIR PNG_TOOL [ARTIFACT_DIR]
#
# Skipped (exit 77) where Xvfb cannot start.
set -u

# shellcheck source=../tools/xvfb_session.sh
. "$1/xvfb_session.sh"
xs_begin_program_run "$2" "$3" "$4" "${5:-}"
command -v convert >/dev/null || xs_skip "convert (ImageMagick) is not installed"
xs_start_program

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
xs_screenshot menu
xs_expect menu 44 50 8 "the Control pull-down open"
xs_expect menu 60 26 7 "About highlighted"
click 100 54 # Demonstration
sleep 1.2
xs_screenshot asking
xs_expect asking 500 180 7 "the bar on the middle solid"
xs_expect asking 500 300 8 "no bar on the bottom solid"
click 570 300 # the bottom candidate
xs_screenshot moved
xs_expect moved 500 300 7 "the bar on the bottom solid"
xs_expect moved 500 180 8 "no bar on the middle solid"
# Outside the picture, if the window has bars: nothing.
if [ "$px" -gt 2 ]; then
  xs_focus && xdotool mousemove --window "$XS_WINDOW" 1 $((HEIGHT / 2)) click 1
  sleep 0.3
  xs_screenshot still
  xs_expect still 500 300 7 "the bar still on the bottom solid"
fi
click 300 6 # the menu bar: leave the quiz
xs_screenshot left
xs_expect left 44 50 8 "the Control pull-down open again"
xs_expect left 500 300 7 "the last frame stays"

xs_quit_program

# The complete edition: Enter keeps "Player", Practice.
export ARKENTA_DATA_HOME="$XS_DIR/record"
xs_start_program /complete
xs_key Return && sleep 0.5 && xs_key p || xs_fail "cannot start Practice"
sleep 1.5
xs_key Left # held by the hand: the candidates stand still
sleep 0.2
xs_screenshot practice
# The candidates' panel and the net's of a shot, for comparing shots.
crops() {
  convert "$XS_DIR/$1.png" -crop 140x332+500+18 +repage "$XS_DIR/$1.panel.png"
  convert "$XS_DIR/$1.png" -crop 499x332+0+18 +repage "$XS_DIR/$1.net.png"
}
differ() { # shot shot panel|net
  compare -metric AE "$XS_DIR/$1.$3.png" "$XS_DIR/$2.$3.png" null: 2>&1
}
# Right 32 pixels and down 32 from the middle of the marked candidate.
xs_focus || xs_fail "cannot focus the window"
xdotool mousemove --window "$XS_WINDOW" $((px + 570 * pw / 640)) \
  $((py + 185 * ph / 350)) mousedown 1 || xs_fail "cannot press"
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$XS_WINDOW" $((px + (570 + 4 * i) * pw / 640)) \
    $((py + (185 + 4 * i) * ph / 350))
  sleep 0.03
done
sleep 0.2
xs_screenshot dragged
xdotool mouseup 1
sleep 0.3
xs_screenshot released
xs_expect released 500 180 7 "the bar still on the middle solid"
sleep 3.5
xs_screenshot turning
for shot in practice dragged released turning; do crops $shot; done
[ "$(differ practice dragged panel)" != 0 ] || xs_failed "the drag turned nothing"
[ "$(differ dragged released panel)" = 0 ] ||
  xs_failed "not held as the drag left them"
[ "$(differ released turning panel)" != 0 ] ||
  xs_failed "not turning by themselves again"
# A message box over the net would be an answer.
[ "$(differ practice turning net)" = 0 ] || xs_failed "the drag answered"
click 570 185 # the marked candidate: the answer
xs_screenshot answered
# Its message box stands on the net's area, beside the net.
crops answered
[ "$(differ turning answered net)" != 0 ] || xs_failed "no message box"
sleep 3
xs_key Escape && sleep 0.5 && xs_key Escape && sleep 0.5 && xs_key Escape
sleep 0.3
xs_quit_program
xs_pass "clicks: Control, Demonstration, the bottom candidate, the menu bar; a drag in Practice"
