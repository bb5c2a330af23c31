#!/bin/sh
# Runs the forms demo under Xvfb, lets the UI robot read and press its page as a person would,
# and keeps a screenshot of the page: $SCREENSHOT_DIR/formsdemo-welcome.png.
#   screenshot-test.sh FORMSDEMO.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
demo=$1
robot=$2
export DISPLAY="$(cat "$XVFB_DIR/display")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The robot's arguments and the texts it prints are UTF-8.
export LC_ALL=C.UTF-8
mkdir -p "$SCREENSHOT_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
caption="Добро пожаловать"

fail() {
  echo "screenshot-test: $*" >&2
  exit 1
}

wine wineboot </dev/null >/dev/null 2>&1
wine "$demo" >"$work/demo.out" 2>&1 &
demo_pid=$!

wine "$robot" --timeout 60 wait "$caption" list "$caption" >"$work/controls.txt" || fail "the demo page did not appear"
for text in "Далее >" "Отмена" "< Назад" "Эта программа установит программное обеспечение на ваш компьютер."; do
  grep -F -q "\"$text\"" "$work/controls.txt" || fail "the page shows no \"$text\"; it shows:
$(cat "$work/controls.txt")"
done
grep -F -q "$(printf 'Button\tvisible\tdisabled\t"< Назад"')" "$work/controls.txt" || fail "Back is not disabled"

# Let the page finish painting before the picture is taken.
sleep 2
xwd -root -silent | convert xwd:- "$SCREENSHOT_DIR/formsdemo-welcome.png"
[ -s "$SCREENSHOT_DIR/formsdemo-welcome.png" ] || fail "no screenshot was written"

# Cancel asks first; refusing keeps the page, then Next ends the demo.
wine "$robot" --timeout 30 click "$caption" "Отмена" wait Confirm click Confirm Cancel gone Confirm \
  click "$caption" "Далее >" gone "$caption" || fail "the robot could not finish the page"
wait "$demo_pid" || fail "the demo failed: $(cat "$work/demo.out")"
grep -q "finished: next" "$work/demo.out" || fail "the demo ended otherwise: $(cat "$work/demo.out")"

# A window that never comes is a clear failure of the robot.
if wine "$robot" --timeout 1 wait "Нет такого окна" 2>"$work/robot.err"; then fail "the robot waited for nothing"; fi
grep -F -q 'uirobot: no window "Нет такого окна" appeared within 1 s' "$work/robot.err" ||
  fail "unexpected robot message: $(cat "$work/robot.err")"
echo "screenshot: $SCREENSHOT_DIR/formsdemo-welcome.png"
