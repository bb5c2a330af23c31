#!/bin/sh
# The product's directory on a drive with too little room (a small tmpfs as drive D:, which root
# mounts; elsewhere the test reports itself skipped): the installer ends badly with the
# bad-install page, then the disk-full text, the file the user had there stays whole with no
# partial file beside it, and once room is made the same setup completes.
#   disk-full-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
. "$(dirname "$0")/faults-support.sh"

drive="$work/drive-d"
mkdir -p "$drive"
if ! mount -t tmpfs -o size=512k tmpfs "$drive" 2>"$work/mount.err"; then
  echo "disk-full-test.sh: SKIPPED: a small file system cannot be mounted here: $(cat "$work/mount.err")"
  exit 77
fi
cleanup_first() { umount "$drive" 2>/dev/null || true; }
ln -sfn "$drive" "$WINEPREFIX/dosdevices/d:"

prepare_fault_project 'D:\target'
build_distribution
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'

# What the user had before: an older b.bin where the product goes, and a drive nearly full.
mkdir -p "$drive/target"
printf 'the older b.bin\r\n' >"$drive/target/b.bin"
head -c $((480 * 1024)) /dev/zero >"$drive/filler" 2>/dev/null || true

install() {
  timeout 150 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
install 'C:\load1'
bad_install_page "disk full"
error_box "disk full" 'Нехватка места на диске'
wait $pid && status=0 || status=$?
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(cat "$drive/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
for name in "$drive"/target/*; do
  case $(basename "$name") in
    a.txt | b.bin | c.txt) ;;
    *) fail "a partial file was left in D:\\target: $(ls -l "$drive/target")" ;;
  esac
done
echo "disk full: the bad-install page, the disk-full text, the bad end, the older file whole"

rm "$drive/filler"
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run with room made exited with $status: $(cat "$work/install.out")"
same_files 'D:\target'
echo "disk full: with room made, the same setup completes"
