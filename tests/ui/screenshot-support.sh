# Shared by the ui screenshot and robot tests (sourced): the environment of a run under the Xvfb
# of the test run, failing with a message, waiting for a control's text, and capturing one
# top-level window by its own X window (see WINE.md: a capture of the whole screen shows
# overlapping windows of one process black).
export DISPLAY="$(cat "$XVFB_DIR/display")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The robot's arguments and the texts it prints are UTF-8.
export LC_ALL=C.UTF-8
mkdir -p "$SCREENSHOT_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The caption buttons' symbol font, which this Wine does not find by itself (see WINE.md).
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$fonts/marlett.ttf" ]; then
  mkdir -p "$fonts" && cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
fi
wine wineboot </dev/null >/dev/null 2>&1

fail() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
  exit 1
}

# wait_for_control ROBOT CAPTION LINE: until the robot's list of the window has a line with LINE
# (class, shown, enabled, "text" separated by tabs).
wait_for_control() {
  tries=0
  while :; do
    wine "$1" --timeout 30 list "$2" >"$work/list.txt" 2>&1 || true
    grep -F -q "$3" "$work/list.txt" && return 0
    tries=$((tries + 1))
    [ $tries -lt 150 ] || fail "no \"$3\" in \"$2\" within 30 s; it shows:
$(cat "$work/list.txt")"
    sleep 0.2
  done
}

# capture_window CAPTION FILE.png: the top-level window with this caption, frame included.
capture_window() {
  id=$(xwininfo -root -tree | grep -F "\"$1\"" | head -n 1 | awk '{print $1}')
  [ -n "$id" ] || fail "no X window \"$1\" to capture: $(xwininfo -root -tree | grep '"' | head -n 20)"
  xwd -silent -id "$id" | convert xwd:- "$2"
  [ -s "$2" ] || fail "no screenshot was written to $2"
  echo "screenshot: $2"
}

# pixel FILE X Y: the colour there as convert names it (srgb(r,g,b)).
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
