#!/bin/sh
# Creates or stops the Wine prefix of a test run.
#   wine-prefix.sh create PREFIX [CLEAN]
#                                  a quiet new prefix (no Mono or Gecko prompts) with the null
#                                  graphics driver, so windows work without a display; with
#                                  CLEAN, the prefix is first made there and PREFIX is a copy.
#                                  No program runs in CLEAN: tests that need a fresh machine copy
#                                  it, since the tests that run in PREFIX leave engines, records
#                                  and files behind
#   wine-prefix.sh create-x11 PREFIX FROM
#                                  a copy of the prefix FROM that draws through X11 into one
#                                  1024 x 768 virtual desktop (window frames included), for
#                                  screenshots under Xvfb
#   wine-prefix.sh stop PREFIX     ends the prefix's wineserver
set -e
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
case "$action" in
  create)
    target=$WINEPREFIX
    [ -n "${3:-}" ] && export WINEPREFIX=$3
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wine wineboot -i </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f \
        </dev/null >/dev/null 2>&1
      wineserver -k || true
      wineserver -w || true
    fi
    if [ "$target" != "$WINEPREFIX" ] && [ ! -f "$target/system.reg" ]; then
      rm -rf "$target"
      cp -a "$WINEPREFIX" "$target"
    fi
    ;;
  create-x11)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      rm -rf "$WINEPREFIX"
      cp -a "$3" "$WINEPREFIX"
      wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f </dev/null >/dev/null 2>&1
      # The symbol font of the caption buttons. Debian's Wine never looks into its own font
      # directory (fonts-wine installs it there) and fontconfig does not list it, so without a copy
      # in the prefix the caption buttons draw as letters.
      if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
      fi
      wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f \
        </dev/null >/dev/null 2>&1
      wineserver -k || true
      wineserver -w || true
    fi
    ;;
  stop)
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    ;;
  *)
    echo "usage: wine-prefix.sh create PREFIX [CLEAN] | create-x11 PREFIX FROM | stop PREFIX" >&2
    exit 2
    ;;
esac
