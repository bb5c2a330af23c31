#!/bin/sh
# Takes a picture of the screen as a person sees it. Under Xvfb a capture of the whole screen may
# show a second top-level window of a program as a black rectangle, while a capture of that
# window by its own id shows its true content; so the picture is composed: the Wine desktop
# (or the root window) first, then every visible top-level window on it, captured by id, from
# the bottom of the stacking order to the top.
#   window-screenshot.sh OUTPUT.png
# Environment: DISPLAY. Needs xwininfo, xwd and ImageMagick's convert.
set -eu
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xwininfo -root -tree >"$work/tree"
# The base: Wine's virtual desktop when there is one, else the root window. Its children are the
# top-level windows of the programs, listed top-most first with their places on it.
base=$(sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*Wine desktop".*/\1/p' "$work/tree" | head -n 1)
if [ -z "$base" ]; then
  base=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  children=$(xwininfo -root -children)
else
  children=$(xwininfo -id "$base" -children)
fi
xwd -silent -id "$base" | convert xwd:- "$work/base.png"
width=$(identify -format '%w' "$work/base.png")
height=$(identify -format '%h' "$work/base.png")

# Lines like:  0x800003 "Caption": ("prog.exe" "prog.exe")  478x395+273+186  +273+186
printf '%s\n' "$children" | sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*\)x\([0-9]*\)+\(-*[0-9]*\)+\(-*[0-9]*\) .*/\1 \2 \3 \4 \5/p' >"$work/windows"
# Bottom-most first.
tac "$work/windows" >"$work/order"
cp "$work/base.png" "$work/screen.png"
while read -r id w h x y; do
  [ "$w" -gt 1 ] && [ "$h" -gt 1 ] || continue
  xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
  # xwd captures the part of a window that lies on the screen.
  xwd -silent -id "$id" 2>/dev/null | convert xwd:- "$work/window.png" 2>/dev/null || continue
  [ "$x" -lt 0 ] && x=0
  [ "$y" -lt 0 ] && y=0
  convert "$work/screen.png" "$work/window.png" -geometry "+$x+$y" -composite "$work/screen.png"
done <"$work/order"
convert "$work/screen.png" -crop "${width}x${height}+0+0" +repage "$out"
