#!/bin/bash
# The exe as Windows sees it before it runs: a window program (no console
# window of its own), needing no DLL beyond Windows' own, with its version
# information naming the authors as LICENSE does, the manifest that makes
# file names UTF-8, and its icon with the 256-pixel image kept as a PNG (the
# icon is seen on the window under wine). The zip beside it: README.txt and
# LICENSE.txt with Windows' line ends, the README naming the licence's file
# as it is called and saying how to uninstall and where the record stays.
#   exe_resources_test.sh EXE OBJDUMP VERSION LICENSE ZIP
set -u
exe=$1 objdump=$2 version=$3 license=$4 zip=$5
fail() { echo "FAILED: $*"; exit 1; }
headers=$("$objdump" -p "$exe") || fail "objdump cannot read $exe"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a window program"
dlls=$(sed -n 's/.*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll in $dlls; do
  case $dll in
    gdi32.dll | kernel32.dll | msvcrt.dll | ole32.dll | shell32.dll | user32.dll | winmm.dll) ;;
    *) fail "needs $dll" ;;
  esac
done
texts=$(strings -el "$exe")
grep -qx "$version" <<<"$texts" || fail "no version $version in its resources"
grep -qx 'Arkenta Polyfoldometric' <<<"$texts" || fail "no product name"
copyright=$(grep -m1 '^Copyright (c) [0-9]* ' "$license") || fail "no copyright line in LICENSE"
authors=${copyright#Copyright (c) * }
grep -A1 -x CompanyName <<<"$texts" | tail -n 1 | grep -qix "$authors" ||
  fail "the company is not \"$authors\" as in LICENSE: $(grep -A1 -x CompanyName <<<"$texts" | tail -n 1)"
grep -A1 -x LegalCopyright <<<"$texts" | tail -n 1 | grep -qxF "$copyright" ||
  fail "the copyright is not LICENSE's \"$copyright\""
strings "$exe" | grep -q '<activeCodePage[^>]*>UTF-8<' || fail "no UTF-8 manifest"

# The icon resource's 256-pixel image: a PNG whose header says 256 x 256.
ihdr=$(LC_ALL=C grep -obUaP 'IHDR\x00\x00\x01\x00\x00\x00\x01\x00' "$exe" | head -n 1 | cut -d: -f1)
[ -n "$ihdr" ] && [ "$ihdr" -ge 12 ] &&
  [ "$(tail -c +$((ihdr - 11)) "$exe" | head -c 12 | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a0000000d ] ||
  fail "no 256-pixel PNG among its resources"
# The program with its three languages' catalogs is about 950 KB; a 256-pixel
# icon stored as a bitmap adds some 260 KB, the C++ library's streams and
# locales pulled in by a stray iostream some 900 KB.
size=$(stat -c %s "$exe")
[ "$size" -lt 1100000 ] || fail "the exe is $size bytes: is the icon a bitmap again, or a stream linked in?"

folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
unzip -q "$zip" -d "$folder" || fail "cannot unzip $zip"
top=$(ls "$folder")
for text in README.txt LICENSE.txt; do
  file=$folder/$top/$text
  [ -s "$file" ] || fail "no $text in the zip"
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file")
  [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
readme=$(tr -d '\r' <"$folder/$top/README.txt")
grep -q 'LICENSE\.txt' <<<"$readme" || fail "README.txt does not name LICENSE.txt"
grep -qw 'LICENSE' <<<"${readme//LICENSE.txt/}" && fail "README.txt names a LICENSE without .txt"
grep -qi 'uninstall' <<<"$readme" || fail "README.txt does not say how to uninstall"
grep -qF '%APPDATA%\Arkenta' <<<"$readme" || fail "README.txt does not say where the record stays"
cmp -s <(tr -d '\r' <"$folder/$top/LICENSE.txt") "$license" || fail "LICENSE.txt is not LICENSE"
echo "PASSED: a window program using only $dlls, with its version, manifest and PNG icon ($size bytes); README.txt and LICENSE.txt with CR LF"
