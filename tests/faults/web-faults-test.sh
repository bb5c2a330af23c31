#!/bin/sh
# A web distribution whose server fails the installer: the installer ends badly with the
# bad-install page, then the net error's text, the file the user had stays as it was, and no cut
# download is installed. With the server whole again, a new run of the same setup completes.
#   web-faults-test.sh SCENARIO FIXTURE SETUPARC LOADER UIROBOT
#   (CLEAN_WINEPREFIX: the run's fresh prefix; NET_SERVERS_DIR: the running servers)
# SCENARIO: cut (the HTTP server stops in the middle of the product's archive), login (the FTP
# server refuses the setup's user), missing (the HTTP server has no product's archive and answers
# 404 for it), ftp-cut (the FTP server stops in the middle of the archive, and FTP announces no
# size), ftp-long (the FTP server sends more than the archive) or changed (the archive on the HTTP
# server differs in one byte from the one the setup was built with: its digest does not match the
# manifest in setup.1).
set -eu
scenario=$1
FIXTURE=$2
SETUPARC=$3
LOADER=$4
robot=$5
. "$(dirname "$0")/faults-support.sh"

directory=faults-web-$scenario
case $scenario in
  cut)
    protocol=ipHTTP root="$NET_SERVERS_DIR/www" port=$(cat "$NET_SERVERS_DIR/http.port") login=""
    # The server stops halfway through every file of more than 4 KiB: the archive Group1.1.
    fault="$root/$directory/CUT"
    error_text='Could not read from file Group1.1 on the server'
    ;;
  login)
    protocol=ipFTP root="$NET_SERVERS_DIR/ftp" port=$(cat "$NET_SERVERS_DIR/ftp.port")
    login="    LoginInformation.Anonymous = False
    LoginInformation.Username = 'faults'
    LoginInformation.Password = 'secret'
"
    # The server refuses the user "faults" as long as this file is there.
    fault="$root/REFUSE-faults"
    host="127.0.0.1:$port"
    error_text="Cannot connect to host $host. Error message ERROR_INTERNET_LOGIN_FAILURE. Server $host. Response from server 530 Authentication failed."
    ;;
  missing)
    protocol=ipHTTP root="$NET_SERVERS_DIR/www" port=$(cat "$NET_SERVERS_DIR/http.port") login=""
    # The server answers 404 for the archive Group1.1 while it is kept out of the served directory.
    fault=""
    error_text="Could not find the file Group1.1 on the server. Error message Unregistered error code. Server 127.0.0.1:$port. Response from server No server response"
    ;;
  ftp-cut | ftp-long)
    protocol=ipFTP root="$NET_SERVERS_DIR/ftp" port=$(cat "$NET_SERVERS_DIR/ftp.port") login=""
    # The FTP server cuts, or lengthens, every file of more than 4 KiB: the archive Group1.1.
    fault="$root/$directory/CUT"
    [ "$scenario" = ftp-long ] && fault="$root/$directory/LONG"
    error_text=''
    ;;
  changed)
    protocol=ipHTTP root="$NET_SERVERS_DIR/www" port=$(cat "$NET_SERVERS_DIR/http.port") login=""
    fault=""
    error_text=''
    ;;
  *) fail "unknown scenario $scenario" ;;
esac

prepare_fault_project 'C:\target' "    DistributeType = dtWeb
    NetLocation = Server" "  object Server: TNetInstallLocation
    LoginInformation.Directory = '/$directory'
    LoginInformation.Hostname = '127.0.0.1:$port'
${login}    LoginInformation.Protocol = $protocol
  end"
build_distribution
net=$(find "$build" -name filelist.lst -printf '%h\n')
[ -n "$net" ] || fail "the build wrote no filelist.lst: $(ls -R "$build")"
served="$root/$directory"
rm -rf "$served"
mkdir -p "$served"
cp "$net"/* "$served/"
trap 'rm -rf "$served" "$fault"; cleanup' EXIT
[ -f "$served/Group1.1" ] || fail "the net distribution has no Group1.1: $(ls -l "$served")"
# The texts that name the archive's size and digest, which the build decides.
size=$(stat -c %s "$served/Group1.1")
case $scenario in
  ftp-cut) error_text='Could not read from file Group1.1 on the server. Error message ERROR_INTERNET_CONNECTION_RESET.' ;;
  ftp-long) error_text="The server sent more than the $size bytes of the file Group1.1. Error message ERROR_INTERNET_INCORRECT_FORMAT." ;;
  changed)
    good=$(sha256sum "$served/Group1.1" | cut -d' ' -f1)
    cp "$served/Group1.1" "$work/changed.1"
    # The last byte of the archive, the end of the last member's checksum, made another.
    perl -e 'open(F, "+<", $ARGV[0]) or die; seek(F, -1, 2); read(F, $c, 1); seek(F, -1, 2); print F chr(ord($c) ^ 1)' \
      "$work/changed.1"
    bad=$(sha256sum "$work/changed.1" | cut -d' ' -f1)
    [ "$good" != "$bad" ] && [ "$(stat -c %s "$work/changed.1")" = "$size" ] || fail "the archive could not be changed"
    error_text="that this setup was built with: expected $size bytes with SHA-256 $good, found $size bytes with SHA-256 $bad"
    ;;
esac
# break_server, mend_server: the fault of the scenario on the server, and the server whole again.
break_server() {
  if [ -n "$fault" ]; then
    : >"$fault"
  else
    mv "$served/Group1.1" "$work/Group1.1"
    [ "$scenario" = changed ] && cp "$work/changed.1" "$served/Group1.1"
  fi
  return 0
}
mend_server() {
  if [ -n "$fault" ]; then rm "$fault"; else mv -f "$work/Group1.1" "$served/Group1.1"; fi
}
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

break_server
install 'C:\load1'
bad_install_page "$scenario"
error_box "$scenario" "$error_text"
wait $pid && status=0 || status=$?
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
[ "$(ls -A "$drive_c/target")" = b.bin ] || fail "files of a failed download were installed: $(ls -l "$drive_c/target")"
# Nothing of the failed download stays for a later run to take: no archive in the temporary
# directory, none recorded.
[ -z "$(find "$drive_c/users" -path '*/Temp/*.1')" ] ||
  fail "a failed download stayed: $(find "$drive_c/users" -path '*/Temp/*.1')"
records=$(reg_subkeys 'HKLM\SOFTWARE\Tarvenic\Install') || fail "the installation records cannot be listed"
saved_ifs=$IFS
IFS='
'
for record in $records; do expect_no_key "HKLM\\SOFTWARE\\Tarvenic\\Install\\$record\\Group1"; done
IFS=$saved_ifs
echo "$scenario: the bad-install page, the net error, the bad end, nothing of a failed download installed"

mend_server
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run with the server whole again exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "$scenario: the same setup afterwards completes"
