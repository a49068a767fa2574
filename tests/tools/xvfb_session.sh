# Real-window test sessions: a private Xvfb, a program on it, keys through
# xdotool, screenshots, and clean-up. Source it from a bash test script:
#
#   . "$TOOLS/xvfb_session.sh"
#   xs_begin                              # temp dir + clean-up trap
#   xs_start_xvfb || xs_skip "Xvfb cannot start here"
#   xs_start ./arkenta                    # in the current directory
#   xs_wait_window 5 || xs_fail "no window"
#   xs_key Down Return
#   xs_wait_output '^key 0 13$' 3 || xs_fail "Enter not seen"
#   xs_close_window; xs_wait_exit 2 || xs_fail "still running"
#   [ "$XS_STATUS" = 0 ] || xs_fail "status $XS_STATUS"
#
# Functions (all return non-zero on failure unless said otherwise):
#   xs_begin                 Makes the session folder $XS_DIR and sets an EXIT
#                            trap that runs xs_cleanup. Call first.
#   xs_skip MESSAGE          Prints "SKIPPED: MESSAGE" and exits with $XS_SKIP
#                            (77; give CTest SKIP_RETURN_CODE 77).
#   xs_fail MESSAGE          Prints "FAILED: MESSAGE", the program's output
#                            so far, and exits 1.
#   xs_start_xvfb [WxHxD]    Starts Xvfb on a free display (default
#                            1280x1024x24) and exports DISPLAY; with the
#                            arguments in $XS_XVFB_ARGS too, if set.
#   xs_start PROGRAM ARGS... Starts a program in the background in the current
#                            directory: $XS_PID, stdout in $XS_DIR/stdout,
#                            stderr in $XS_DIR/stderr. One at a time.
#   xs_wait_window [SECONDS] Waits (default 5 s) for a visible window of
#                            $XS_PID: $XS_WINDOW (decimal X window id).
#   xs_window_gone [SECONDS] Waits until $XS_PID shows no visible window.
#   xs_focus                 Gives $XS_WINDOW the keyboard focus (bare Xvfb
#                            has no window manager: windowactivate fails).
#   xs_key KEY...            Focuses and presses xdotool key names in order
#                            (Down, a, ctrl+b, Return, Escape, Print, F11).
#   xs_type TEXT             Focuses and types TEXT.
#   xs_wait_output REGEX [SECONDS]
#                            Waits until a line of stdout matches (grep -E).
#   xs_output_lines REGEX    Prints the stdout lines that match.
#   xs_wait_exit [SECONDS]   Waits for $XS_PID to end: $XS_STATUS is its exit
#                            status. On timeout kills it and returns 1.
#   xs_close_window          Asks $XS_WINDOW to close, as a window manager's
#                            close button does (needs $XS_CLOSE_TOOL, the
#                            send_close_request program).
#   xs_signal SIG            Sends SIG (TERM, INT) to $XS_PID.
#   xs_now_ms                Prints a monotonic time in milliseconds.
#   xs_shot FILE             Screenshot of the whole screen (scaled window).
#   xs_window_shot FILE      Screenshot of $XS_WINDOW alone.
#   xs_print_screen SHOTS NAME [COPY_DIR]
#                            Presses PrintScreen, waits for the program's
#                            PNG in folder SHOTS (its $ARKENTA_SCREENSHOTS),
#                            moves it to $XS_DIR/NAME.png (a copy into
#                            COPY_DIR if given) and checks it is 640 x 350
#                            (needs $XS_PNG_TOOL). Fails the test otherwise.
#   xs_pixel FILE X Y        Prints "RR GG BB" of a PNG pixel (needs
#                            $XS_PNG_TOOL, the png_tool program).
#   xs_cpu_ticks             Prints user + system CPU time of $XS_PID in clock
#                            ticks (getconf CLK_TCK per second).
#   xs_run_ns PID            Prints the nanoseconds every thread of PID has
#                            run on a CPU (its tasks' schedstat).
#   xs_stop                  Ends the program if it still runs (TERM, then
#                            KILL).
#   xs_cleanup               xs_stop, stops Xvfb, removes $XS_DIR (the trap
#                            does this; set XS_KEEP=1 to keep the folder).
#
# The program itself in a window, for the whole-program tests:
#   xs_begin_program_test PROGRAM
#                            xs_begin, Xvfb started (1600x1200x24; the test
#                            is skipped where it cannot start) and PROGRAM
#                            checked to be there.
#   xs_program_folder PROGRAM
#                            Makes the run folder $XS_RUN (PROGRAM linked in
#                            as ./arkenta; the caller adds the data files) and
#                            the screenshot folder $XS_SHOTS.
#   xs_link_data_files DATA  Links the six data files of folder DATA into
#                            $XS_RUN; fails the test if one is missing.
#   xs_begin_program_run PROGRAM DATA PNG_TOOL [ARTIFACT_DIR]
#                            The three above at once, the data files linked
#                            from folder DATA; $XS_PNG_TOOL and
#                            $XS_ARTIFACTS set from the last two.
#   xs_start_program [ARGS...]
#                            Starts ./arkenta ARGS in $XS_RUN, its PrintScreen
#                            going to $XS_SHOTS, and waits for its window.
#   xs_screenshot NAME       xs_print_screen into $XS_SHOTS as NAME, a copy
#                            into $XS_ARTIFACTS when that is set.
#   xs_expect SHOT X Y COLOUR WHAT
#                            Checks the colour index of a pixel of
#                            $XS_DIR/SHOT.png; a mismatch is printed and
#                            counted in $XS_FAILURES (needs $XS_PNG_TOOL).
#   xs_failed MESSAGE        Prints "FAILED: MESSAGE" and counts it in
#                            $XS_FAILURES: the test goes on, xs_pass fails it.
#   xs_quit_program          Presses q and checks that the program ends with
#                            status 0 and its window goes.
#   xs_pass SUMMARY          Fails if $XS_FAILURES is not 0, else prints
#                            "PASSED: SUMMARY".
#
# The Windows edition under wine:
#   xs_begin_wine [OVERRIDES]
#                            xs_begin, Xvfb started (the test is skipped
#                            where it or wine is missing), wine quiet and
#                            without Mono and Gecko (more DLL overrides in
#                            OVERRIDES), its server stopped at the end. The
#                            caller chooses the WINEPREFIX.

XS_SKIP=77
XS_DIR=""
XS_PID=""
XS_WINDOW=""
XS_STATUS=""
XS_XVFB_PID=""
XS_RUN=""
XS_SHOTS=""
XS_FAILURES=0

xs_begin() {
  XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-session.XXXXXX") || exit 1
  trap xs_cleanup EXIT
  trap 'exit 1' INT TERM
}

xs_skip() {
  echo "SKIPPED: $*"
  exit "$XS_SKIP"
}

xs_fail() {
  echo "FAILED: $*"
  if [ -n "$XS_DIR" ]; then
    [ -s "$XS_DIR/stdout" ] && { echo "--- stdout:"; cat "$XS_DIR/stdout"; }
    [ -s "$XS_DIR/stderr" ] && { echo "--- stderr:"; cat "$XS_DIR/stderr"; }
  fi
  exit 1
}

xs_now_ms() {
  local s
  s=$(cat /proc/uptime) && s=${s%% *} && echo $(( ${s%.*} * 1000 + 10#${s#*.} * 10 ))
}

xs_start_xvfb() {
  local screen=${1:-1280x1024x24} i
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; return 1; }
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; return 1; }
  : >"$XS_DIR/displayfd"
  # -displayfd: Xvfb picks a free display itself and writes its number.
  # shellcheck disable=SC2086 # XS_XVFB_ARGS: more arguments, split
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset ${XS_XVFB_ARGS:-} \
    3>"$XS_DIR/displayfd" >"$XS_DIR/xvfb.log" 2>&1 &
  XS_XVFB_PID=$!
  for i in $(seq 100); do
    if [ -s "$XS_DIR/displayfd" ]; then
      export DISPLAY=":$(tr -dc 0-9 <"$XS_DIR/displayfd")"
      unset WAYLAND_DISPLAY SDL_VIDEODRIVER
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XS_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:"; cat "$XS_DIR/xvfb.log"
  return 1
}

xs_start() {
  : >"$XS_DIR/stdout"
  : >"$XS_DIR/stderr"
  XS_WINDOW=""
  XS_STATUS=""
  "$@" >"$XS_DIR/stdout" 2>"$XS_DIR/stderr" &
  XS_PID=$!
}

xs_visible_window() {
  xdotool search --onlyvisible --pid "$XS_PID" 2>/dev/null | head -n 1
}

xs_wait_window() {
  local deadline=$(( $(xs_now_ms) + ${1:-5} * 1000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    XS_WINDOW=$(xs_visible_window)
    [ -n "$XS_WINDOW" ] && return 0
    kill -0 "$XS_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

xs_window_gone() {
  local deadline=$(( $(xs_now_ms) + ${1:-5} * 1000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    [ -z "$(xs_visible_window)" ] && return 0
    sleep 0.05
  done
  return 1
}

xs_focus() {
  xdotool windowfocus --sync "$XS_WINDOW" >/dev/null 2>&1
}

xs_key() {
  xs_focus && xdotool key --delay 40 "$@"
}

xs_type() {
  xs_focus && xdotool type --delay 40 "$1"
}

xs_wait_output() {
  local deadline=$(( $(xs_now_ms) + ${2:-5} * 1000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    grep -qE "$1" "$XS_DIR/stdout" && return 0
    sleep 0.02
  done
  return 1
}

xs_output_lines() {
  grep -E "$1" "$XS_DIR/stdout"
}

xs_wait_exit() {
  local deadline=$(( $(xs_now_ms) + ${1:-5} * 1000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    if ! kill -0 "$XS_PID" 2>/dev/null; then
      wait "$XS_PID"
      XS_STATUS=$?
      return 0
    fi
    sleep 0.005
  done
  xs_stop
  return 1
}

xs_close_window() {
  [ -n "${XS_CLOSE_TOOL:-}" ] || { echo "XS_CLOSE_TOOL is not set"; return 1; }
  "$XS_CLOSE_TOOL" "$XS_WINDOW"
}

xs_signal() {
  kill -s "$1" "$XS_PID"
}

xs_shot() {
  import -window root "$1"
}

xs_window_shot() {
  import -window "$XS_WINDOW" "$1"
}

xs_print_screen() {
  local shots=$1 name=$2 copy_dir=${3:-} file
  xs_key Print || xs_fail "cannot send Print"
  for _ in $(seq 100); do
    file=$(find "$shots" -maxdepth 1 -name 'arkenta-*.png' | head -n 1)
    if [ -n "$file" ]; then
      sleep 0.2  # the program may still be writing it
      mv "$file" "$XS_DIR/$name.png"
      [ -n "$copy_dir" ] && cp "$XS_DIR/$name.png" "$copy_dir/$name.png"
      [ "$("$XS_PNG_TOOL" info "$XS_DIR/$name.png" | cut -d' ' -f1,2)" = "640 350" ] ||
        xs_fail "$name: the screenshot is not 640 x 350"
      return 0
    fi
    sleep 0.05
  done
  xs_fail "$name: PrintScreen saved no file"
}

xs_pixel() {
  [ -n "${XS_PNG_TOOL:-}" ] || { echo "XS_PNG_TOOL is not set"; return 1; }
  "$XS_PNG_TOOL" pixel "$1" "$2" "$3"
}

xs_run_ns() {
  local total=0 task v
  for task in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$task" 2>/dev/null || continue
    total=$(( total + v ))
  done
  echo "$total"
}

xs_cpu_ticks() {
  local stat
  stat=$(cat "/proc/$XS_PID/stat") || return 1
  # Fields after the command name (which may hold spaces): utime is the
  # 12th, stime the 13th.
  set -- ${stat##*) }
  echo $(( ${12} + ${13} ))
}

xs_stop() {
  if [ -n "$XS_PID" ] && kill -0 "$XS_PID" 2>/dev/null; then
    kill -TERM "$XS_PID" 2>/dev/null
    sleep 0.3
    kill -KILL "$XS_PID" 2>/dev/null
    wait "$XS_PID" 2>/dev/null
  fi
}

xs_cleanup() {
  xs_stop
  if [ -n "$XS_XVFB_PID" ]; then
    kill "$XS_XVFB_PID" 2>/dev/null
    wait "$XS_XVFB_PID" 2>/dev/null
  fi
  if [ -n "$XS_DIR" ] && [ -z "${XS_KEEP:-}" ]; then rm -rf "$XS_DIR"; fi
}

xs_begin_program_test() {
  xs_begin
  xs_start_xvfb 1600x1200x24 || xs_skip "Xvfb cannot start here"
  [ -x "$1" ] || xs_fail "no program at $1"
}

xs_program_folder() {
  XS_RUN="$XS_DIR/run"
  XS_SHOTS="$XS_DIR/shots"
  mkdir -p "$XS_RUN" "$XS_SHOTS" || xs_fail "cannot make the run folder"
  ln -s "$1" "$XS_RUN/arkenta" || xs_fail "cannot link the program"
}

xs_link_data_files() {
  local file
  for file in akobj04.dat akobj06.dat akobj08.dat akobj12.dat akobj20.dat \
    akshapes.dat; do
    [ -s "$1/$file" ] || xs_fail "no data file $1/$file"
    ln -s "$1/$file" "$XS_RUN/$file" || xs_fail "cannot link $file"
  done
}

xs_begin_program_run() {
  local program data
  program=$(readlink -f "$1")
  data=$(readlink -f "$2")
  export XS_PNG_TOOL=$3 XS_ARTIFACTS=${4:-}
  xs_begin_program_test "$program"
  xs_program_folder "$program"
  xs_link_data_files "$data"
}

xs_start_program() {
  cd "$XS_RUN" || xs_fail "no run folder"
  export ARKENTA_SCREENSHOTS="$XS_SHOTS"
  xs_start ./arkenta "$@"
  xs_wait_window 10 || xs_fail "no window appeared"
  sleep 1
}

xs_screenshot() {
  xs_print_screen "$XS_SHOTS" "$1" "${XS_ARTIFACTS:-}"
}

xs_failed() {
  echo "FAILED: $*"
  XS_FAILURES=$((XS_FAILURES + 1))
}

xs_expect() {
  local got
  got=$("$XS_PNG_TOOL" index "$XS_DIR/$1.png" "$2" "$3")
  [ "$got" = "$4" ] || xs_failed "$1 ($5) at $2,$3: colour $got, expected $4"
}

xs_quit_program() {
  xs_key q || xs_fail "cannot send q"
  xs_wait_exit 10 || xs_fail "the program did not end after q"
  [ "$XS_STATUS" = 0 ] || xs_fail "exit status $XS_STATUS after Quit"
  [ -z "$(xdotool search --onlyvisible --name Arkenta 2>/dev/null)" ] ||
    xs_fail "the window is still there after Quit"
}

xs_pass() {
  [ "$XS_FAILURES" = 0 ] || xs_fail "$XS_FAILURES checks failed"
  echo "PASSED: $1"
}

xs_begin_wine() {
  xs_begin
  command -v wine >/dev/null || xs_skip "no wine"
  xs_start_xvfb || xs_skip "Xvfb cannot start here"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=${1:+;$1}"
  trap 'wineserver -k 2>/dev/null; xs_cleanup' EXIT
}
