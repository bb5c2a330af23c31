#!/bin/sh
# Shows the component selection page alone over three groups on two drives and keeps its
# picture, $SCREENSHOT_DIR/component-selection.png; the robot finds its texts and closes it
# with Cancel.
#   group-select-screenshot.sh GROUP_SELECT_WINDOW.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
program=$1
robot=$2
. "$(dirname "$0")/screenshot-support.sh"
caption="Select components to install"
tab=$(printf '\t')

wine "$program" >"$work/program.out" 2>&1 &
pid=$!
wine "$robot" --timeout 60 wait "$caption" || fail "the page did not appear: $(cat "$work/program.out")"
wait_for_control "$robot" "$caption" "Button${tab}visible${tab}enabled${tab}\"Next >\""
# The group with AllowChoice false has the one disabled check box.
grep -c "Button${tab}visible${tab}disabled${tab}\"\"" "$work/list.txt" | grep -q -x 1 ||
  fail "expected one disabled check box: $(cat "$work/list.txt")"
sleep 2
capture_window "$caption" "$SCREENSHOT_DIR/component-selection.png"
wine "$robot" --timeout 30 click "$caption" Cancel gone "$caption" || fail "Cancel did not close the page"
wait "$pid" || fail "the program failed: $(cat "$work/program.out")"
