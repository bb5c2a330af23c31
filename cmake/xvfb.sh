#!/bin/sh
# Starts or stops the X server of the screenshot tests.
#   xvfb.sh start DIR   an Xvfb on the first free display number; DIR/display holds ":N"
#   xvfb.sh stop DIR    ends it
set -e
action=$1
dir=$2
case "$action" in
  start)
    mkdir -p "$dir"
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then exit 0; fi
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    echo ":$n" >"$dir/display"
    tries=0
    until DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; do
      tries=$((tries + 1))
      if [ $tries -gt 100 ]; then echo "Xvfb did not start on :$n" >&2; cat "$dir/xvfb.log" >&2; exit 1; fi
      sleep 0.1
    done
    ;;
  stop)
    if [ -f "$dir/pid" ]; then
      kill "$(cat "$dir/pid")" 2>/dev/null || true
      rm -f "$dir/pid"
    fi
    ;;
  *)
    echo "usage: xvfb.sh start|stop DIR" >&2
    exit 2
    ;;
esac
