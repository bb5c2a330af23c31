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

# The run without its loading program: the failure page, then a box. Exit statuses reach the
# shell in their low 8 bits: 1603 is 67.
expect_failure_page() {
  wine "$program" &
  pid=$!
  wine "$robot" --timeout 120 click 'Установка не завершена' 'Готово' || fail "$program: no failure page"
  listing=$(wine "$robot" --timeout 60 list ProjectBDE click ProjectBDE OK) ||
    fail "$program: no box after the failure page: $listing"
  wait $pid && status=0 || status=$?
  printf '%s\n' "$listing" | grep -F -q 'The path of the loading program was not passed correctly' ||
    fail "$program: the box after the failure page said: $listing"
  [ "$status" = 67 ] || fail "$program: the run without its loading program exited with $status, not 67"
  # An installation record is a subkey of the records key; the key itself may stay behind empty.
  expect_no_subkeys 'HKLM\SOFTWARE\Tarvenic\Install' "$program: the run without its loading program left an installation record"
}
expect_failure_page

# A box with the error's text, under the program's name; the program ends when it is closed.
expect_box() {
  expected_status=$1
  expected_text=$2
  shift 2
  wine "$program" "$@" &
  pid=$!
  listing=$(wine "$robot" --timeout 60 list ProjectBDE click ProjectBDE OK) || fail "$program: no box for $*: $listing"
  wait $pid && status=0 || status=$?
  printf '%s\n' "$listing" | grep -F -q "$expected_text" || fail "$program: the box for $* said: $listing"
  [ "$status" = "$expected_status" ] || fail "$program: $* exited with $status, not $expected_status"
}
expect_box 67 'Invalid parameter <x>. Valid command line parameters are: -b (Build)' -r x
expect_box 67 'You forgot to pass in the build directory.' -d
expect_box 1 'Need to have a BUILD.INF file in this directory' -b -f

# A program file dated outside the years of DOS file dates (1980 to 2107), as builds and archives
# that set 1970 leave it, starts as any other.
dated=$(mktemp -d)
trap 'rm -rf "$dated"' EXIT
for date in '1970-01-01 00:00:00 UTC' '2108-01-01 12:00:00 UTC'; do
  program="$dated/ProjectBDE.exe"
  cp "$1" "$program"
  touch -d "$date" "$program"
  expect_failure_page
  expect_box 1 'Need to have a BUILD.INF file in this directory' -b -f
done
echo "ProjectBDE.exe: no loading program, invalid parameter, missing build directory, missing BUILD.INF," \
  "dated 1970 and 2108"
