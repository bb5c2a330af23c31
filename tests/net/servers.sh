#!/bin/sh
# Starts or stops the HTTP and FTP servers of the net tests.
#   servers.sh start DIR   serves fixture files from DIR/www and DIR/ftp on 127.0.0.1 and writes
#                          the chosen ports to DIR/http.port and DIR/ftp.port
#   servers.sh stop DIR    stops the servers that "start" recorded in DIR
# The FTP server needs Debian's python3-pyftpdlib, which installs for /usr/bin/python3.
set -eu
action=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

stop_server() {
  pidfile=$dir/$1.pid
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  fi
}

wait_for() {
  tries=0
  while [ ! -f "$1" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
      echo "The server did not start: $1 is missing" >&2
      return 1
    fi
    sleep 0.1
  done
}

case $action in
  start)
    stop_server http
    stop_server ftp
    rm -rf "$dir"
    mkdir -p "$dir"
    "$python" "$here/make_fixtures.py" "$dir"
    "$python" "$here/http_server.py" "$dir/www" "$dir/http.port" >"$dir/http.log" 2>&1 &
    echo $! >"$dir/http.pid"
    "$python" "$here/ftp_server.py" "$dir/ftp" "$dir/ftp.port" >"$dir/ftp.log" 2>&1 &
    echo $! >"$dir/ftp.pid"
    "$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1], end="")' >"$dir/refused.port"
    wait_for "$dir/http.port"
    wait_for "$dir/ftp.port"
    ;;
  stop)
    stop_server http
    stop_server ftp
    ;;
  *)
    echo "usage: servers.sh start|stop DIR" >&2
    exit 2
    ;;
esac
