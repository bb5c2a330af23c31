#!/bin/sh
# A VERSION.DLL planted beside ProjectBDE.exe, as anybody may leave one in a download folder, is
# not loaded: the program imports only the libraries Windows always takes from its system directory
# and loads the version library from there by full path. Wine takes its own library first unless
# told otherwise; the override makes it look beside the program first, as Windows does for a
# library outside its known DLLs. The program runs until its bad-parameter box shows, having set
# up its windows; the planted library would have left VERSION.DLL.loaded beside itself.
#   planted-library-test.sh PROGRAM UIROBOT PLANTED_DLL   (WINEPREFIX: the test prefix)
set -eu
program=$1
robot=$2
planted=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;version=n,b"
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
directory=$(mktemp -d "$PWD/planted-library-XXXXXX")
trap 'rm -rf "$directory"' EXIT
cp "$program" "$directory/ProjectBDE.exe"
cp "$planted" "$directory/VERSION.DLL"

wine "$directory/ProjectBDE.exe" -r x &
pid=$!
listing=$(wine "$robot" --timeout 60 list ProjectBDE click ProjectBDE OK) || fail "no box for -r x: $listing"
wait $pid || true
printf '%s\n' "$listing" | grep -F -q 'Invalid parameter <x>' || fail "the box for -r x said: $listing"
[ ! -e "$directory/VERSION.DLL.loaded" ] || fail "ProjectBDE.exe loaded the VERSION.DLL planted beside it"
echo "ProjectBDE.exe: the VERSION.DLL beside it was not loaded"
