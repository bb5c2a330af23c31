#!/bin/sh
# A registry in which the installer may not write its installation records (an administrator's
# policy on HKEY_LOCAL_MACHINE\SOFTWARE\Tarvenic\Install: everyone may read the key, nobody write
# it): the installer cannot keep its record and ends badly, with the bad-install page and then a
# box saying so, before it has touched a file; once the key may be written again, the same setup
# completes. Wine does not check the right to create a subkey, so the lock is on the records' key
# itself rather than on its parent.
#   registry-faults-test.sh FIXTURE SETUPARC LOADER UIROBOT REGISTRY_LOCK
#   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
lock=$5
. "$(dirname "$0")/faults-support.sh"

prepare_fault_project 'C:\target'
build_distribution
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'
mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

install() {
  timeout 150 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}

wine "$lock" lock 'SOFTWARE\Tarvenic\Install' || fail "the key could not be locked"
if wine reg add 'HKLM\SOFTWARE\Tarvenic\Install' /v Probe /d written /f >/dev/null 2>&1; then
  fail "Wine let a value of the locked key be written"
fi
# The refusal is the lock's, not a wine reg that failed for another reason: the key can be read
# and lacks the value, and the same write goes through into a key beside it.
expect_no_value 'HKLM\SOFTWARE\Tarvenic\Install' Probe "Wine let a value of the locked key be written"
wine reg add 'HKLM\SOFTWARE\Tarvenic\Unlocked' /v Probe /d written /f >"$work/reg.out" 2>&1 ||
  fail "a value could not be written beside the locked key either: $(cat "$work/reg.out")"
wine reg delete 'HKLM\SOFTWARE\Tarvenic\Unlocked' /f >"$work/reg.out" 2>&1 ||
  fail "the key beside the locked one could not be deleted: $(cat "$work/reg.out")"
install 'C:\load1'
text='The TInstall could not either write or read unfinished business from the registry'
bad_install_page "registry locked"
error_box "registry locked" "$text"
wait $pid && status=0 || status=$?
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(ls -A "$drive_c/target")" = b.bin ] || fail "files were installed without a record: $(ls -l "$drive_c/target")"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
echo "registry locked: the bad-install page, the record's text, the bad end, no file touched"

wine "$lock" unlock 'SOFTWARE\Tarvenic\Install' || fail "the key could not be unlocked"
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run with the key writable exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "registry locked: once the key may be written, the same setup completes"
