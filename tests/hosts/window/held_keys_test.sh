#!/usr/bin/env bash
# Keys already down when the program starts are not commands: a key held
# down before the window opens auto-repeats into it, and none of those
# repeats may reach the program; once released, the key works as always.
# First on the probe, which reports every key it gets (a letter, typed as
# text, and an arrow, an extended key); then the whole program, which a
# held q used to end before anything showed.
#
#   held_keys_test.sh TOOLS_DIR WINDOW_PROBE ARKENTA RUN_DIR PNG_TOOL
set -u
TOOLS_DIR=$1
PROBE=$2
ARKENTA=$3
RUN_DIR=$4
export XS_PNG_TOOL=$5
. "$TOOLS_DIR/xvfb_session.sh"

xs_begin
xs_start_xvfb 1280x1024x24 || xs_skip "Xvfb cannot start on this machine"
cd "$XS_DIR" || exit 1

# Waits until the window has had at least three presses of the held key:
# the X server's auto-repeat reached it. Another client may listen to the
# window's keys too; xev does.
XEV_PID=""
wait_for_repeats() {  # KEYSYM_NAME
  xev -id "$XS_WINDOW" -event keyboard >"$XS_DIR/xev" 2>/dev/null &
  XEV_PID=$!
  local deadline=$(( $(xs_now_ms) + 20000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    [ "$(grep -A2 '^KeyPress' "$XS_DIR/xev" | grep -c "keysym 0x[0-9a-f]*, $1)")" -ge 3 ] &&
      break
    kill -0 "$XS_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill "$XEV_PID" 2>/dev/null
  wait "$XEV_PID" 2>/dev/null
  [ "$(grep -A2 '^KeyPress' "$XS_DIR/xev" | grep -c "keysym 0x[0-9a-f]*, $1)")" -ge 3 ]
}

# KEY as xdotool names it, its keysym as xev prints it, the probe's line.
while read -r key keysym line; do
  xdotool keydown "$key" || xs_fail "cannot hold $key"
  xs_start "$PROBE"
  xs_wait_output '^ready$' 10 || xs_fail "the probe did not start"
  xs_wait_window 10 || xs_fail "no window appeared"
  xs_focus
  wait_for_repeats "$keysym" || xs_fail "$key held: no repeats reached the window"
  xdotool keyup "$key"
  [ -z "$(xs_output_lines "^$line\$")" ] ||
    xs_fail "$key held before the start was taken as $(xs_output_lines "^$line\$" | wc -l) keys"
  # Released, it is a key like any other, and so is every other key.
  xs_key "$key"
  xs_wait_output "^$line\$" 10 || xs_fail "$key pressed after the release was not seen"
  xs_key x
  xs_wait_exit 15 || xs_fail "the probe did not end"
  [ "$(xs_output_lines "^$line\$" | wc -l)" = 1 ] ||
    xs_fail "$key: $(xs_output_lines "^$line\$" | wc -l) keys for one press"
done <<'KEYS'
q q key 0 113
Down Down key 1 80
KEYS

# The whole program with q held: it starts, shows its menu, and q once
# released and pressed quits it.
xs_program_folder "$ARKENTA"
xs_link_data_files "$RUN_DIR"
xdotool keydown q || xs_fail "cannot hold q"
cd "$XS_RUN" || xs_fail "no run folder"
xs_start ./arkenta
xs_wait_window 10 || xs_fail "no window appeared with q held (status ${XS_STATUS:-running})"
xs_focus
wait_for_repeats q || xs_fail "q held: no repeats reached the window (the program ran: $(kill -0 "$XS_PID" 2>/dev/null && echo yes || echo no))"
xdotool keyup q
kill -0 "$XS_PID" 2>/dev/null || xs_fail "a q held before the start ended the program"
xs_quit_program
xs_pass "keys held at the start are ignored until released"
