#!/usr/bin/env bash
# The menu entry of an installation, as a desktop uses it, for two prefixes
# other than the configured one (one with a space in it): its Exec= lines
# name the program of that prefix, quoted where the path needs it, and
# start it; its icon is installed under the name it gives; the validator
# has nothing to say but the hint that the entry is in two main categories
# (Education and Game, on purpose). Without any display the program says
# why in one line of its own. Started from the entry under Xvfb, in the
# home folder as a desktop starts it: the window's WM_CLASS is the entry's
# StartupWMClass, its _NET_WM_ICON is the installed 64 x 64 icon pixel for
# pixel, and PrintScreen saves into the pictures folder of user-dirs.dirs.
# The demonstration, from the entry's action in another folder, saves
# there.
#
#   menu_entry_test.sh TOOLS_DIR BUILD_DIR SEND_CLOSE_REQUEST
set -u

tools=$1
build=$(readlink -f "$2")
export XS_CLOSE_TOOL=$3

# shellcheck source=../tools/xvfb_session.sh
. "$tools/xvfb_session.sh"
xs_begin
unset ARKENTA_DATA_DIR ARKENTA_SCREENSHOTS XDG_PICTURES_DIR XDG_CONFIG_HOME

app=org.arkenta.Arkenta
only_the_known_hint() {  # VALIDATOR_OUTPUT
  grep -v 'contains more than one main category' <<<"$1" | grep -q . && return 1
  return 0
}

# The program an Exec= value starts: its first word, unquoted.
exec_program() {  # VALUE
  local value=$1
  if [ "${value:0:1}" = '"' ]; then
    value=${value#\"}
    printf '%s\n' "${value%%\"*}"
  else
    printf '%s\n' "${value%% *}"
  fi
}

for prefix in "$XS_DIR/one/usr" "$XS_DIR/two words/opt/arkenta"; do
  cmake --install "$build" --prefix "$prefix" >"$XS_DIR/install.log" ||
    xs_fail "cmake --install --prefix $prefix: $(cat "$XS_DIR/install.log")"
  entry=$prefix/share/applications/$app.desktop
  [ -f "$entry" ] || xs_fail "no menu entry in $prefix"
  game=$prefix/games/arkenta
  quoted=$game
  [[ "$game" == *" "* ]] && quoted="\"$game\""
  mapfile -t execs < <(sed -n 's/^Exec=//p' "$entry")
  [ "${#execs[@]}" = 2 ] || xs_fail "$entry: ${#execs[@]} Exec= lines"
  [ "${execs[0]}" = "$quoted /complete" ] ||
    xs_fail "$entry: Exec=${execs[0]}, not $quoted /complete"
  [ "${execs[1]}" = "$quoted" ] ||
    xs_fail "$entry: the action's Exec=${execs[1]}, not $quoted"
  program=$(exec_program "${execs[0]}")
  "$program" --help >/dev/null 2>"$XS_DIR/err" ||
    xs_fail "the entry's program $program --help: status $? $(cat "$XS_DIR/err")"
  grep -qx "Icon=$app" "$entry" || xs_fail "$entry: $(grep ^Icon= "$entry")"
  for icon in scalable/apps/$app.svg 48x48/apps/$app.png 256x256/apps/$app.png; do
    [ -s "$prefix/share/icons/hicolor/$icon" ] || xs_fail "no icon $icon in $prefix"
  done
  said=$(desktop-file-validate "$entry" 2>&1) || xs_fail "desktop-file-validate: $said"
  only_the_known_hint "$said" || xs_fail "desktop-file-validate: $said"
  grep -q '^Categories=Education;.*Game;' "$entry" ||
    xs_fail "$entry: $(grep ^Categories= "$entry")"
done

# No display and no runtime folder (a login over ssh): the program's own
# line alone.
status=0
said=$(cd "$XS_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
  -u SDL_VIDEODRIVER "$program" 2>&1) || status=$?
[ "$status" = 1 ] || xs_fail "without a display: status $status"
[ "$said" = "arkenta: cannot open a window: no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)" ] ||
  xs_fail "without a display it said: $said"

xs_start_xvfb 1280x1024x24 || xs_skip "Xvfb cannot start here"

# A home as a desktop user has it, the pictures folder translated.
export HOME=$XS_DIR/home
mkdir -p "$HOME/.config" "$HOME/Bilder" "$HOME/Pictures" || xs_fail "no home"
printf '%s\n' '# written by xdg-user-dirs-update' 'XDG_PICTURES_DIR="$HOME/Bilder"' \
  >"$HOME/.config/user-dirs.dirs"

wait_for_screenshot() {  # FOLDER
  local deadline=$(( $(xs_now_ms) + 10000 ))
  while [ "$(xs_now_ms)" -lt "$deadline" ]; do
    grep -q "^arkenta: screenshot saved to $1/arkenta-[0-9-]*\.png\$" \
      "$XS_DIR/stderr" && return 0
    grep -q "screenshot" "$XS_DIR/stderr" && return 1
    sleep 0.05
  done
  return 1
}

cd "$HOME" || xs_fail "cannot enter the home folder"
# Exec= was checked above to be exactly this.
xs_start "$program" /complete
xs_wait_window 10 || xs_fail "no window from the menu entry"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || xs_fail "$entry has no StartupWMClass"
got=$(xprop -id "$XS_WINDOW" WM_CLASS)
[ "$got" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
  xs_fail "the window's $got, the entry's StartupWMClass=$wm_class"

# _NET_WM_ICON: width, height, then 0xAARRGGBB row by row; the installed
# icon of that size, as the same numbers.
xprop -id "$XS_WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' |
  tr -d ' ' | tr ',' '\n' >"$XS_DIR/window_icon" ||
  xs_fail "cannot read _NET_WM_ICON"
[ "$(head -n 2 "$XS_DIR/window_icon" | tr '\n' ' ')" = "64 64 " ] ||
  xs_fail "_NET_WM_ICON is not 64 x 64: $(head -c 100 "$XS_DIR/window_icon")"
{
  echo 64
  echo 64
  convert "$prefix/share/icons/hicolor/64x64/apps/$app.png" -depth 8 RGBA:- |
    od -An -v -tu1 | tr -s ' ' '\n' | grep . |
    awk '{ v[NR % 4] = $1 } NR % 4 == 0 { printf "%.0f\n", v[0] * 16777216 + v[1] * 65536 + v[2] * 256 + v[3] }'
} >"$XS_DIR/installed_icon"
cmp -s "$XS_DIR/window_icon" "$XS_DIR/installed_icon" ||
  xs_fail "the window's icon is not the installed 64 x 64 icon: $(diff "$XS_DIR/window_icon" "$XS_DIR/installed_icon" | head -n 6)"
[ "$(grep -vcx 0 "$XS_DIR/installed_icon")" -gt 1000 ] ||
  xs_fail "the icon is nearly empty"

xs_key Print || xs_fail "cannot press PrintScreen"
wait_for_screenshot "$HOME/Bilder" ||
  xs_fail "PrintScreen from the home folder: $(cat "$XS_DIR/stderr")"
xs_close_window && xs_wait_exit 10 || xs_fail "the program did not end on close"

# The action, started from a shell in another folder: the screenshot is
# saved there.
elsewhere=$XS_DIR/elsewhere
mkdir -p "$elsewhere" && cd "$elsewhere" || xs_fail "no other folder"
xs_start "$(exec_program "${execs[1]}")"
xs_wait_window 10 || xs_fail "no window from the entry's action"
xs_key Print || xs_fail "cannot press PrintScreen"
wait_for_screenshot . || xs_fail "PrintScreen elsewhere: $(cat "$XS_DIR/stderr")"
xs_close_window && xs_wait_exit 10 || xs_fail "the demonstration did not end on close"
xs_pass "the menu entry starts the program of its prefix, tied to its window"
