#!/bin/sh
# ProjectBDE.exe with its shipped project under Xvfb, as a user starts it on a distribution: the
# main window with its backdrop, the welcome page in Russian over it, and, after Cancel, the
# failure page. The UI robot reads the texts and presses the buttons; a picture of the screen is
# kept for each page in $SCREENSHOT_DIR.
#   shipped-wizard-test.sh PROJECTBDE.EXE UIROBOT.EXE SETUPARC.EXE WINDOW-SCREENSHOT.SH
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
program=$1
robot=$2
setuparc=$3
shoot=$4
# shellcheck source=SCRIPTDIR/../ui/screenshot-support.sh
. "$(dirname "$0")/../ui/screenshot-support.sh"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# The pages are driven as the end-to-end installations drive them.
ROBOT=$robot
SHOOT=$shoot
SHOTS=$SCREENSHOT_DIR
SHOT_NAME=project
# shellcheck source=SCRIPTDIR/../e2e/wizard.sh
. "$(dirname "$0")/../e2e/wizard.sh"
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"

# The distribution the program is started on: the installer's archive, whose directory the run
# reads before the welcome page. One member is enough to reach the pages; nothing is installed.
mkdir -p "$work/dist"
printf 'engine library\n' >"$work/IDAPI32.DLL"
wine "$setuparc" add "$(winepath -w "$work/dist/files.1")" "$(winepath -w "$work/IDAPI32.DLL")" --id 0 ||
  fail "the archive could not be made"

wine "$program" "-s$(winepath -w "$work/dist")" >"$work/program.out" 2>&1 &
pid=$!
page "Установка BDE v.5.11" "Установка BDE v.5.11"
cancel_with_robot

# The cancelled run's status reaches the shell in its low 8 bits: 1602 is 66.
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" = 66 ] || fail "the cancelled run exited with $status, not 66: $(cat "$work/program.out")"
# An installation record is a subkey of the records key; the key itself may stay behind empty.
expect_no_subkeys 'HKLM\SOFTWARE\Tarvenic\Install' "the cancelled run left an installation record"
echo "shipped project: welcome page, Cancel, failure page, status 1602"
