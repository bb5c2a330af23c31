#!/bin/sh
# Cancel pressed in the copy window while a large file is being written, with a project whose
# OnUserAbort handler asks the user to confirm. Refused, the copy goes on and the installation
# completes. Confirmed, the press is the user's abort, at the first file, in the middle one and at
# the last: the bad-install page, the exit status of a cancelled run, every file in the target
# either the user's own or a complete new one with no partial file beside them, the installation
# record removed and the temporary directory as it was; then the same setup completes.
#   cancel-copy-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
# Members that take the installer a while to write.
BIG_FILE_SIZE=40000000
. "$(dirname "$0")/faults-support.sh"

question='Stop the installation?'
prepare_fault_project 'C:\target' "" "  object AbortQuestion: TAbortQuestion
    Question = '$question'
  end
$(copy_window)"
# The first and the last file as large as b.bin, so that a press can come while each is written.
noise "$author/data/a.txt" "$BIG_FILE_SIZE"
noise "$author/data/c.txt" "$BIG_FILE_SIZE"
build_distribution
unpack_setup 'C:\load'

temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
mkdir -p "$temp"
older_text=$(printf 'the older b.bin\r\n') # as $(cat) reads it
# listing DIR: the names in DIR, sorted, on one line.
listing() {
  find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '
}
older() {
  rm -rf "$drive_c/target"
  mkdir -p "$drive_c/target"
  printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"
}
install() {
  timeout 200 wine 'C:\load\setup.1\Setup.exe' -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
size_of() {
  stat -c %s "$drive_c/target/$1" 2>/dev/null || echo 0
}
# writing NAME: the installer is in the middle of the file NAME (its temporary file beside the
# destination has begun to grow). The files are written in the order a.txt, b.bin, c.txt, each
# put in place when it is whole.
writing() {
  find "$drive_c/target" -name '*.tmp' -size +64k 2>/dev/null | grep -q . || return 1
  case $1 in
    a.txt) [ ! -e "$drive_c/target/a.txt" ] ;;
    b.bin) [ -e "$drive_c/target/a.txt" ] && [ "$(size_of b.bin)" -lt 64 ] ;;
    c.txt) [ "$(size_of b.bin)" = "$BIG_FILE_SIZE" ] && [ ! -e "$drive_c/target/c.txt" ] ;;
  esac
}
# cancel_in NAME ANSWER: Cancel pressed in the copy window in the middle of the file NAME, the
# question answered with ANSWER. A whole file takes the installer a fraction of a second, so the
# robot is running before the copy begins and presses Cancel as soon as the file C:\cancel-now
# appears.
copying='Copying installation files'
cancel_in() {
  rm -f "$drive_c/cancel-now"
  wine "$robot" --timeout 90 watch Setup.exe 'C:\cancel-now' --timeout 30 click "$copying" Cancel \
    >"$work/robot.out" 2>&1 &
  presser=$!
  install
  tries=0
  until writing "$1"; do
    tries=$((tries + 1))
    [ $tries -le 6000 ] || fail "the copy of $1 never began: $(ls -l "$drive_c/target")"
    kill -0 $pid 2>/dev/null || fail "the installer ended before the copy of $1: $(cat "$work/install.out"; ls -l "$drive_c/target")"
    sleep 0.01
  done
  : >"$drive_c/cancel-now"
  wait $presser || fail "Cancel could not be pressed in $1: $(cat "$work/robot.out")"
  wine "$robot" --timeout 60 wait Confirm list Confirm >"$work/box.txt" 2>&1 ||
    fail "no question after Cancel in $1: $(cat "$work/box.txt"; ls -l "$drive_c/target")"
  grep -F -q "$question" "$work/box.txt" || fail "the question box shows: $(cat "$work/box.txt")"
  wine "$robot" --timeout 30 click Confirm "$2" gone Confirm >"$work/robot.out" 2>&1 ||
    fail "\"$2\" could not be pressed: $(cat "$work/robot.out")"
}
# new NAME: the file NAME in the target is the whole new one.
new() {
  cmp -s "$author/data/$1" "$drive_c/target/$1"
}

older
cancel_in b.bin No
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the copy did not go on after No: the run exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "Cancel refused in the middle of a large file: the copy goes on and completes"

# Each point of the confirmed Cancel with what the target holds afterwards: the files before it
# whole and new, the one cancelled and those after it not there, b.bin the user's own.
for point in "a.txt|b.bin" "b.bin|a.txt b.bin" "c.txt|a.txt b.bin"; do
  name=${point%%|*}
  expected=${point#*|}
  older
  listing "$temp" >"$work/temp-before"
  cancel_in "$name" Yes
  bad_install_page "Cancel in $name"
  wait $pid && status=0 || status=$?
  [ "$status" = 66 ] || fail "Cancel in $name: the run exited with $status, not 1602 (66): $(cat "$work/install.out")"
  [ "$(listing "$drive_c/target")" = "$expected " ] ||
    fail "Cancel in $name: C:\\target holds, not just $expected: $(ls -l "$drive_c/target")"
  [ ! -e "$drive_c/target/a.txt" ] || new a.txt || fail "Cancel in $name: a.txt is not the whole new one"
  case $name in
    c.txt) new b.bin || fail "Cancel in $name: b.bin is not the whole new one: $(ls -l "$drive_c/target")" ;;
    *) [ "$(cat "$drive_c/target/b.bin")" = "$older_text" ] || fail "Cancel in $name: the older b.bin was changed" ;;
  esac
  expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "Cancel in $name: the cancelled run left its record"
  listing "$temp" >"$work/temp-after"
  cmp -s "$work/temp-before" "$work/temp-after" ||
    fail "Cancel in $name: the temporary directory held \"$(cat "$work/temp-before")\" before, \"$(cat "$work/temp-after")\" after"
  echo "Cancel confirmed in $name: the bad-install page, the cancel status, no partial file, nothing left behind"
done

install
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run after the cancel exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "Cancel confirmed: the same setup afterwards completes"
