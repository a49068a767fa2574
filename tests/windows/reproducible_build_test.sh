#!/bin/bash
# Two builds of one commit give the same exe, zip and installer byte for
# byte: a second build in a folder of its own (another path, another umask,
# another time zone) beside this build's outputs.
#   reproducible_build_test.sh SOURCE NATIVE_BUILD THIS_BUILD BUILD_TYPE
#                              EPOCH FILE...
# FILE: the outputs to compare, relative to the build folder.
set -u
source=$1 native=$2 this=$3 build_type=$4 epoch=$5
shift 5
fail() { echo "FAILED: $*"; exit 1; }
second=$(mktemp -d "${TMPDIR:-/tmp}/arkenta-second-build.XXXXXX") || exit 1
trap 'rm -rf "$second"' EXIT
(
  umask 002
  export TZ=America/St_Johns SOURCE_DATE_EPOCH=$epoch
  cmake -S "$source" -B "$second" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DARKENTA_TESTS=OFF \
    -DARKENTA_NATIVE_BUILD="$native" &&
    cmake --build "$second" -j 2 --target windows_installer
) >"$second.log" 2>&1 || {
  cat "$second.log"
  rm -f "$second.log"
  fail "the second build failed"
}
rm -f "$second.log"
for file in "$@"; do
  [ -s "$this/$file" ] || fail "this build has no $file"
  cmp "$this/$file" "$second/$file" || fail "$file differs between two builds"
done
echo "PASSED: two builds give the same $*"
