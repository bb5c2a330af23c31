#!/bin/sh
# ProjectBDE.exe run for real under Wine: its project runs to a good end, a bad argument and the
# build mode without BUILD.INF are reported in a box that the UI robot reads and closes, and the
# exit status tells each end apart.
#   program-test.sh PROGRAM UIROBOT   (WINEPREFIX: the test prefix)
set -eu
program=$1
robot=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
records() {
  wine reg query 'HKLM\SOFTWARE\Tarvenic\Install' >/dev/null 2>&1 && echo present || echo absent
}

# Exit statuses reach the shell in their low 8 bits: 1603 is 67.
wine "$program" && status=0 || status=$?
[ "$status" = 0 ] || fail "the good end exited with $status"
[ "$(records)" = absent ] || fail "the good end left an installation record"

# A box with the error's text, under the program's name; the program ends when it is closed.
expect_box() {
  expected_status=$1
  expected_text=$2
  shift 2
  wine "$program" "$@" &
  pid=$!
  listing=$(wine "$robot" --timeout 60 list ProjectBDE click ProjectBDE OK) || fail "no box for $*: $listing"
  wait $pid && status=0 || status=$?
  printf '%s\n' "$listing" | grep -F -q "$expected_text" || fail "the box for $* said: $listing"
  [ "$status" = "$expected_status" ] || fail "$* exited with $status, not $expected_status"
}
expect_box 67 'Invalid parameter <x>. Valid command line parameters are: -b (Build)' -r x
expect_box 67 'You forgot to pass in the build directory.' -d
expect_box 1 'Need to have a BUILD.INF file in this directory' -b -f
echo "ProjectBDE.exe: good end, invalid parameter, missing build directory, missing BUILD.INF"
