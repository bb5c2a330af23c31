#!/bin/sh
# The installer killed in the middle of copying a large file (its processes end without any
# cleanup): the file the user had under that name stays whole, and the next run of the same
# setup finds its record and completes.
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
# In the middle of the copy: a temporary file beside the destination that has begun to grow.
tries=0
until find "$drive_c/target" -name '*.tmp' -size +64k 2>/dev/null | grep -q .; do
  tries=$((tries + 1))
  [ $tries -le 3000 ] || fail "the copy of b.bin never began: $(ls -l "$drive_c/target")"
  kill -0 $pid 2>/dev/null || fail "the installer ended before the copy of b.bin: $(cat "$work/install.out")"
  sleep 0.05
done
wineserver -k
wait $pid || true
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
wine reg query 'HKLM\SOFTWARE\Tarvenic\Install' >/dev/null 2>&1 || fail "the killed run left no installation record"
echo "killed mid-copy: the older b.bin is whole, the record stays"

install
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run after the kill exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
if wine reg query 'HKLM\SOFTWARE\Tarvenic\Install' >/dev/null 2>&1; then fail "the installation record stayed"; fi
# The killed run's temporary file (vrn*.tmp) stays beside the product: nothing loads it, and
# nothing knows it to be ours once its process is gone. Anything else would be a partial file.
for name in "$drive_c"/target/*; do
  case $(basename "$name") in
    a.txt | b.bin | c.txt | vrn*.tmp) ;;
    *) fail "a partial file was left in C:\\target: $(ls -l "$drive_c/target")" ;;
  esac
done
echo "killed mid-copy: the next run completes"
