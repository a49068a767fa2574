#!/bin/bash
# The installer under wine, in a Windows of its own on a private Xvfb: a
# silent install for the user alone puts the program in
# %LOCALAPPDATA%\Programs\Arkenta, two Start-menu entries and an Apps &
# features entry under HKCU; each entry starts its edition from the
# installed place (another current folder: the data are found beside the
# exe); a silent uninstall removes the files, the folder, the entries and
# the key and leaves the record in %APPDATA%\Arkenta, which /REMOVERECORD
# removes too.
#   installer_test.sh SETUP_EXE LICENSE
set -u
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
license=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
. "$(dirname "$0")/../tools/xvfb_session.sh"
# No menu entries of the real desktop for the shortcuts.
xs_begin_wine "winemenubuilder.exe=d"
# A fresh Windows each time: what is left after uninstalling is seen.
export WINEPREFIX=$XS_DIR/wine
cd "$XS_DIR" || exit 1
wineboot --init >/dev/null 2>&1
wineserver -w

# A folder of the wine Windows, for the shell.
unix_folder() {
  winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null
}
programs=$(unix_folder LOCALAPPDATA)/Programs/Arkenta
app_data=$(unix_folder APPDATA)
menu="$app_data/Microsoft/Windows/Start Menu/Programs"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Arkenta'
files="arkenta.exe akshapes.dat akobj04.dat akobj06.dat akobj08.dat akobj12.dat akobj20.dat akobj05.dat akbnk05.dat akobjcu.dat akbnkcu.dat akobj07.dat akbnk07.dat README.txt LICENSE.txt uninstall.exe"
entries=("Arkenta.lnk" "Arkenta Demonstration.lnk")

# run_and_wait PROGRAM ARGS...: runs it and waits until every program of
# this Windows has ended (an uninstaller goes on in a copy of itself).
run_and_wait() {
  wine "$@" >>"$XS_DIR/wine.log" 2>&1
  local status=$?
  wineserver -w
  return $status
}

install() {
  run_and_wait "$setup" /S || xs_fail "the silent install failed"
  for f in $files; do
    [ -s "$programs/$f" ] || xs_fail "no $f in $programs"
  done
  for entry in "${entries[@]}"; do
    [ -s "$menu/$entry" ] || xs_fail "no Start-menu entry $entry"
  done
  wine reg query "$key" >"$XS_DIR/key" 2>/dev/null || xs_fail "no uninstall key $key"
}

# value NAME: the uninstall key's value of that name.
value() {
  sed -n "s/^ *$1 *REG_[A-Z]* *//p" "$XS_DIR/key" | tr -d '\r'
}

# start_entry ENTRY TITLE: starts the Start-menu entry and waits for the
# window of that title; Alt+F4 closes it.
start_entry() {
  local window=""
  wine start "$(winepath -w "$menu/$1")" >>"$XS_DIR/wine.log" 2>&1 ||
    xs_fail "$1 does not start"
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || xs_fail "$1 opened no window \"$2\""
  xdotool windowfocus --sync "$window" && xdotool key alt+F4
  wineserver -w
  [ -z "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null)" ] ||
    xs_fail "$1: the window \"$2\" stays after Alt+F4"
}

# uninstalled: nothing of the program is left but the record.
uninstalled() {
  [ -e "$programs" ] && xs_fail "$programs is left: $(ls "$programs")"
  for entry in "${entries[@]}"; do
    [ -e "$menu/$entry" ] && xs_fail "the Start-menu entry $entry is left"
  done
  wine reg query "$key" >/dev/null 2>&1 && xs_fail "the uninstall key is left"
  return 0
}

install
[ "$(value DisplayName)" = "Arkenta Polyfoldometric" ] || xs_fail "DisplayName $(value DisplayName)"
authors=$(sed -n 's/^Copyright (c) [0-9]* //p' "$license" | head -n 1)
[ "$(value Publisher | tr A-Z a-z)" = "$(tr A-Z a-z <<<"$authors")" ] ||
  xs_fail "Publisher \"$(value Publisher)\", LICENSE \"$authors\""
uninstall=$(value UninstallString | tr -d '"')
[ "$(winepath -u "$uninstall")" = "$programs/uninstall.exe" ] ||
  xs_fail "UninstallString $uninstall"
start_entry "Arkenta.lnk" "Arkenta Polyfoldometric v1.0"
start_entry "Arkenta Demonstration.lnk" "Arkenta Polyfoldometric v1.0 Demo"

# The record, as the complete edition keeps it.
mkdir -p "$app_data/Arkenta" && echo "a result" >"$app_data/Arkenta/results.txt"
run_and_wait "$programs/uninstall.exe" /S || xs_fail "the silent uninstall failed"
uninstalled
[ "$(cat "$app_data/Arkenta/results.txt" 2>/dev/null)" = "a result" ] ||
  xs_fail "the uninstaller took the record"

install
run_and_wait "$programs/uninstall.exe" /S /REMOVERECORD ||
  xs_fail "the silent uninstall with /REMOVERECORD failed"
uninstalled
[ -e "$app_data/Arkenta" ] && xs_fail "/REMOVERECORD left $app_data/Arkenta"
echo "PASSED: installed for the user, both Start-menu entries start their edition, uninstalled clean, the record kept unless asked"
