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
exec wine "$@"
