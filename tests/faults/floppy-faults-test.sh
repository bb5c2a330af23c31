#!/bin/sh
# An installation from a floppy disk set that goes wrong at the prompt for disk 2: Cancel
# pressed there, a disk without the set's second volume put in, and a second volume that cannot
# be read whole; and one whose disk 1 carries a member other than the one the setup was built with. Each time the file the user had stays as it was, no partial file is left, the
# user sees the bad-install page and, after a failure, a box that says what happened, and the exit
# status says cancel or failure; then an installation from the sound set completes.
#   floppy-faults-test.sh FIXTURE SETUPARC LOADER UIROBOT STRIP   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
STRIP=$5
BIG_FILE_SIZE=1200000
. "$(dirname "$0")/faults-support.sh"
. "$(dirname "$0")/../distribution/floppy-support.sh"

prepare_fault_project 'C:\target'
build_distribution
unpack_setup 'C:\load'
write_disk_set
mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

# install_until_disk_2: disk 1 in the drive, the installation from it up to its prompt for disk 2.
install_until_disk_2() {
  swap "$work/out" "$work/disk1"
  timeout 150 wine 'C:\load\setup.1\Setup.exe' '-sA:' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
  prompt=$(box_text Information 'Please insert disk') || fail "no disk prompt: $prompt"
  printf '%s\n' "$prompt" | grep -F -q 'Please insert disk #2' || fail "the installation asked: $prompt"
}
# expect_end STATUS WHAT: the installer ended with STATUS (the low byte of the exit code, which
# is what reaches the shell: 66 for 1602, cancelled, 67 for 1603, failed), the older b.bin is whole and nothing
# else is in C:\target.
expect_end() {
  wait $pid && status=0 || status=$?
  [ "$status" = "$1" ] || fail "$2: the installer exited with $status, not $1: $(cat "$work/install.out")"
  [ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "$2: the older b.bin was changed"
  for name in "$drive_c"/target/*; do
    case $(basename "$name") in
      a.txt | b.bin) ;;
      *) fail "$2: a partial file was left in C:\\target: $(ls -l "$drive_c/target")" ;;
    esac
  done
}

# Cancel at the prompt: the user's abort, the record removed.
install_until_disk_2
answer Information 'Please insert disk' Cancel
bad_install_page "Cancel at the disk prompt"
expect_end 66 "Cancel at the disk prompt"
expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "the cancelled run left its record"
echo "floppy faults: Cancel at the disk prompt ends the run as the user's cancel, with the bad-install page"

# A disk put in at the prompt that is not disk 2 (the person keeps pressing OK): the bad end with
# the error that names the volume; a disk 2 whose volume ends early: the one that names the member
# cut short.
half=$(($(stat -c %s "$work/disk2/files.2") / 2))
mkdir -p "$work/empty" "$work/cut"
head -c "$half" "$work/disk2/files.2" >"$work/cut/files.2"
for fault in "empty|Cannot open the compressed file A:\\files.2" "cut|The decompressed file's size does not match with the actual size of the file.  The file is C:\\author\\data\\b.bin"; do
  disk=${fault%%|*}
  text=${fault#*|}
  install_until_disk_2
  swap "$work/out" "$work/$disk"
  answer Information 'Please insert disk' OK
  bad_install_page "$disk disk 2"
  box=$(box_text Setup "$text") || fail "$disk disk 2: no box saying \"$text\": $box"
  answer Setup "$text" OK
  expect_end 67 "$disk disk 2"
  printf 'floppy faults: a disk 2 that is %s ends the run with the bad-install page and "%s"\n' "$disk" "$text"
done

# A disk 1 whose member a.txt holds other text in a sound zlib stream of the same length, which
# the archive reads without complaint: the installer refuses it once it is extracted, before it
# replaces anything, with the digests that the manifest in setup.1 lists and that it found.
mkdir -p "$work/changed1"
cp "$work/disk1"/* "$work/changed1/"
/usr/bin/python3 - "$work/changed1/files.1" <<'CHANGE' || fail "the member a.txt could not be changed on disk 1"
import sys, zlib
sound, other = zlib.compress(b"alpha\r\n", 9), zlib.compress(b"alphb\r\n", 9)
data = open(sys.argv[1], "rb").read()
assert len(sound) == len(other) and data.count(sound) == 1
open(sys.argv[1], "wb").write(data.replace(sound, other))
CHANGE
swap "$work/out" "$work/changed1"
# The runs before installed a.txt from the sound disk 1.
rm -f "$drive_c/target/a.txt"
timeout 150 wine 'C:\load\setup.1\Setup.exe' '-sA:' </dev/null >"$work/install.out" 2>&1 &
pid=$!
bad_install_page "a changed member on disk 1"
text="The member C:\\author\\data\\a.txt of A:\\files.1 is not the file that this setup was built with: expected 7 bytes with SHA-256 $(printf 'alpha\r\n' | sha256sum | cut -c1-64), found 7 bytes with SHA-256 $(printf 'alphb\r\n' | sha256sum | cut -c1-64)"
box=$(box_text Setup "$text") || fail "a changed member: no box saying \"$text\": $box"
answer Setup "$text" OK
expect_end 67 "a changed member on disk 1"
[ ! -e "$drive_c/target/a.txt" ] || fail "the changed member a.txt was installed"
echo "floppy faults: a member on disk 1 that is not the one the setup was built with is refused before it is installed"

# The sound set afterwards.
install_until_disk_2
swap "$work/out" "$work/disk2"
answer Information 'Please insert disk' OK
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the installation from the sound set exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "floppy faults: the sound set installs afterwards"
