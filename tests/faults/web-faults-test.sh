#!/bin/sh
# A web distribution whose HTTP server stops in the middle of the product's archive: the
# installer ends badly with the net error's text, the file the user had stays as it was, and no
# cut download is installed. With the server whole again, a new run of the same setup completes.
#   web-faults-test.sh FIXTURE SETUPARC LOADER UIROBOT
#   (CLEAN_WINEPREFIX: the run's fresh prefix; NET_SERVERS_DIR: the running servers)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
. "$(dirname "$0")/faults-support.sh"

port=$(cat "$NET_SERVERS_DIR/http.port")
directory=faults-web
prepare_fault_project 'C:\target' "    DistributeType = dtWeb
    NetLocation = Server" "  object Server: TNetInstallLocation
    LoginInformation.Directory = '/$directory'
    LoginInformation.Hostname = '127.0.0.1:$port'
    LoginInformation.Protocol = ipHTTP
  end"
build_distribution
net=$(find "$build" -name filelist.lst -printf '%h\n')
[ -n "$net" ] || fail "the build wrote no filelist.lst: $(ls -R "$build")"
served="$NET_SERVERS_DIR/www/$directory"
rm -rf "$served"
mkdir -p "$served"
cp "$net"/* "$served/"
trap 'rm -rf "$served"; cleanup' EXIT
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'

# What the user had before: an older b.bin where the product goes.
mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

# install DIR: the installer unpacked into DIR, started as the loading program starts it.
install() {
  timeout 150 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}

# The server stops halfway through every file of more than 4 KiB: the archive Group1.1.
: >"$served/CUT"
install 'C:\load1'
listing=$(wine "$robot" --timeout 90 list Setup click Setup OK 2>&1) || fail "no box for the cut download: $listing"
wait $pid && status=0 || status=$?
printf '%s\n' "$listing" | grep -F -q 'Could not read from file Group1.1 on the server' ||
  fail "the box said: $listing"
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
[ "$(ls -A "$drive_c/target")" = b.bin ] || fail "files of the cut archive were installed: $(ls -l "$drive_c/target")"
echo "server stopping mid-download: the net error, the bad end, nothing of the cut archive installed"

rm "$served/CUT"
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run with the server whole again exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "server stopping mid-download: the same setup afterwards completes"
