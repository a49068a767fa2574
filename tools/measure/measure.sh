#!/usr/bin/env bash
# Measures the built program under Xvfb: CPU time over 10 s idle in the
# menu (target under 1 % of a core) and over 10 s of the quiz (target under
# 10 %), from utime + stime in /proc/PID/stat, and the time from starting the
# program to its first frame on the screen (target under 150 ms), taken by a
# preloaded probe (first_present_probe.cpp) when SDL first puts a drawn frame
# on the window. Start-up is measured five times and the median reported.
#
#   tools/measure/measure.sh BUILD_DIR
#
# Prints the figures and exits 1 if a target is missed (2 if it cannot
# measure).
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(readlink -f "${1:-build}")
run=$build/run
[ -x "$run/arkenta" ] || { echo "measure: no program in $run" >&2; exit 2; }

# shellcheck source=../../tests/tools/xvfb_session.sh
. "$root/tests/tools/xvfb_session.sh"
xs_begin
xs_start_xvfb 1600x1200x24 || { echo "measure: Xvfb cannot start" >&2; exit 2; }

probe=$XS_DIR/first_present_probe.so
# shellcheck disable=SC2046
c++ -O2 -shared -fPIC -o "$probe" "$root/tools/measure/first_present_probe.cpp" \
  $(pkg-config --cflags sdl2) -ldl ||
  { echo "measure: cannot build the probe" >&2; exit 2; }

hz=$(getconf CLK_TCK)
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cd "$run" || exit 2

# CPU share of one core over a number of seconds, in hundredths of a percent.
cpu_share() {
  local before after
  before=$(xs_cpu_ticks) || return 1
  sleep "$1"
  after=$(xs_cpu_ticks) || return 1
  echo $(( (after - before) * 10000 / (hz * $1) ))
}
percent() { printf '%d.%02d' $(( $1 / 100 )) $(( $1 % 100 )); }

missed=0
check() {  # name value limit unit
  if [ "$2" -lt "$3" ]; then echo "  $1: $4 (target met)"
  else echo "  $1: $4 (target MISSED)"; missed=1; fi
}

echo "measure: $run/arkenta under Xvfb, $(nproc) cores"

# --- Start-up to the first frame on the screen --------------------------------
startups=()
for i in 1 2 3 4 5; do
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
median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
echo "  start-up runs (ms): ${startups[*]}"
check "start to first presented frame, median of 5" "$median" 150 "$median ms"

# --- CPU: idle in the menu, then the quiz --------------------------------------
xs_start ./arkenta
xs_wait_window 10 || xs_fail "no window appeared"
sleep 1
menu=$(cpu_share 10) || xs_fail "cannot read the CPU time"
check "CPU idle in the menu over 10 s" "$menu" 100 "$(percent "$menu") % of a core"

xs_key d || xs_fail "cannot send d"
sleep 2  # loading, and the first frames
quiz=$(cpu_share 10) || xs_fail "cannot read the CPU time"
check "CPU in the quiz over 10 s" "$quiz" 1000 "$(percent "$quiz") % of a core"
xs_signal TERM
xs_wait_exit 5 || xs_fail "the program did not end"
exit $missed
