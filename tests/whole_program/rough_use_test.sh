#!/usr/bin/env bash
# The program treated roughly, as a hostile or unlucky user would: output
# that cannot be written, a display that is not there, closed descriptors,
# stray signals, a window destroyed from outside, hidden or stretched far
# beyond the screen, and an X server that stops answering. Each must end (or go on) cleanly.
#
#   rough_use_test.sh TOOLS_DIR ARKENTA PNG_TOOL [REFUSE_LARGE_NEW]
#
# ARKENTA lies in the folder with its six data files. REFUSE_LARGE_NEW, the
# preload library that makes large allocations fail, is left out where it
# cannot be preloaded (a sanitizer's run time must come first).
set -u
TOOLS_DIR=$1
PROGRAM=$(readlink -f "$2")
export XS_PNG_TOOL=$3
REFUSE_LARGE_NEW=${4:-}
. "$TOOLS_DIR/xvfb_session.sh"
cd "$(dirname "$PROGRAM")" || exit 1

xs_begin
export ARKENTA_SCREENSHOTS="$XS_DIR/shots"
mkdir -p "$ARKENTA_SCREENSHOTS"

# --- Without a display --------------------------------------------------------
if [ -e /dev/full ]; then
  "$PROGRAM" /info >/dev/full 2>"$XS_DIR/err"
  status=$?
  [ "$status" = 1 ] || xs_fail "/info into a full disk: status $status"
  grep -q "cannot write" "$XS_DIR/err" || xs_fail "/info into a full disk: no message"
fi
for display in "" ":59"; do
  DISPLAY=$display WAYLAND_DISPLAY= SDL_VIDEODRIVER= \
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$PROGRAM" >/dev/null 2>"$XS_DIR/err"
  status=$?
  [ "$status" = 1 ] || xs_fail "DISPLAY='$display': status $status"
  if [ -z "$display" ]; then want="DISPLAY is set but empty"; else want="DISPLAY $display"; fi
  grep -qF "$want" "$XS_DIR/err" || xs_fail "DISPLAY='$display' said: $(cat "$XS_DIR/err")"
done

xs_start_xvfb 1280x1024x24 || xs_skip "Xvfb cannot start on this machine"

start_program() {
  xs_start "$PROGRAM" "$@"
  xs_wait_window 10 || xs_fail "no window appeared"
  sleep 0.3
}
ends_with_status_0() {  # WHAT [SECONDS]
  xs_wait_exit "${2:-2}" || xs_fail "$1: the program did not end"
  [ "$XS_STATUS" = 0 ] || xs_fail "$1: status $XS_STATUS"
}

# --- Standard error closed: PrintScreen must not hang it ----------------------
XS_WINDOW=""
"$PROGRAM" 2>&- &
XS_PID=$!
xs_wait_window 10 || xs_fail "closed descriptors: no window appeared"
sleep 0.3
xs_key Print || xs_fail "cannot send Print"
sleep 0.5
xs_signal TERM
ends_with_status_0 "closed descriptors, PrintScreen, SIGTERM"
ls "$ARKENTA_SCREENSHOTS"/arkenta-*.png >/dev/null 2>&1 ||
  xs_fail "closed descriptors: no screenshot saved"

# --- Signals -------------------------------------------------------------------
for sig in HUP QUIT; do
  start_program
  xs_signal "$sig"
  ends_with_status_0 "SIG$sig"
done
for sig in USR1 USR2 ALRM PIPE; do
  start_program
  xs_signal "$sig"
  sleep 0.3
  kill -0 "$XS_PID" 2>/dev/null || xs_fail "SIG$sig ended the program"
  xs_signal TERM
  ends_with_status_0 "SIGTERM after SIG$sig"
done

# --- The window destroyed from outside ----------------------------------------
start_program
xdotool windowclose "$XS_WINDOW" 2>/dev/null
ends_with_status_0 "window destroyed from outside"
grep -q BadWindow "$XS_DIR/stderr" && xs_fail "window destroyed: $(cat "$XS_DIR/stderr")"

# --- A hidden window costs (almost) nothing and comes back whole ---------------
start_program
xs_key d || xs_fail "cannot send d"
sleep 2
xdotool windowunmap --sync "$XS_WINDOW"
sleep 0.5
t0=$(xs_run_ns "$XS_PID")
sleep 3
t1=$(xs_run_ns "$XS_PID")
share=$(( (t1 - t0) / 300000 ))  # hundredths of a percent of a core
echo "hidden window in the quiz: $((share / 100)).$((share % 100 / 10)) % of a core"
# (A sanitizer build draws several times slower: it sets a higher limit.)
limit=${ROUGH_USE_HIDDEN_LIMIT:-150}
[ "$share" -le "$limit" ] || xs_fail "a hidden window still costs $share/100 % of a core"
xdotool windowmap --sync "$XS_WINDOW"
sleep 0.5
xs_window_shot "$XS_DIR/back.png"
# Drawn again, not left black: the menu bar dark grey, the work area blue.
got=$("$XS_PNG_TOOL" pixel "$XS_DIR/back.png" 40 13)
[ "$got" = "55 55 55" ] || xs_fail "the window came back as $got at the menu bar"
got=$("$XS_PNG_TOOL" pixel "$XS_DIR/back.png" 5 950)
[ "$got" = "00 00 AA" ] || xs_fail "the window came back as $got in the work area"
xs_signal TERM
ends_with_status_0 "SIGTERM in the quiz"

# --- A window stretched far beyond the screen -----------------------------------
# No window image of 4 GB: nothing is drawn at that size, and the picture
# comes back at a sane one.
start_program
xdotool windowsize "$XS_WINDOW" 32000 32000 || xs_fail "cannot resize the window"
sleep 1.5
kill -0 "$XS_PID" 2>/dev/null || xs_fail "a 32000 x 32000 window ended the program"
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$XS_PID/status")
echo "at 32000 x 32000: $rss kB resident"
[ "$rss" -le 300000 ] || xs_fail "a 32000 x 32000 window took $rss kB"
xdotool windowsize --sync "$XS_WINDOW" 1280 960 || xs_fail "cannot resize the window back"
sleep 0.5
xs_window_shot "$XS_DIR/back.png"
got=$("$XS_PNG_TOOL" pixel "$XS_DIR/back.png" 40 13)
[ "$got" = "55 55 55" ] || xs_fail "after 32000 x 32000 the menu bar is $got"
xs_signal TERM
ends_with_status_0 "SIGTERM after 32000 x 32000"

# --- Memory running out ------------------------------------------------------
# A window width that is no whole multiple of 640 keeps the picture in 32-bit
# colours, 896,000 bytes, allocated when the window takes that size.
if [ -n "$REFUSE_LARGE_NEW" ]; then
  ARKENTA_REFUSE_NEW_BYTES=800000 LD_PRELOAD=$REFUSE_LARGE_NEW start_program
  kill -0 "$XS_PID" 2>/dev/null || xs_fail "memory limited: ended before the resize"
  xdotool windowsize "$XS_WINDOW" 1000 750 || xs_fail "cannot resize the window"
  xs_wait_exit 5 || xs_fail "out of memory: the program did not end"
  [ "$XS_STATUS" = 1 ] || xs_fail "out of memory: status $XS_STATUS"
  grep -qx "arkenta: not enough memory" "$XS_DIR/stderr" ||
    xs_fail "out of memory said: $(cat "$XS_DIR/stderr")"
fi

# --- An X server that stops answering ------------------------------------------
start_program
kill -STOP "$XS_XVFB_PID"
t0=$(xs_now_ms)
xs_signal TERM
xs_wait_exit 3
waited=$(( $(xs_now_ms) - t0 ))
kill -CONT "$XS_XVFB_PID"
[ "$XS_STATUS" = 0 ] || xs_fail "SIGTERM with the display stopped: status $XS_STATUS"
echo "SIGTERM with the display stopped: ended after $waited ms"
[ "$waited" -le 400 ] || xs_fail "SIGTERM with the display stopped took $waited ms"
echo "PASSED"
