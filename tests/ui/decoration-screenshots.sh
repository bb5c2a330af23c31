#!/bin/sh
# Shows a main window decorated like the shipped project's (gradient backdrop from blue at the
# sides to black in the middle, raised product caption) at its designed size and maximised, checks
# the gradient and the raised caption in its band on the screen and keeps both pictures:
# $SCREENSHOT_DIR/decoration-main-window.png and decoration-main-window-maximized.png.
#   decoration-screenshots.sh DECORATION_WINDOW.EXE UIROBOT.EXE
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
program=$1
robot=$2
. "$(dirname "$0")/screenshot-support.sh"
caption="Установка BDE v.5.11"

# expect_raised_caption FILE WIDTH: the caption band at the top of the client area (the product
# label, 65 pixels high) holds the caption raised: its white shade above its grey one (a sunken
# caption has them the other way round; across, the smoothed edges over the gradient leave too few
# pure pixels of either to tell). The client area begins at the first row that is the backdrop's
# blue at the left side; the window's own caption bar above it may have white text.
expect_raised_caption() {
  top=$(convert "$1" -crop 1x100+8+0 +repage txt:- | awk -F '[,:]' '/srgb\(0,0,2[0-9][0-9]\)/ { print $2; exit }')
  [ -n "$top" ] || fail "$1 shows no blue backdrop at the left within 100 rows"
  convert "$1" -crop "${2}x66+0+$top" +repage txt:- | awk '
    / #FFFFFF / { split($1, at, /[,:]/); wx += at[1]; wy += at[2]; white++ }
    / #808080 / { split($1, at, /[,:]/); gx += at[1]; gy += at[2]; grey++ }
    END {
      if (white < 50 || grey < 50) { printf "%d white and %d grey pixels", white, grey; exit 1 }
      printf "white shade around %.1f, %.1f; grey shade around %.1f, %.1f", wx / white, wy / white, gx / grey, gy / grey
      exit !(wy / white < gy / grey - 1)
    }' >"$work/caption.txt" || fail "the caption band of $1 (rows $top to $((top + 65))) shows no raised caption: $(cat "$work/caption.txt")"
}

show() {
  picture=$SCREENSHOT_DIR/$1.png
  shift
  wine "$program" "$@" >"$work/program.out" 2>&1 &
  pid=$!
  wine "$robot" --timeout 60 wait "$caption" || fail "the main window did not appear: $(cat "$work/program.out")"
  # Let the window finish painting before the picture is taken.
  sleep 2
  capture_window "$caption" "$picture"
  width=$(identify -format '%w' "$picture")
  height=$(identify -format '%h' "$picture")
  # Blue at both sides of the client area, black in the middle, well below the caption.
  y=$((height - 40))
  for probe in "8 blue" "$((width - 9)) blue" "$((width / 2)) black"; do
    set -- $probe
    colour=$(pixel "$picture" "$1" "$y")
    case "$2:$colour" in
      blue:srgb\(0,0,2[0-9][0-9]\) | black:srgb\(0,0,[0-9]\) | black:srgb\(0,0,0\)) ;;
      *) fail "$picture at $1, $y is $colour, not $2" ;;
    esac
  done
  expect_raised_caption "$picture" "$width"
  wine "$robot" --timeout 30 close "$caption" gone "$caption" || fail "the main window did not close"
  wait "$pid" || fail "the program failed: $(cat "$work/program.out")"
}

show decoration-main-window
[ "$width" -eq 696 ] && [ "$height" -eq 480 ] || fail "the main window is ${width} x ${height}, not 696 x 480"
show decoration-main-window-maximized maximized
[ "$width" -ge 1000 ] || fail "the maximised window is only $width pixels wide"
