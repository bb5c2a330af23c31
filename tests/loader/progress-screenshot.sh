#!/bin/sh
# The loading program's progress window as a Russian user sees it: caption, what is being unpacked
# and a bar filled to 45 %, centred. Keeps $SCREENSHOT_DIR/loader-progress.png.
#   progress-screenshot.sh PROGRESS_PROBE.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
probe=$1
robot=$2
. "$(dirname "$0")/../ui/screenshot-support.sh"
caption="Установка"
done_file="$work/done"
picture="$SCREENSHOT_DIR/loader-progress.png"

# The user's language is the locale Wine finds when the program starts.
LC_ALL=ru_RU.UTF-8 wine "$probe" "Z:$done_file" >"$work/probe.out" 2>&1 &
pid=$!
wine "$robot" --timeout 60 wait "$caption" || fail "the progress window did not appear: $(cat "$work/probe.out")"
wait_for_control "$robot" "$caption" '"Распаковка программы установки..."'
# Let the window finish painting before the picture is taken.
sleep 1
capture_window "$caption" "$picture"
touch "$done_file"
wait "$pid" || fail "the probe failed: $(cat "$work/probe.out")"

width=$(identify -format '%w' "$picture")
height=$(identify -format '%h' "$picture")
# The bar's middle lies 39 pixels above the client area's bottom (96 pixels high, under a frame of
# 2): filled on its left part, empty (white) on its right.
y=$((height - 41))
filled=$(pixel "$picture" $((width * 30 / 100)) "$y")
empty=$(pixel "$picture" $((width * 80 / 100)) "$y")
[ "$empty" = "srgb(255,255,255)" ] || fail "the bar's empty part is $empty at $((width * 80 / 100)),$y"
[ "$filled" != "$empty" ] || fail "the bar's filled part is $filled, like the empty part"
echo "progress window: ${width} x ${height}"
