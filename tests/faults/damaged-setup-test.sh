#!/bin/sh
# A self-extracting setup whose product archive "files.1" was damaged on its way to the user
# (bytes flipped inside setup.exe): the installer ends badly with a message that names the member
# and the file it was read from, the file that was already installed stays as it was with no
# partial file beside it, and the same installer run on a sound setup.exe completes.
#   damaged-setup-test.sh FIXTURE SETUPARC LOADER UIROBOT   (TEST_WINEPREFIX: the test prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
. "$(dirname "$0")/../distribution/distribution-support.sh"

# file NAME FILENAME UNIQUEID: an install file of Group1 from C:\author\data into C:\target.
file() {
  cat <<FILE
  object $1: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = '$2'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = 'C:\target'
    OverwriteMode = owAlways
    UniqueID = $3
  end
FILE
}
prepare_author "$(cat <<PROJECT
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Faults'
  object Install1: TInstall
    AutoMaximizeWindow = False
    PresetupFiles.Strings = (
      'C:\author\project.txt')
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
$(file FileA a.txt 1)
$(file FileB b.bin 2)
$(file FileC c.txt 3)
end
PROJECT
)"
build_distribution
cp "$build/setup.exe" "$work/sound.exe"
# The installers of both runs come out of the sound setup: the damage is in the product's archive,
# which the installer reads from setup.exe itself.
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'

# le32 OFFSET: the little-endian number at OFFSET of setup.exe.
le32() {
  od -An -tu4 -j "$1" -N4 "$build/setup.exe" | tr -d ' '
}
size=$(stat -c %s "$build/setup.exe")
trailer=$((size - 56))
files_start=$(le32 $((trailer + 24)))
files_end=$(le32 $((trailer + 28)))
[ "$files_start" -gt 0 ] && [ "$files_end" -gt "$files_start" ] || fail "setup.exe carries no files.1"
# The noise of b.bin fills most of files.1: its middle is inside that member's compressed data.
middle=$(((files_start + files_end) / 2))
head -c 64 /dev/zero | tr '\0' '\125' | dd of="$build/setup.exe" bs=1 seek="$middle" conv=notrunc status=none

# What the user had before: an older b.bin where the product goes.
mkdir -p "$drive_c/target"
printf 'the older b.bin\r\n' >"$drive_c/target/b.bin"

# install DIR: the installer unpacked into DIR, started as the loading program starts it.
install() {
  timeout 150 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
install 'C:\load1'
listing=$(wine "$robot" --timeout 90 list Setup click Setup OK 2>&1) || fail "no box for the damaged archive: $listing"
wait $pid && status=0 || status=$?
printf '%s\n' "$listing" | grep -F -q 'cannot be extracted from the archive C:\build\setup.exe' ||
  fail "the box does not name the archive: $listing"
printf '%s\n' "$listing" | grep -F -q 'b.bin' || fail "the box does not name the member: $listing"
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
for name in "$drive_c"/target/*; do
  case $(basename "$name") in
    a.txt | b.bin | c.txt) ;;
    *) fail "a partial file was left in C:\\target: $(ls -l "$drive_c/target")" ;;
  esac
done
printf '%s\n' "$listing"
echo "damaged files.1: the installer names the member and the archive, the older file stays"

# The same setup, sound again, installs over what the failed run left.
cp "$work/sound.exe" "$build/setup.exe"
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run on a sound setup exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "damaged files.1: a run on the sound setup afterwards completes"
