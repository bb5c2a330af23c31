#!/bin/sh
# Cancel pressed in the copy window while a large file is being written. The project has no
# handler that asks the user to confirm, so the press is the user's abort: the bad-install page,
# the exit status of a cancelled run, the file the user had under that name whole with no partial
# file beside it, and the installation record removed. Then the same setup completes.
#   cancel-copy-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
# A member that takes the installer a while to write.
BIG_FILE_SIZE=40000000
. "$(dirname "$0")/faults-support.sh"

prepare_fault_project 'C:\target' "" "  object CopyManager: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object BadManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterBadInstall
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = CopyManager
  end
  object BadInstallationDlg: TBadInstallationDlg
    Container = Install1
    DialogManager = BadManager
  end"
build_distribution
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'
mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

install() {
  timeout 200 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
install 'C:\load1'
copying='Copying installation files'
wine "$robot" --timeout 90 wait "$copying" >"$work/robot.out" 2>&1 || fail "no copy window: $(cat "$work/robot.out")"
# In the middle of b.bin: its temporary file beside the destination has begun to grow.
tries=0
until find "$drive_c/target" -name '*.tmp' -size +64k 2>/dev/null | grep -q .; do
  tries=$((tries + 1))
  [ $tries -le 3000 ] || fail "the copy of b.bin never began: $(ls -l "$drive_c/target")"
  kill -0 $pid 2>/dev/null || fail "the installer ended before the copy of b.bin: $(cat "$work/install.out")"
  sleep 0.05
done
wine "$robot" --timeout 30 click "$copying" Cancel >"$work/robot.out" 2>&1 || fail "Cancel could not be pressed: $(cat "$work/robot.out")"
incomplete='Setup incomplete'
wine "$robot" --timeout 90 wait "$incomplete" list "$incomplete" >"$work/page.txt" 2>&1 ||
  fail "no bad-install page after Cancel: $(cat "$work/page.txt")"
grep -F -q 'This software has not been properly installed' "$work/page.txt" || fail "the page shows: $(cat "$work/page.txt")"
wine "$robot" --timeout 30 click "$incomplete" Finish >"$work/robot.out" 2>&1 || fail "Finish could not be pressed: $(cat "$work/robot.out")"
wait $pid && status=0 || status=$?
[ "$status" = 66 ] || fail "the cancelled run exited with $status, not 1602 (66): $(cat "$work/install.out")"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
for name in "$drive_c"/target/*; do
  case $(basename "$name") in
    a.txt | b.bin) ;;
    *) fail "a partial file was left in C:\\target: $(ls -l "$drive_c/target")" ;;
  esac
done
if wine reg query 'HKLM\SOFTWARE\Tarvenic\Install' >/dev/null 2>&1; then fail "the cancelled run left its record"; fi
echo "Cancel in the middle of a large file: the bad-install page, the cancel status, nothing lost"

install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run after the cancel exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "Cancel in the middle of a large file: the same setup afterwards completes"
