#!/usr/bin/env bash
# Closing the window, SIGINT and SIGTERM, each during the menu, a message
# pause and the fold-up animation: the program must end with status 0 within
# 100 ms of the request, its window gone. A case that ends late is run once
# more before it counts as failed.
#
#   window_exit_test.sh TOOLS_DIR ARKENTA DATA_DIR CLOSE_TOOL [LIMIT_MS]
#
# Skipped (exit 77) with a message where Xvfb cannot start.
set -u

tools=$1
program=$(readlink -f "$2")
data=$(readlink -f "$3")
export XS_CLOSE_TOOL=$4
limit_ms=${5:-100}

# shellcheck source=../tools/xvfb_session.sh
. "$tools/xvfb_session.sh"
xs_begin_program_test "$program"
command -v compare >/dev/null || xs_skip "ImageMagick's compare is not installed"

run="$XS_DIR/run"
mkdir -p "$run"
ln -s "$program" "$run/arkenta"
for f in akobj04.dat akobj06.dat akobj08.dat akobj12.dat akobj20.dat \
  akshapes.dat; do
  [ -f "$data/$f" ] || xs_fail "no data file $data/$f"
  cp "$data/$f" "$run/"
done
cd "$run" || xs_fail "no run folder"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The left part of the window (the net) changes between two views 150 ms
# apart only while the net folds: in the question loop only the candidates
# on the right turn.
net_moving() {
  xs_window_shot "$XS_DIR/a.png" || return 1
  sleep 0.15
  xs_window_shot "$XS_DIR/b.png" || return 1
  local diff
  diff=$(compare -metric AE \
    <(convert "$XS_DIR/a.png" -crop 60%x100%+0+0 png:-) \
    <(convert "$XS_DIR/b.png" -crop 60%x100%+0+0 png:-) null: 2>&1)
  [ "${diff%% *}" != 0 ]
}

# Brings the program to a state: menu, pause or animation.
reach() {
  case $1 in
    menu)
      sleep 0.5
      ;;
    pause)
      # Demonstration, then Enter: "Correct!" pauses 1.5 s, a wrong answer
      # 2 s; either way the program is inside a pause half a second later.
      xs_key d || return 1
      sleep 1.5
      xs_key Return || return 1
      sleep 0.5
      ;;
    animation)
      # A wrong answer plays the animation 2 s after Enter, for 4.5 s; a right
      # one moves on to the next question, where Enter is tried again.
      xs_key d || return 1
      sleep 1.5
      for _ in 1 2 3 4 5 6 7 8; do
        xs_key Return || return 1
        sleep 2.6
        net_moving && return 0
        sleep 0.5
      done
      echo "never saw the fold-up animation"
      return 1
      ;;
  esac
}

request() {
  case $1 in
    close) xs_close_window ;;
    INT | TERM) xs_signal "$1" ;;
  esac
}

# One case: the program brought to STATE, asked to end by HOW. Prints what
# happened; returns 0 when it ended in time with status 0, 2 when it ended
# with status 0 but late, 1 otherwise.
run_case() {  # STATE HOW
  local start took
  xs_start ./arkenta
  xs_wait_window 10 || xs_fail "$1/$2: no window appeared"
  if ! reach "$1"; then
    echo "FAILED: $1/$2: could not reach the $1"
    xs_stop
    return 1
  fi
  start=$(now_ms)
  request "$2" || xs_fail "$1/$2: cannot send the request"
  if ! xs_wait_exit 5; then
    echo "FAILED: $1/$2: still running 5 s after the request"
    return 1
  fi
  took=$(( $(now_ms) - start ))
  if [ "$XS_STATUS" != 0 ]; then
    echo "FAILED: $1/$2: status $XS_STATUS after $took ms"
    return 1
  fi
  if [ "$took" -gt "$limit_ms" ]; then
    echo "late: $1/$2: status 0 after $took ms"
    return 2
  fi
  echo "ok: $1/$2: status 0 after $took ms"
}

# A shared machine can stall any process for a moment, so a case that ends
# late is run once more; late twice is a failure. A wake-up that never
# comes is late every time (the 240 ms deadline, or the 5 s above).
failures=0
for state in menu pause animation; do
  for how in close INT TERM; do
    run_case "$state" "$how"
    result=$?
    if [ "$result" = 2 ]; then
      run_case "$state" "$how"
      result=$?
    fi
    if [ "$result" != 0 ]; then
      [ "$result" = 2 ] && echo "FAILED: $state/$how: late twice"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" = 0 ] || xs_fail "$failures case(s) failed"
echo "PASSED"
