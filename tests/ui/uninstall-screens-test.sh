#!/bin/sh
# Goes through the uninstaller's window as a person would, with the shipped project's Russian
# texts: the question (Remove, and once Cancel), the progress part way, and the completion with a
# restart and kept files, plain, and after a failure. A picture of each page is kept in
# $SCREENSHOT_DIR as uninstall-*.png.
#   uninstall-screens-test.sh UNINSTALLSCREENS.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
program=$1
robot=$2
. "$(dirname "$0")/screenshot-support.sh"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
caption="Удаление Borland Database Engine 5.11"
tab=$(printf '\t')
question="Удалить Borland Database Engine 5.11 и все его компоненты с этого компьютера?"
removed="Borland Database Engine 5.11 удалён с этого компьютера."

# start SCENARIO [GATE]: runs the program in the background.
start() {
  scenario=$1
  wine "$program" "$@" >"$work/$scenario.out" 2>&1 &
  pid=$!
}

# expect TEXT...: the window is there and shows each text (as a whole control text).
expect() {
  wine "$robot" --timeout 60 wait "$caption" list "$caption" >"$work/controls.txt" ||
    fail "the window \"$caption\" did not appear in $scenario: $(cat "$work/$scenario.out")"
  for text in "$@"; do
    grep -F -q "\"$text\"" "$work/controls.txt" || fail "\"$caption\" shows no \"$text\" in $scenario; it shows:
$(cat "$work/controls.txt")"
  done
}

# absent TEXT...: no visible control shows the text.
absent() {
  for text in "$@"; do
    if grep -F "\"$text\"" "$work/controls.txt" | grep -q "${tab}visible${tab}"; then
      fail "\"$caption\" shows \"$text\" in $scenario:
$(cat "$work/controls.txt")"
    fi
  done
}

# shot NAME: a picture of the window once it has painted.
shot() {
  sleep 1
  capture_window "$caption" "$SCREENSHOT_DIR/uninstall-$1.png"
}

# finish LINE...: waits for the program to end and checks what it printed.
finish() {
  wait "$pid" || fail "$scenario ended with an error: $(cat "$work/$scenario.out")"
  pid=""
  tr -d '\r' <"$work/$scenario.out" >"$work/$scenario.lines"
  for line in "$@"; do
    grep -F -x -q "$line" "$work/$scenario.lines" || fail "$scenario did not print \"$line\": $(cat "$work/$scenario.out")"
  done
}

# The question, answered with Cancel: AskToRemove says no and nothing else follows.
start restart 'C:\never-opened'
expect "Удаление Borland Database Engine 5.11" "$question" "Удалить" "Отмена"
absent "Готово"
shot question
wine "$robot" --timeout 30 click "$caption" "Отмена" gone "$caption" || fail "Cancel did not close the window"
finish "ask: cancel"
grep -q "completion" "$work/restart.lines" && fail "Cancel went on to the completion: $(cat "$work/restart.out")"

# Remove; the removal holds at 3 of 8 items until the gate opens.
gate="$work/gate"
start restart "Z:$(printf '%s' "$gate" | tr / '\\')"
expect "$question"
wine "$robot" --timeout 30 click "$caption" "Удалить" || fail "could not press Remove"
wait_for_control "$robot" "$caption" "position 38 of 0-100"
cp "$work/list.txt" "$work/controls.txt"
expect "Удаляется Borland Database Engine 5.11" "Подождите, идёт удаление Borland Database Engine 5.11." \
  'C:\Program Files\Borland\Common Files\BDE\IDAPI32.CFG'
grep -F -q "Button${tab}visible${tab}disabled${tab}\"Отмена\"" "$work/controls.txt" ||
  fail "Cancel is not shown disabled on the progress page:
$(cat "$work/controls.txt")"
absent "Удалить" "Готово" "$question"
shot progress
# Closing the window does not stop a removal half-way.
wine "$robot" --timeout 30 close "$caption" sleep 500 wait "$caption" || fail "the progress page closed"
touch "$gate"
wait_for_control "$robot" "$caption" "\"Готово\""
cp "$work/list.txt" "$work/controls.txt"
expect "Удаление Borland Database Engine 5.11" "$removed" "Готово" \
  "Некоторые файлы заняты. Они будут удалены при перезагрузке Windows." \
  "Эти файлы оставлены, так как они изменены после установки или ещё используются:"
grep -F -q 'C:\Program Files\Borland\Common Files\BDE\IDAPI32.CFG' "$work/controls.txt" &&
  grep -F -q 'C:\Program Files\Borland\Common Files\BDE\IDR20009.DLL' "$work/controls.txt" ||
  fail "the kept files are not listed: $(cat "$work/controls.txt")"
absent "Отмена" "Удалить"
shot completion-restart
wine "$robot" --timeout 30 click "$caption" "Готово" gone "$caption" || fail "Finish did not close the window"
finish "ask: remove" "completion: done"

# The plain completion: neither the restart note nor a list of kept files.
start plain
expect "$question"
wine "$robot" --timeout 30 click "$caption" "Удалить" || fail "could not press Remove"
wait_for_control "$robot" "$caption" "\"Готово\""
cp "$work/list.txt" "$work/controls.txt"
expect "$removed"
absent "Некоторые файлы заняты. Они будут удалены при перезагрузке Windows." \
  "Эти файлы оставлены, так как они изменены после установки или ещё используются:"
shot completion
wine "$robot" --timeout 30 click "$caption" "Готово" gone "$caption" || fail "Finish did not close the window"
finish "ask: remove" "completion: done"

# A removal that fails says so and why, and not that the product is gone.
start failure
expect "$question"
wine "$robot" --timeout 30 click "$caption" "Удалить" || fail "could not press Remove"
wait_for_control "$robot" "$caption" "\"Готово\""
cp "$work/list.txt" "$work/controls.txt"
expect 'Удаление не завершено: C:\Program Files\Borland\Common Files\BDE\BLW32.DLL could not be deleted: access denied'
absent "$removed"
shot completion-failure
wine "$robot" --timeout 30 close "$caption" gone "$caption" || fail "closing did not end the completion page"
finish "ask: remove" "completion: done"
