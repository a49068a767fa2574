#!/usr/bin/env bash
# The window host in a real X window (Xvfb): title and size, key mapping,
# host keys, exact screenshots, letterboxing, text mode, idle CPU, and ending
# at once with status 0 on a close request, SIGTERM and SIGINT.
# XS_XVFB_ARGS (see xvfb_session.sh) runs it on another kind of display.
#
#   real_window_test.sh TOOLS_DIR WINDOW_PROBE SEND_CLOSE_REQUEST PNG_TOOL [EXIT_LIMIT_MS]
set -u
TOOLS_DIR=$1
PROBE=$2
export XS_CLOSE_TOOL=$3
export XS_PNG_TOOL=$4
EXIT_LIMIT_MS=${5:-300}
. "$TOOLS_DIR/xvfb_session.sh"

xs_begin
xs_start_xvfb 1280x1024x24 || xs_skip "Xvfb cannot start on this machine"
export ARKENTA_SCREENSHOTS="$XS_DIR/shots"
mkdir -p "$ARKENTA_SCREENSHOTS"
cd "$XS_DIR" || exit 1

start_probe() {
  xs_start "$PROBE"
  xs_wait_output '^ready$' 5 || xs_fail "the probe did not start"
  xs_wait_window 5 || xs_fail "no window appeared"
}

# Colour of a picture pixel as the window shows it, in a root screenshot.
expect_colour() {  # FILE X Y "RR GG BB" WHAT
  local got
  got=$(xs_pixel "$1" "$2" "$3") || xs_fail "cannot read $1"
  [ "$got" = "$4" ] || xs_fail "$5: screen ($2, $3) is $got, expected $4"
}

# --- Window, keys, screenshots ----------------------------------------------
start_probe
name=$(xdotool getwindowname "$XS_WINDOW")
[ "$name" = "Arkenta Polyfoldometric v1.0 Demo" ] || xs_fail "window title '$name'"
eval "$(xdotool getwindowgeometry --shell "$XS_WINDOW")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || xs_fail "window is ${WIDTH}x$HEIGHT"
WX=$X WY=$Y

# The whole window, pixel for pixel, as the presenter draws it; then again
# after a block of the picture changed (a present of that block alone).
# A shot can catch a present still on its way: the X server takes a large
# image in pieces without shared memory, and a new window is drawn on its
# first expose. So the window has a second to become exact; a wrong
# picture stays wrong and still fails.
check_window() {  # WHAT [changed]
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    xs_window_shot "$XS_DIR/window.png"
    "$PROBE" --check-window "$XS_DIR/window.png" "${@:2}" >"$XS_DIR/check" &&
      return 0
    sleep 0.1
  done
  xs_fail "$1: the window is not exact: $(cat "$XS_DIR/check")"
}
check_window "1280 x 960"
xs_key c
xs_wait_output '^changed$' 5 || xs_fail "the probe did not change its picture"
sleep 0.2
check_window "1280 x 960, a block changed" changed

keys=(Down a ctrl+b Return Escape BackSpace Tab shift+a F1 F10 F12 Home End
      Prior Next Insert Delete KP_Up KP_End KP_Enter space)
expected="key 0 99
key 1 80
key 0 97
key 0 2
key 0 13
key 0 27
key 0 8
key 0 9
key 0 65
key 1 59
key 1 68
key 1 134
key 1 71
key 1 79
key 1 73
key 1 81
key 1 82
key 1 83
key 1 72
key 1 79
key 0 13
key 0 32"
xs_key "${keys[@]}"
xs_wait_output '^key 0 32$' 5 || xs_fail "not every key arrived"
got=$(xs_output_lines '^key ')
[ "$got" = "$expected" ] || xs_fail "keys mapped wrongly:
$(diff <(echo "$expected") <(echo "$got"))"

# Host keys are never queued: Print saves, F11 and Alt+Enter toggle
# fullscreen; then 'z' must be the very next key.
xs_key Print F11 F11 alt+Return alt+Return Print z
xs_wait_output '^key 0 122$' 5 || xs_fail "z did not arrive"
last=$(xs_output_lines '^key ' | tail -n 2 | head -n 1)
[ "$last" = "key 0 32" ] || xs_fail "a host key reached the program: $last"
shots=("$ARKENTA_SCREENSHOTS"/arkenta-*.png)
[ "${#shots[@]}" = 2 ] || xs_fail "expected 2 screenshots, found ${#shots[@]}: ${shots[*]}"
for shot in "${shots[@]}"; do
  [[ $(basename "$shot") =~ ^arkenta-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] ||
    xs_fail "screenshot name $(basename "$shot")"
  "$PROBE" --check "$shot" changed >"$XS_DIR/check" || xs_fail "screenshot not exact: $(cat "$XS_DIR/check")"
done

# Back from full screen (on a display without a window manager, too), the
# picture is laid out for the window's own size again.
check_window "1280 x 960, after full screen and back" changed

# What the user sees: the picture fills the 4:3 window (640 -> 1280 wide,
# 350 -> 960 high). Picture (100, 75) is colour 3 (cyan), (20, 20) colour 0
# (blue, as set), (615, 340) colour (15 + 6) mod 16 = 5 (magenta).
sleep 0.2
xs_shot "$XS_DIR/root.png"
expect_colour "$XS_DIR/root.png" $((WX + 200)) $((WY + 75 * 960 / 350)) "00 AA AA" "cyan bar"
expect_colour "$XS_DIR/root.png" $((WX + 40)) $((WY + 20 * 960 / 350)) "00 00 AA" "blue corner"
expect_colour "$XS_DIR/root.png" $((WX + 1230)) $((WY + 330 * 960 / 350)) "AA 00 AA" "magenta corner"

# Resized to 1000 x 500: a 666 x 500 picture centred with black bars.
xdotool windowsize --sync "$XS_WINDOW" 1000 500
sleep 0.3
check_window "1000 x 500" changed
xs_window_shot "$XS_DIR/small.png"
expect_colour "$XS_DIR/small.png" 80 250 "00 00 00" "left bar"
expect_colour "$XS_DIR/small.png" 920 250 "00 00 00" "right bar"
# Picture (100, 75) lands at (167 + 100 * 666 / 640, 75 * 500 / 350).
expect_colour "$XS_DIR/small.png" $((167 + 104)) 107 "00 AA AA" "cyan bar, letterboxed"

# Idle: waiting for a key costs (almost) no CPU.
t0=$(xs_cpu_ticks)
sleep 2
t1=$(xs_cpu_ticks)
echo "idle CPU over 2 s: $((t1 - t0)) ticks of 1/$(getconf CLK_TCK) s"
[ $((t1 - t0)) -le 4 ] || xs_fail "waiting for a key used $((t1 - t0)) CPU ticks in 2 s"

# Text mode closes the window; SIGTERM then still ends it with status 0.
xs_key x
xs_wait_output '^text mode$' 3 || xs_fail "no text mode"
xs_window_gone 3 || xs_fail "the window stayed open in text mode"
xs_signal TERM
xs_wait_exit 2 || xs_fail "SIGTERM in text mode did not end the probe"
[ "$XS_STATUS" = 0 ] || xs_fail "status $XS_STATUS after SIGTERM in text mode"
grep -q '^done$' "$XS_DIR/stdout" && xs_fail "the probe ran on after SIGTERM"

# --- Ending at once ----------------------------------------------------------
for how in close TERM INT; do
  start_probe
  sleep 0.3
  t0=$(xs_now_ms)
  if [ "$how" = close ]; then xs_close_window; else xs_signal "$how"; fi
  xs_wait_exit 2 || xs_fail "$how did not end the probe"
  t1=$(xs_now_ms)
  [ "$XS_STATUS" = 0 ] || xs_fail "status $XS_STATUS after $how"
  echo "$how: ended with status 0 after $((t1 - t0)) ms"
  [ $((t1 - t0)) -le "$EXIT_LIMIT_MS" ] || xs_fail "$how took $((t1 - t0)) ms"
done
echo "PASSED"
