#!/usr/bin/env bash
# The programs installed into a temporary prefix (cmake --install), the
# prefix then moved, and everything run from a folder without data files:
# --help and --version, the sheets tool without --data, the refusals of a
# bad ARKENTA_DATA_DIR (never a fall-back to another folder's files), and
# the game's first frame under Xvfb.
#
#   installed_program_test.sh TOOLS_DIR BUILD_DIR PNG_TOOL VERSION
set -u

tools=$1
build=$(readlink -f "$2")
export XS_PNG_TOOL=$3
version=$4

# shellcheck source=../tools/xvfb_session.sh
. "$tools/xvfb_session.sh"
xs_begin
unset ARKENTA_DATA_DIR

cmake --install "$build" --prefix "$XS_DIR/stage/usr" >"$XS_DIR/install.log" ||
  xs_fail "cmake --install failed: $(cat "$XS_DIR/install.log")"
# A relocated prefix: the data folder is found from the program's own place.
mv "$XS_DIR/stage" "$XS_DIR/moved" || xs_fail "cannot move the prefix"
prefix=$XS_DIR/moved/usr
game=$prefix/games/arkenta
sheets=$prefix/bin/arkenta-sheets
data=$prefix/share/games/arkenta
for file in "$game" "$sheets" "$data/akshapes.dat" \
  "$prefix/share/man/man6/arkenta.6" "$prefix/share/man/man1/arkenta-sheets.1" \
  "$prefix/share/icons/hicolor/scalable/apps/org.arkenta.Arkenta.svg" \
  "$prefix/share/icons/hicolor/48x48/apps/org.arkenta.Arkenta.png" \
  "$prefix/share/applications/org.arkenta.Arkenta.desktop" \
  "$prefix/share/metainfo/org.arkenta.Arkenta.metainfo.xml"; do
  [ -e "$file" ] || xs_fail "not installed: ${file#"$prefix"/}"
done
# Each language's manual pages, in their words; the menu entry and the
# metainfo with every language's.
for heading in de:BEZEICHNUNG es:NOMBRE fr:NOM; do
  language=${heading%%:*}
  for page in man6/arkenta.6 man1/arkenta-sheets.1; do
    file=$prefix/share/man/$language/$page
    grep -qx ".SH ${heading#*:}" "$file" 2>/dev/null ||
      xs_fail "no manual page $language/$page in its language"
  done
done
grep -qx 'Comment\[de\]=Finde den Körper, zu dem sich ein flaches Netz falten lässt' \
  "$prefix/share/applications/org.arkenta.Arkenta.desktop" ||
  xs_fail "the menu entry has no German comment"
grep -qF '<summary xml:lang="fr">Trouve le solide que donne un patron une fois plié</summary>' \
  "$prefix/share/metainfo/org.arkenta.Arkenta.metainfo.xml" ||
  xs_fail "the metainfo has no French summary"

away=$XS_DIR/away
mkdir -p "$away" && cd "$away" || xs_fail "no folder to run in"

# --help and --version of both programs.
[ "$("$game" --version)" = "arkenta $version" ] || xs_fail "arkenta --version"
help=$("$game" --help) || xs_fail "arkenta --help: status $?"
for word in /complete /info --version Enter Esc F11 ARKENTA_DATA_DIR; do
  grep -qF -- "$word" <<<"$help" || xs_fail "arkenta --help lacks $word"
done
[ "$("$sheets" --version)" = "arkenta-sheets $version" ] ||
  xs_fail "arkenta-sheets --version"
"$sheets" --help | grep -qF -- "--data DIR" || xs_fail "arkenta-sheets --help"

# The sheets tool finds the installed data by itself.
"$sheets" --type 1 --level easy --questions 1 -o sheet.pdf 2>"$XS_DIR/sheets.err" ||
  xs_fail "arkenta-sheets without --data: $(cat "$XS_DIR/sheets.err")"
[ "$(head -c 5 sheet.pdf)" = "%PDF-" ] || xs_fail "arkenta-sheets wrote no PDF"

# A bad ARKENTA_DATA_DIR: status 1 and a message naming the folder, even
# run from a folder holding good files.
full=$XS_DIR/full
lacking=$XS_DIR/lacking
damaged=$XS_DIR/damaged
mkdir -p "$full" "$lacking" "$damaged"
cp "$data"/*.dat "$full/" && cp "$data"/*.dat "$damaged/" &&
  cp "$data"/akshapes.dat "$lacking/" || xs_fail "cannot copy the data files"
head -c 100 "$data/akshapes.dat" >"$damaged/akshapes.dat"
refused() { # PROGRAM FOLDER TEXT
  local status=0
  (cd "$full" && ARKENTA_DATA_DIR=$2 "$1" >"$XS_DIR/out" 2>&1) || status=$?
  [ "$status" = 1 ] || xs_fail "ARKENTA_DATA_DIR=$2 $1: status $status"
  grep -qF -- "$3" "$XS_DIR/out" ||
    xs_fail "ARKENTA_DATA_DIR=$2 $1 said: $(cat "$XS_DIR/out")"
}
refused "$game" "$XS_DIR/none" \
  "the data folder $XS_DIR/none named by ARKENTA_DATA_DIR does not exist"
refused "$game" "$data/akshapes.dat" \
  "the data folder $data/akshapes.dat named by ARKENTA_DATA_DIR is not a folder"
refused "$game" "$lacking" \
  "the data folder $lacking cannot be used: $lacking/akobj04.dat:"
refused "$sheets" "$XS_DIR/none" "named by ARKENTA_DATA_DIR does not exist"

xs_start_xvfb 1600x1200x24 || xs_skip "Xvfb cannot start here"
refused "$game" "$damaged" "The Arkenta data file $damaged/akshapes.dat is"

# The demonstration's first frame, from the installed data folder.
shots=$XS_DIR/shots
mkdir -p "$shots"
export ARKENTA_SCREENSHOTS=$shots
xs_start "$game"
xs_wait_window 10 || xs_fail "no window appeared"
sleep 1
xs_print_screen "$shots" start
xs_expect start 300 8 8 "menu bar"
xs_expect start 499 200 1 "separator"
xs_expect start 250 200 0 "work area"
xs_expect start 48 26 7 "About Arkenta highlighted"
xs_quit_program
xs_pass "installed, moved and run from another folder"
