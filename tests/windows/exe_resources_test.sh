#!/bin/bash
# The exe as Windows sees it before it runs: a window program (no console
# window of its own), needing no DLL beyond Windows' own, with its version
# information and the manifest that makes file names UTF-8 (the icon is
# seen on the window under wine).
#   exe_resources_test.sh EXE OBJDUMP VERSION
set -u
exe=$1 objdump=$2 version=$3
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
strings -el "$exe" | grep -qx "$version" || fail "no version $version in its resources"
strings -el "$exe" | grep -qx 'Arkenta Polyfoldometric' || fail "no product name"
strings "$exe" | grep -q '<activeCodePage[^>]*>UTF-8<' || fail "no UTF-8 manifest"
echo "PASSED: a window program using only $dlls, with its version and manifest"
