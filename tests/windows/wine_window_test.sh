#!/bin/bash
# The Windows exe under wine on a private Xvfb, beside the Linux edition:
# both open their window on the start-up menu; a PrintScreen of each, after
# the same keys, is the same file byte for byte; the keys move the menu bar;
# the exe's window has its icon, F11 makes it the whole screen and back, and
# Alt+F4 closes it and ends the exe with status 0. A key held down as the
# exe starts is no command: its auto-repeat does not quit it (a held q),
# the same key pressed again does.
#   wine_window_test.sh WINDOWS_RUN_DIR LINUX_RUN_DIR
set -u
WIN_RUN=$(cd "$1" && pwd)
LINUX_RUN=$(cd "$2" && pwd)
. "$(dirname "$0")/../tools/xvfb_session.sh"
xs_begin_wine
# A Windows of its own: wine's desktop, once started by a test without a
# display, would give the window a screen of 1024 x 768 that is not there.
export WINEPREFIX=${WINEPREFIX:+$WINEPREFIX-window}
export WINEPREFIX=${WINEPREFIX:-$XS_DIR/wine}

# shots NAME PROGRAM...: the start-up menu, then after Right and Down, as
# PrintScreens in $XS_DIR/NAME-1.png and NAME-2.png.
shots() {
  local name=$1
  shift
  mkdir -p "$XS_DIR/$name"
  export ARKENTA_SCREENSHOTS=$XS_DIR/$name
  xs_start "$@"
  xs_wait_window 60 || xs_fail "$name: no window"
  sleep 2
  xs_key Print
  xs_wait_output_file "$XS_DIR/$name" 1 || xs_fail "$name: no first screenshot"
  xs_key Right Down
  sleep 1
  xs_key Print
  xs_wait_output_file "$XS_DIR/$name" 2 || xs_fail "$name: no second screenshot"
  if [ "$name" = windows ]; then
    xprop -id "$XS_WINDOW" _NET_WM_ICON | grep -q '=' || xs_fail "no window icon"
    # F11: the whole screen (the picture letterboxed in it), and back.
    local before screen
    before=$(window_size)
    screen=$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9x]*\).*/\1/p')
    xs_key F11
    wait_size "$screen" || xs_fail "F11 gave $(window_size), not the screen's $screen"
    xs_key F11
    wait_size "$before" || xs_fail "F11 again gave $(window_size), not $before"
  fi
  # Alt+F4 is Windows' own; the Linux edition, without a window manager
  # here, ends on SIGTERM.
  if [ "$name" = windows ]; then xs_key alt+F4; else kill -TERM "$XS_PID"; fi
  xs_wait_exit 20 || xs_fail "$name: still running after being closed"
  [ "$XS_STATUS" = 0 ] || xs_fail "$name: status $XS_STATUS"
  local n=1
  for f in $(ls "$XS_DIR/$name"/*.png | sort); do
    mv "$f" "$XS_DIR/$name-$n.png"
    n=$((n + 1))
  done
}

window_size() {
  xwininfo -id "$XS_WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# wait_size WxH: waits until the window has that size.
wait_size() {
  for _ in $(seq 1 50); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# xs_wait_output_file FOLDER COUNT: waits until the folder holds COUNT PNGs.
xs_wait_output_file() {
  for _ in $(seq 1 100); do
    [ "$(ls "$1"/*.png 2>/dev/null | wc -l)" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

cd "$WIN_RUN" && shots windows wine ./arkenta.exe
cd "$LINUX_RUN" && shots linux ./arkenta
for n in 1 2; do
  cmp "$XS_DIR/windows-$n.png" "$XS_DIR/linux-$n.png" ||
    xs_fail "screenshot $n differs between the Windows and the Linux edition"
done
cmp -s "$XS_DIR/windows-1.png" "$XS_DIR/windows-2.png" &&
  xs_fail "the keys changed nothing on the screen"

cd "$WIN_RUN" || exit 1
mkdir -p "$XS_DIR/held"
export ARKENTA_SCREENSHOTS=$XS_DIR/held
xdotool keydown q
xs_start wine ./arkenta.exe
xs_wait_window 60 || xs_fail "held q: no window"
xs_focus
sleep 3 # the held q repeats into the window meanwhile
# PrintScreen ends the repeat; its screenshot comes after every q before.
xs_key Print
xdotool keyup q
xs_wait_output_file "$XS_DIR/held" 1 || xs_fail "a q held as the exe started ended it"
kill -0 "$XS_PID" 2>/dev/null || xs_fail "a q held as the exe started ended it"
xs_key q
xs_wait_exit 20 || xs_fail "q pressed again did not quit"
[ "$XS_STATUS" = 0 ] || xs_fail "q pressed again: status $XS_STATUS"
echo "PASSED: the window, the keys and both screenshots match the Linux edition; a key held at start is no command"
