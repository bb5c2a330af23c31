#!/bin/sh
# Cancel pressed in the copy window while a large file is being written, with a project whose
# OnUserAbort handler asks the user to confirm. Refused, the copy goes on and the installation
# completes. Confirmed, the press is the user's abort: the bad-install page, the exit status of a
# cancelled run, the file the user had under that name whole with no partial file beside it, and
# the installation record removed; then the same setup completes.
#   cancel-copy-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
# A member that takes the installer a while to write.
BIG_FILE_SIZE=40000000
. "$(dirname "$0")/faults-support.sh"

question='Stop the installation?'
prepare_fault_project 'C:\target' "" "  object AbortQuestion: TAbortQuestion
    Question = '$question'
  end
  object CopyManager: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = CopyManager
  end"
build_distribution
unpack_setup 'C:\load'

older() {
  rm -rf "$drive_c/target"
  mkdir -p "$drive_c/target"
  printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"
}
install() {
  timeout 200 wine 'C:\load\setup.1\Setup.exe' -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
# cancel_in_b ANSWER: Cancel pressed in the copy window in the middle of b.bin (its temporary
# file beside the destination has begun to grow), the question answered with ANSWER.
copying='Copying installation files'
cancel_in_b() {
  tries=0
  until find "$drive_c/target" -name '*.tmp' -size +64k 2>/dev/null | grep -q .; do
    tries=$((tries + 1))
    [ $tries -le 3000 ] || fail "the copy of b.bin never began: $(ls -l "$drive_c/target")"
    kill -0 $pid 2>/dev/null || fail "the installer ended before the copy of b.bin: $(cat "$work/install.out")"
    sleep 0.05
  done
  wine "$robot" --timeout 30 click "$copying" Cancel >"$work/robot.out" 2>&1 ||
    fail "Cancel could not be pressed: $(cat "$work/robot.out")"
  wine "$robot" --timeout 60 wait Confirm list Confirm >"$work/box.txt" 2>&1 || fail "no question: $(cat "$work/box.txt")"
  grep -F -q "$question" "$work/box.txt" || fail "the question box shows: $(cat "$work/box.txt")"
  wine "$robot" --timeout 30 click Confirm "$1" gone Confirm >"$work/robot.out" 2>&1 ||
    fail "\"$1\" could not be pressed: $(cat "$work/robot.out")"
}

older
install
cancel_in_b No
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the copy did not go on after No: the run exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "Cancel refused in the middle of a large file: the copy goes on and completes"

older
install
cancel_in_b Yes
bad_install_page "Cancel confirmed"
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
echo "Cancel confirmed in the middle of a large file: the bad-install page, the cancel status, nothing lost"

install
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run after the cancel exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "Cancel confirmed in the middle of a large file: the same setup afterwards completes"
