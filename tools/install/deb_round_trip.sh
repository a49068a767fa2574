#!/bin/sh
# The package on this machine: installed with apt, its programs run from the
# home folder, then purged; afterwards none of its files may be left.
#
#   deb_round_trip.sh PACKAGE.deb
set -eu

deb=$(readlink -f "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
files=$(dpkg-query -L arkenta)

cd "$HOME"
/usr/games/arkenta --version
/usr/games/arkenta /info
out=$(mktemp -d)
arkenta-sheets --type dodecahedron --level easy --questions 1-3 -o "$out/sheet.pdf"
test "$(head -c 5 "$out/sheet.pdf")" = "%PDF-"
rm -r "$out"
man -w arkenta >/dev/null
man -w arkenta-sheets >/dev/null
for doc in NEWS.gz README.md.gz copyright changelog.gz; do
  test -s "/usr/share/doc/arkenta/$doc" || { echo "no /usr/share/doc/arkenta/$doc"; exit 1; }
done
entry=/usr/share/applications/org.arkenta.Arkenta.desktop
grep -qx 'Exec=/usr/games/arkenta /complete' "$entry" || { echo "$entry: $(grep ^Exec= "$entry")"; exit 1; }
grep -qx 'StartupWMClass=arkenta' "$entry" || { echo "$entry has no StartupWMClass=arkenta"; exit 1; }
test -s /usr/share/icons/hicolor/scalable/apps/org.arkenta.Arkenta.svg
# No display, no runtime folder (a login over ssh): the program's own line
# alone, no display library's before it.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR /usr/games/arkenta 2>&1) && {
  echo "arkenta started without a display"; exit 1; }
test "$said" = "arkenta: cannot open a window: no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)" ||
  { echo "without a display arkenta said: $said"; exit 1; }

$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y arkenta
left=0
for file in $files; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then
    echo "left behind: $file"
    left=1
  fi
done
[ -e /usr/share/games/arkenta ] && { echo "left behind: /usr/share/games/arkenta"; left=1; }
if dpkg-query -W -f='${Status}\n' arkenta 2>/dev/null | grep -q installed; then
  echo "arkenta is still known to dpkg"
  left=1
fi
[ "$left" = 0 ] && echo "Installed, run from $HOME, purged: nothing left."
exit "$left"
