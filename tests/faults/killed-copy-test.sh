#!/bin/sh
# The installer killed in the middle of copying a large file (its processes end without any
# cleanup): the file the user had under that name stays whole, the record names the staging
# directory of the copy's temporary file, and the next run of the same setup finds its record,
# removes that directory with the file and completes.
#   killed-copy-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
# A member that takes the installer a while to write.
BIG_FILE_SIZE=40000000
. "$(dirname "$0")/faults-support.sh"

prepare_fault_project 'C:\target'
build_distribution
unpack_setup 'C:\load1'

mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

install() {
  timeout 200 wine 'C:\load1\setup.1\Setup.exe' -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
install
# In the middle of the copy: a temporary file beside the destination that has begun to grow. The
# copy takes a fraction of a second, so the look is frequent and the installer is frozen at once:
# the copy must not end while the server ends the processes.
tries=0
until find "$drive_c/target" -name '*.tmp' -size +64k 2>/dev/null | grep -q .; do
  tries=$((tries + 1))
  [ $tries -le 30000 ] || fail "the copy of b.bin never began: $(ls -l "$drive_c/target")"
  kill -0 $pid 2>/dev/null || fail "the installer ended before the copy of b.bin: $(cat "$work/install.out")"
  sleep 0.005
done
pkill -STOP -P $pid || true
wineserver -k
wait $pid || true
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
expect_key 'HKLM\SOFTWARE\Tarvenic\Install' "the killed run left no installation record"
# The copy is written in a staging directory inside the destination directory, which the record
# names.
left=$(find "$drive_c/target" -mindepth 2 -name 'vrn*.tmp' -type f -printf '%h\n' | head -n 1)
[ -n "$left" ] || fail "the killed copy left no temporary file in a staging directory: $(ls -lR "$drive_c/target")"
left=$(basename "$left")
reg_query 'HKLM\SOFTWARE\Tarvenic\Install' /s 2>/dev/null | tr -d '\r' | grep -F -q -i "$left" ||
  fail "the record does not name the staging directory $left: $(reg_query 'HKLM\SOFTWARE\Tarvenic\Install' /s 2>&1)"
echo "killed mid-copy: the older b.bin is whole, the record stays"

install
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run after the kill exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "the installation record stayed"
[ "$(ls -A "$drive_c/target" | tr '\n' ' ')" = "a.txt b.bin c.txt " ] ||
  fail "a temporary or partial file was left in C:\\target: $(ls -l "$drive_c/target")"
echo "killed mid-copy: the next run completes"
