#!/bin/sh
# Creates or stops the Wine prefix of a test run.
#   wine-prefix.sh create PREFIX   a quiet new prefix (no Mono or Gecko prompts) with the null
#                                  graphics driver, so windows work without a display
#   wine-prefix.sh stop PREFIX     ends the prefix's wineserver
set -e
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
case "$action" in
  create)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wine wineboot -i </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f \
        </dev/null >/dev/null 2>&1
      wineserver -k || true
      wineserver -w || true
    fi
    ;;
  stop)
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    ;;
  *)
    echo "usage: wine-prefix.sh create|stop PREFIX" >&2
    exit 2
    ;;
esac
