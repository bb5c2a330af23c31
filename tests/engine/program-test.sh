#!/bin/sh
# ProjectBDE.exe run for real under Wine. Started by hand rather than by its loading program, the
# shipped project ends at the Russian failure page and then names the missing loading program; a
# bad argument and the build mode without BUILD.INF are reported in a box. The UI robot reads and
# closes each window, and the exit status tells each end apart.
#   program-test.sh PROGRAM UIROBOT   (WINEPREFIX: the test prefix)
set -eu
program=$1
robot=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"

# Exit statuses reach the shell in their low 8 bits: 1603 is 67.
wine "$program" &
pid=$!
wine "$robot" --timeout 120 click 'Установка не завершена' 'Готово' || fail "no failure page"
listing=$(wine "$robot" --timeout 60 list ProjectBDE click ProjectBDE OK) || fail "no box after the failure page: $listing"
wait $pid && status=0 || status=$?
printf '%s\n' "$listing" | grep -F -q 'The path of the loading program was not passed correctly' ||
  fail "the box after the failure page said: $listing"
[ "$status" = 67 ] || fail "the run without its loading program exited with $status, not 67"
# An installation record is a subkey of the records key; the key itself may stay behind empty.
expect_no_subkeys 'HKLM\SOFTWARE\Tarvenic\Install' "the run without its loading program left an installation record"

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
echo "ProjectBDE.exe: no loading program, invalid parameter, missing build directory, missing BUILD.INF"
