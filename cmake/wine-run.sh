#!/bin/sh
# Runs a Windows program under Wine in the test prefix of the build tree that holds it.
# The session is started first with its streams detached: a wineserver that inherits ctest's
# output pipe makes every test wait for it to linger out.
set -e
if [ -z "${WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  WINEPREFIX="$dir/wineprefix"
fi
export WINEPREFIX
export WINEDEBUG=-all
# winedbg disabled: a crashing program must exit (code 5), not wait in the debugger forever.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  "$(dirname "$0")/wine-prefix.sh" create "$WINEPREFIX" >/dev/null 2>&1
fi
wine wineboot </dev/null >/dev/null 2>&1
# A GoogleTest program makes this file when it starts and removes it when it ends normally. Under
# Wine a program killed by a stack overflow can still exit with status 0: the file left behind is
# what tells that its tests did not all run. (Other programs never make it.)
marker=$(mktemp -u "${TMPDIR:-/tmp}/test-ended-early.XXXXXX")
TEST_PREMATURE_EXIT_FILE="Z:$(printf '%s' "$marker" | tr / '\\')"
export TEST_PREMATURE_EXIT_FILE
status=0
wine "$@" || status=$?
if [ -e "$marker" ]; then
  rm -f "$marker"
  echo "FAILED: $(basename "$1") ended before its tests were done (status $status)" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
