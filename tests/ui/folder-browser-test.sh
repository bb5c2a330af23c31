#!/bin/sh
# Drives the folder browser as a person would: it opens on the nearest existing folder of a
# missing one and on the root of a bare drive; a path typed into its edit field is created and
# returned; its button creates a folder and reopens the dialog on it; cancelling the name query
# leaves everything as it was; with both extras off it is the plain system dialog. Keeps
# $SCREENSHOT_DIR/folder-browser.png (both extras).
#   folder-browser-test.sh FOLDER_BROWSER_PROBE.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
probe=$1
robot=$2
. "$(dirname "$0")/screenshot-support.sh"
dialog="Browse for Folder"
tab=$(printf '\t')
# Under drive C: of the prefix, which the dialog's tree can open down to any folder (it does not
# select folders inside the Unix root's drive).
root=$(mktemp -d "$WINEPREFIX/drive_c/folder-browser-XXXXXX")
trap 'rm -rf "$work" "$root"' EXIT
mkdir -p "$root/existing/inner"
winroot="C:\\$(basename "$root")"

start() {
  wine "$probe" "$@" >"$work/probe.out" 2>&1 &
  pid=$!
  wine "$robot" --timeout 60 wait "$dialog" || fail "the folder dialog did not appear: $(cat "$work/probe.out")"
}

# finish OUTCOME: the probe ends and printed OUTCOME ("cancelled", "chosen: PATH").
finish() {
  wait "$pid" || fail "the probe failed: $(cat "$work/probe.out")"
  tr -d '\r' <"$work/probe.out" | grep -F -x -q "$1" || fail "expected \"$1\"; the probe printed: $(cat "$work/probe.out")"
}

edit_shows() {
  wait_for_control "$robot" "$dialog" "Edit${tab}visible${tab}enabled${tab}\"$1\""
}

# The texts of the added controls come from the system's libraries (or our English ones).
text_of() {
  sed -n "s/^$1: //p" "$work/probe.out" | tr -d '\r'
}

# A missing folder opens the dialog on its nearest existing parent; the picture shows both extras.
start "$winroot\\existing\\missing\\deeper"
edit_shows "$winroot\\existing"
create=$(text_of caption)
prompt=$(text_of prompt)
wait_for_control "$robot" "$dialog" "Button${tab}visible${tab}enabled${tab}\"$create\""
sleep 1
capture_window "$dialog" "$SCREENSHOT_DIR/folder-browser.png"
wine "$robot" --timeout 30 click "$dialog" Cancel gone "$dialog" || fail "Cancel did not close the dialog"
finish cancelled

# A bare drive opens on its root.
start "C:"
edit_shows 'C:\'
wine "$robot" --timeout 30 click "$dialog" Cancel || fail "Cancel could not be pressed"
finish cancelled

# A typed path that does not exist is created and returned.
start "$winroot\\existing"
edit_shows "$winroot\\existing"
wine "$robot" --timeout 30 type "$dialog" 0 "$winroot\\typed\\new" || fail "could not type the path"
edit_shows "$winroot\\typed\\new"
wine "$robot" --timeout 30 click "$dialog" OK || fail "OK could not be pressed"
finish "chosen: $winroot\\typed\\new"
[ -d "$root/typed/new" ] || fail "the typed folder was not created"

# Cancelling the name query leaves the dialog open and creates nothing; the button then creates
# the folder inside the selected one, and the dialog opens again on it.
start "$winroot\\existing\\inner"
edit_shows "$winroot\\existing\\inner"
wine "$robot" --timeout 30 click "$dialog" "$create" wait "$create" click "$create" Cancel gone "$create" ||
  fail "the name query could not be cancelled"
edit_shows "$winroot\\existing\\inner"
wine "$robot" --timeout 30 click "$dialog" "$create" wait "$create" type "$create" 0 made click "$create" OK \
  gone "$create" || fail "the name query could not be answered"
[ -d "$root/existing/inner/made" ] || fail "the folder was not created"
edit_shows "$winroot\\existing\\inner\\made"
wine "$robot" --timeout 30 click "$dialog" OK || fail "OK could not be pressed"
finish "chosen: $winroot\\existing\\inner\\made"
[ "$(ls "$root/existing/inner")" = made ] || fail "the cancelled query created: $(ls "$root/existing/inner")"
# The name query the user saw asked with the system's prompt, under the button's caption.
[ -n "$prompt" ] || fail "the probe printed no prompt of the system's: $(cat "$work/probe.out")"
tr -d '\r' <"$work/probe.out" | grep -F -x -q "query: $create" ||
  fail "no name query under \"$create\" was shown: $(cat "$work/probe.out")"
tr -d '\r' <"$work/probe.out" | grep -F -x -q "query label: $prompt" ||
  fail "the name query does not ask \"$prompt\": $(cat "$work/probe.out")"

# With both extras off the dialog is the plain one and returns the selected folder.
start --plain "$winroot\\existing"
wine "$robot" --timeout 30 list "$dialog" >"$work/plain.txt" || fail "the plain dialog could not be read"
if grep -F -q -e "Edit$tab" -e "\"$create\"" "$work/plain.txt"; then
  fail "the plain dialog has an added control: $(cat "$work/plain.txt")"
fi
wine "$robot" --timeout 30 click "$dialog" OK || fail "OK could not be pressed"
finish "chosen: $winroot\\existing"
