#!/usr/bin/env bash
# The Demonstration in a real window under Xvfb: Demonstration, a wait, two
# PrintScreen screenshots a few frames apart (the net stands still, the
# candidates turn), Down, Enter, a screenshot with the message box, Esc, q:
# exit status 0 and the window gone.
#
#   quiz_real_window_test.sh TOOLS_DIR ARKENTA RUN_DIR PNG_TOOL [ARTIFACT_DIR]
#
# RUN_DIR holds the six generated data files. Skipped (exit 77) with a
# message where Xvfb cannot start. ARTIFACT_DIR, if given, receives the
# screenshots.
set -u

# shellcheck source=../tools/xvfb_session.sh
. "$1/xvfb_session.sh"
xs_begin_program_run "$2" "$3" "$4" "${5:-}"
for tool in convert compare; do
  command -v "$tool" >/dev/null || xs_skip "$tool (ImageMagick) is not installed"
done

xs_start_program

press() {
  xs_key "$1" || xs_fail "cannot send $1"
}

# Pixels that differ between two shots inside a rectangle WxH+X+Y.
differing() {
  local a="$XS_DIR/$1.png" b="$XS_DIR/$2.png"
  convert "$a" -crop "$3" +repage "$XS_DIR/crop-a.png" &&
    convert "$b" -crop "$3" +repage "$XS_DIR/crop-b.png" &&
    compare -metric AE "$XS_DIR/crop-a.png" "$XS_DIR/crop-b.png" null: 2>&1
}

# Colours in a rectangle WxH+X+Y of a shot.
colours() {
  convert "$XS_DIR/$1.png" -crop "$2" +repage -format %k info:
}

NET_AREA=499x332+0+18
PANEL=140x332+500+18
LEFT_OF_PANEL=500x350+0+0

press d # Demonstration
sleep 1.5
xs_screenshot frame1
sleep 0.4
xs_screenshot frame2

# The net: the blue background, black outlines and painted faces.
[ "$(colours frame1 $NET_AREA)" -ge 4 ] ||
  xs_failed "frame1: the net area holds only $(colours frame1 $NET_AREA) colours"
xs_expect frame1 300 8 8 "menu bar"
xs_expect frame1 499 200 1 "separator"
xs_expect frame1 500 180 7 "highlight bar on the middle solid"
xs_expect frame1 500 140 7 "highlight bar from row 130"
xs_expect frame1 639 239 7 "highlight bar to row 239"
xs_expect frame1 500 100 8 "no bar on the top solid"
xs_expect frame1 639 300 8 "no bar on the bottom solid"
# Turning candidates, a still net.
left=$(differing frame1 frame2 $LEFT_OF_PANEL)
[ "$left" = 0 ] || xs_failed "left of the panel $left pixels changed between frames"
panel=$(differing frame1 frame2 $PANEL)
[ "$panel" -gt 0 ] 2>/dev/null || xs_failed "the candidates did not turn ($panel)"

press Down
sleep 0.3
press Return
sleep 0.4
xs_screenshot message
# A message box over the net: "Correct!" spans columns 26-38, "No.  Watch
# and try again." 17-46; both cover pixel column 248.
xs_expect message 248 160 1 "message box top border"
xs_expect message 248 162 8 "message box inside"
xs_expect message 248 178 8 "message box inside"
xs_expect message 248 179 1 "message box bottom border"
xs_expect message 248 180 1 "message box double bottom border"
xs_expect message 500 300 7 "highlight bar on the bottom solid"
xs_expect message 500 180 8 "no bar on the middle solid"

# After "Correct!" Esc leaves the quiz; after a wrong answer the first Esc
# cuts the fold-up animation short and the second leaves.
sleep 2.5
press Escape
sleep 0.5
press Escape
sleep 0.5
xs_screenshot menu
xs_expect menu 44 50 8 "Control pull-down open again"
[ "$(colours menu $NET_AREA)" -ge 4 ] || xs_failed "the last frame left the screen"

xs_quit_program
xs_pass "Demonstration, turning candidates, Down, Enter, message, Esc, Quit"
