#!/usr/bin/env bash
# Measures the built program as a user meets it, under its own Xvfb (on a
# free display number, which it reports), at two window sizes, 1280 x 960
# and 3840 x 2160:
#
#   - CPU idle in the menu and CPU in the quiz: the program and the X server
#     together (the server does the copying of every present), over 10 s,
#     the median of 3 runs; from the tasks' schedstat run times;
#   - key to screen in the menu: from a key press (XTEST) to the X server
#     reporting the window's pixels changed (DAMAGE), median of 15 presses
#     (key_to_screen.cpp);
#   - start to the first frame on the screen, median of 5 starts, taken by a
#     probe preloaded into the program (first_present_probe.cpp).
#
#   tools/measure/measure.sh BUILD_DIR
#
# Prints a table and exits 1 if a target is missed (2 if it cannot measure).
# MEASURE_SECONDS=N changes the length of a CPU run (default 10),
# MEASURE_SIZES="WxH ..." the window sizes, MEASURE_STARTS=N the number of
# starts timed (0: none).
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(readlink -f "${1:-build}")
run=$build/run
seconds=${MEASURE_SECONDS:-10}
sizes=${MEASURE_SIZES:-1280x960 3840x2160}
starts=${MEASURE_STARTS:-5}
[ -x "$run/arkenta" ] || { echo "measure: no program in $run" >&2; exit 2; }

# shellcheck source=../../tests/tools/xvfb_session.sh
. "$root/tests/tools/xvfb_session.sh"
xs_begin
xs_start_xvfb 3840x2160x24 || { echo "measure: Xvfb cannot start" >&2; exit 2; }

probe=$XS_DIR/first_present_probe.so
key_tool=$XS_DIR/key_to_screen
# shellcheck disable=SC2046
c++ -O2 -shared -fPIC -o "$probe" "$root/tools/measure/first_present_probe.cpp" \
  $(pkg-config --cflags sdl2) -ldl ||
  { echo "measure: cannot build the probe" >&2; exit 2; }
c++ -O2 -o "$key_tool" "$root/tools/measure/key_to_screen.cpp" -lXtst -lXdamage -lX11 ||
  { echo "measure: cannot build key_to_screen" >&2; exit 2; }

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cd "$run" || exit 2

# Thousandths of a percent of one core used by the program and by the X
# server over $seconds: "PROGRAM SERVER".
cpu_sample() {
  local p0 x0 p1 x1
  p0=$(xs_run_ns "$XS_PID"); x0=$(xs_run_ns "$XS_XVFB_PID")
  sleep "$seconds"
  p1=$(xs_run_ns "$XS_PID"); x1=$(xs_run_ns "$XS_XVFB_PID")
  kill -0 "$XS_PID" 2>/dev/null || return 1
  echo "$(( (p1 - p0) / (seconds * 10000) )) $(( (x1 - x0) / (seconds * 10000) ))"
}

# Median of three samples by their total: "PROGRAM SERVER TOTAL".
cpu_median() {
  local i s
  for i in 1 2 3; do
    s=$(cpu_sample) || return 1
    set -- $s
    echo "$(( $1 + $2 )) $1 $2"
  done | sort -n | sed -n 2p | { read -r t p x; echo "$p $x $t"; }
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
pct() { printf '%d.%02d %%' $(( $1 / 1000 )) $(( $1 % 1000 / 10 )); }
ms() { printf '%d.%d ms' $(( $1 / 1000 )) $(( $1 % 1000 / 100 )); }

missed=0
judge() {  # value limit: sets $verdict
  if [ "$1" -le "$2" ]; then verdict=met; else verdict=MISSED; missed=1; fi
}

echo "measure: $run/arkenta under Xvfb on display $DISPLAY, $(nproc) cores"
echo "  CPU: program + X server, % of one core, median of 3 runs of $seconds s"
echo

# --- Start-up to the first frame on the screen --------------------------------
startups=()
for _ in $(seq "$starts"); do
  rm -f "$XS_DIR/first_present"
  start=$(now_ms)
  ARKENTA_FIRST_PRESENT_FILE=$XS_DIR/first_present LD_PRELOAD=$probe \
    xs_start ./arkenta
  xs_wait_window 10 || xs_fail "no window appeared"
  for _ in $(seq 100); do [ -s "$XS_DIR/first_present" ] && break; sleep 0.05; done
  [ -s "$XS_DIR/first_present" ] || xs_fail "the probe saw no frame presented"
  startups+=($(( $(cat "$XS_DIR/first_present") - start )))
  xs_signal TERM
  xs_wait_exit 5 || xs_fail "the program did not end"
done
first=$(printf '%s\n' "${startups[@]}" | median)

# --- Per window size: menu idle, key to screen, quiz ---------------------------
rows=()
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  xs_start ./arkenta
  xs_wait_window 10 || xs_fail "no window appeared"
  xdotool windowsize --sync "$XS_WINDOW" "$w" "$h" 2>/dev/null ||
    xdotool windowsize "$XS_WINDOW" "$w" "$h"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$XS_WINDOW")"
  [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ] || xs_fail "window is ${WIDTH}x$HEIGHT, not $size"

  m=$(cpu_median) || xs_fail "cannot measure the menu"
  read -r mp mx mt <<<"$m"
  keys=$("$key_tool" "$XS_WINDOW" Down Up 15) || xs_fail "cannot time keys"
  key=$(echo "$keys" | median)
  xs_key d || xs_fail "cannot send d"
  sleep 2  # loading, and the first frames
  m=$(cpu_median) || xs_fail "cannot measure the quiz"
  read -r qp qx qt <<<"$m"
  xs_signal TERM
  xs_wait_exit 5 || xs_fail "the program did not end"

  if [ "$w" = 1280 ]; then quiz_limit=1000; else quiz_limit=3000; fi
  judge "$mt" 500; row="| $w × $h | $(pct "$mt") ($(pct "$mp") + $(pct "$mx")) $verdict"
  judge "$qt" "$quiz_limit"; row+=" | $(pct "$qt") ($(pct "$qp") + $(pct "$qx")) $verdict"
  judge "$key" 3000; row+=" | $(ms "$key") $verdict |"
  rows+=("$row")
done

echo "| window | menu, idle (≤ 0.5 %) | quiz (≤ 1 % / ≤ 3 %) | menu key to screen (≤ 3 ms) |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
if [ "$starts" -gt 0 ]; then
  judge "$first" 40
  echo "start to first frame (≤ 40 ms): ${first} ms, median of $starts (${startups[*]}) $verdict"
fi
exit $missed
