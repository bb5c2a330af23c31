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

# expect CAPTION TEXT...: waits for the window and checks that it shows each text.
expect() {
  caption=$1
  shift
  wine "$robot" --timeout 90 wait "$caption" list "$caption" >"$work/controls.txt" ||
    fail "the window \"$caption\" did not appear: $(cat "$work/controls.txt")"
  for text in "$@"; do
    grep -F -q "\"$text\"" "$work/controls.txt" || fail "\"$caption\" shows no \"$text\"; it shows:
$(cat "$work/controls.txt")"
  done
}

# shot NAME: a picture of the screen once the page is up (the robot has found it) and painted.
shot() {
  sleep 1
  "$shoot" "$SCREENSHOT_DIR/project-$1.png" || fail "no screenshot $1"
  [ -s "$SCREENSHOT_DIR/project-$1.png" ] || fail "the screenshot $1 is empty"
  echo "screenshot: $SCREENSHOT_DIR/project-$1.png"
}

# The distribution the program is started on: the installer's archive, whose directory the run
# reads before the welcome page. One member is enough to reach the pages; nothing is installed.
mkdir -p "$work/dist"
printf 'engine library\n' >"$work/IDAPI32.DLL"
wine "$setuparc" add "$(winepath -w "$work/dist/files.1")" "$(winepath -w "$work/IDAPI32.DLL")" --id 0 ||
  fail "the archive could not be made"

wine "$program" "-s$(winepath -w "$work/dist")" >"$work/program.out" 2>&1 &
pid=$!
expect "Установка BDE v.5.11" "Установка BDE v.5.11"
expect "Добро пожаловать" "Далее >" "Отмена" "Эта программа установит программное обеспечение на ваш компьютер." \
  "Чтобы продолжить установку, нажмите «Далее»."
grep -F '"< Назад"' "$work/controls.txt" | grep -q hidden || fail "\"< Назад\" is not hidden on the welcome page"
shot welcome

wine "$robot" --timeout 60 click "Добро пожаловать" "Отмена" gone "Добро пожаловать" || fail "Cancel did not end the page"
expect "Установка не завершена" "Готово" \
  "Программа установлена не полностью и не будет правильно работать, если её запустить."
shot cancelled
wine "$robot" --timeout 60 click "Установка не завершена" "Готово" || fail "could not press Готово"

# The cancelled run's status reaches the shell in its low 8 bits: 1602 is 66.
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" = 66 ] || fail "the cancelled run exited with $status, not 66: $(cat "$work/program.out")"
if wine reg query 'HKLM\SOFTWARE\Tarvenic\Install' 2>/dev/null | grep -q -i 'Tarvenic.Install[\]'; then
  fail "the cancelled run left an installation record"
fi
echo "shipped project: welcome page, Cancel, failure page, status 1602"
