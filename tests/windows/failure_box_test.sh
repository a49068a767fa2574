#!/bin/bash
# Runs the failure box test program under wine on a private Xvfb (a message
# box needs a display), in the Windows of the exe's window test (ctest runs
# the two one after the other).
#   failure_box_test.sh TEST_PROGRAM
set -u
program=$1
. "$(dirname "$0")/../tools/xvfb_session.sh"
xs_begin_wine
export WINEPREFIX=${WINEPREFIX:+$WINEPREFIX-window}
export WINEPREFIX=${WINEPREFIX:-$XS_DIR/wine}
wine "$program" >"$XS_DIR/gtest.log" 2>&1
status=$?
cat "$XS_DIR/gtest.log"
[ "$status" = 0 ] || xs_fail "the test program ended with status $status"
grep -q '^\[  PASSED  \]' "$XS_DIR/gtest.log" || xs_fail "no test passed"
echo "PASSED: every failed start showed its text in a box"
