#!/usr/bin/env bash
# The built program in a real window under Xvfb: keys through xdotool,
# PrintScreen screenshots (the exact 640 x 350 page) checked at sample points,
# then q: exit status 0 and the window gone.
#
#   real_window_test.sh ARKENTA_EXECUTABLE [ARTIFACT_DIR]
#
# Exits 77 (skipped) with a message when Xvfb or xdotool cannot run here.
# ARTIFACT_DIR, if given, receives the screenshots and a scaled view of the
# whole X screen for a person to look at.
set -u

program=$(readlink -f "$1")
artifacts=${2:-}
SKIP=77

skip() {
  echo "SKIPPED: $*"
  exit $SKIP
}
fail() {
  echo "FAILED: $*"
  exit 1
}

for tool in Xvfb xdotool convert compare identify; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -x "$program" ] || fail "no program at $1"

work=$(mktemp -d /tmp/arkenta-window-XXXXXX)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A run folder of its own: the program and six data files of the right sizes
# (the menus and information screens never read their contents).
run="$work/run"
shots="$work/shots"
mkdir -p "$run" "$shots"
ln -s "$program" "$run/arkenta"
for entry in akobj04.dat:6048 akobj06.dat:12096 akobj08.dat:12096 \
  akobj12.dat:18144 akobj20.dat:15120 akshapes.dat:22253; do
  head -c "${entry#*:}" /dev/zero >"$run/${entry%%:*}"
done

# Xvfb picks a free display number and writes it to the pipe.
exec 3< <(Xvfb -displayfd 4 -screen 0 1600x1200x24 -nolisten tcp 4>&1 \
  2>"$work/xvfb.log" &
  echo "pid $!")
read -r -t 10 _ xvfb_pid <&3 || skip "Xvfb did not start"
read -r -t 10 display_number <&3 ||
  skip "Xvfb cannot start here: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$display_number"

(cd "$run" && ARKENTA_SCREENSHOTS="$shots" exec ./arkenta) \
  >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$program_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null ||
    fail "the program ended early: $(cat "$work/stderr")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 1

press() {
  xdotool key --clearmodifiers "$@"
  sleep 0.5
}

# PrintScreen, then waits for the file and names it.
count=0
screenshot() {
  count=$((count + 1))
  xdotool key Print
  for _ in $(seq 50); do
    file=$(find "$shots" -maxdepth 1 -name 'arkenta-*.png' | head -n 1)
    if [ -n "$file" ]; then
      sleep 0.2
      mv "$file" "$work/$1.png"
      [ -n "$artifacts" ] && cp "$work/$1.png" "$artifacts/$1.png"
      [ "$(identify -format '%w %h' "$work/$1.png")" = "640 350" ] ||
        fail "$1: the screenshot is not 640 x 350"
      return
    fi
    sleep 0.1
  done
  fail "$1: PrintScreen saved no file"
}

# Colour of one pixel as #RRGGBB.
pixel() {
  convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}

failures=0
expect() {  # shot x y colour what
  local got
  got=$(pixel "$1" "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAILED: $1 ($5) at $2,$3: $got, expected $4"
    failures=$((failures + 1))
  fi
}

BLUE='#0000AA'  # colour 0 through palette entry 0
BLACK='#000000' # colour 1
DARK='#555555'  # colour 8
LIGHT='#AAAAAA' # colour 7

screenshot start
expect start 300 8 "$DARK" "menu bar"
expect start 320 16 "$BLACK" "line under the bar"
expect start 499 200 "$BLACK" "separator"
expect start 570 200 "$DARK" "right panel"
expect start 250 200 "$BLUE" "work area"
expect start 44 50 "$DARK" "Control pull-down"
expect start 48 26 "$LIGHT" "About Arkenta highlighted"
expect start 48 40 "$DARK" "Instructions not highlighted"

press Right
screenshot object
expect object 48 26 "$BLUE" "Control pull-down put back"
expect object 152 26 "$LIGHT" "Object pull-down, first item highlighted"
expect object 152 40 "$DARK" "second item not highlighted"

# One key at a time: the main loop empties the key queue after Esc.
press Escape
press Left
press a
screenshot about
expect about 48 26 "$BLUE" "pull-down closed for the About box"
expect about 88 130 "$BLACK" "About box frame"
expect about 399 247 "$BLACK" "About box shadow"
expect about 92 240 "$DARK" "About box"

press space
screenshot again
different=$(compare -metric AE "$work/start.png" "$work/again.png" null: 2>&1)
[ "$different" = "0" ] ||
  { echo "FAILED: after About the screen differs from the start in $different pixels"; failures=$((failures + 1)); }

if [ -n "$artifacts" ] && command -v import >/dev/null 2>&1; then
  import -window root "$artifacts/window.png" 2>/dev/null
fi

press q
status=
for _ in $(seq 100); do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    status=$?
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  fail "the program did not end after q"
fi
program_pid=
[ "$status" = 0 ] || fail "exit status $status after Quit"
[ -z "$(xdotool search --name 'Arkenta' 2>/dev/null)" ] ||
  fail "a window is still there after Quit"

[ "$failures" = 0 ] || exit 1
echo "PASSED: start, Right, Esc, Left, About, a key, Quit"
