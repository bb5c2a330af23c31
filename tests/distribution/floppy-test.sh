#!/bin/sh
# The floppy transfer end to end: a 1.44 MB drive A: (a tmpfs of that size, which fills like a real
# disk), the installer started as the loading program starts it for "setup.exe *TODISK" (-f with
# -e and -s), its disk prompts answered as a person would while the test takes the disk out and
# puts an empty one in; then an installation from the disk set, which asks for the second disk.
# Then a transfer cancelled at the prompt for disk 2 ends with "Aborted by user" and leaves disk
# 1 as written, and one onto a disk without room for the installer's archive says so; so does a
# build onto a full disk.
#   floppy-test.sh FIXTURE SETUPARC LOADER UIROBOT STRIP   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
STRIP=$5
. "$(dirname "$0")/distribution-support.sh"

. "$(dirname "$0")/floppy-support.sh"

BIG_FILE_SIZE=1200000
prepare_author "$(cat <<'PROJECT'
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Distribution'
  object Install1: TInstall
    AutoMaximizeWindow = False
    PresetupFiles.Strings = (
      'C:\author\project.txt')
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
  object FileA: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'a.txt'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = 'C:\target'
    UniqueID = 1
  end
  object FileB: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'b.bin'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = 'C:\target'
    UniqueID = 2
  end
  object FileC: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'c.txt'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = 'C:\target'
    UniqueID = 3
  end
end
PROJECT
)"
build_distribution
unpack_setup 'C:\load'

# The whole transfer; disk 1 is checked when disk 2 is asked for.
write_disk_set
for name in setup.exe setup.1 files.1; do
  [ -f "$work/disk1/$name" ] || fail "disk 1 has no $name: $(ls -l "$work/disk1")"
done
cmp -s "$work/disk1/setup.1" "$build/setup.1" || fail "setup.1 on disk 1 differs from the built one"
head -c "$(stat -c %s "$work/disk1/setup.exe")" "$build/setup.exe" | cmp -s - "$work/disk1/setup.exe" ||
  fail "setup.exe on disk 1 is not the loading program"
wine "$SETUPARC" list 'A:\files.1' >"$work/volumes.out" 2>&1 || fail "the disk set does not list: $(cat "$work/volumes.out")"
echo "floppies: the setup went onto two disks"

# An installation from the disk set asks for disk 2 when it gets there.
timeout 150 wine 'C:\load\setup.1\Setup.exe' '-sA:' </dev/null >"$work/install.out" 2>&1 &
pid=$!
prompt=$(box_text Information 'Please insert disk') || fail "no disk prompt: $prompt"
printf '%s\n' "$prompt" | grep -F -q 'Please insert disk #2' || fail "the installation asked: $prompt"
swap "$work/disk1.again" "$work/disk2"
answer Information 'Please insert disk' OK
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the installation from floppies exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "floppies: installed from the disk set, byte for byte"

# A new transfer cancelled at the prompt for disk 2.
rm -f "$floppy"/*
transfer
box_text Confirm 'Please insert disk 2' >/dev/null
answer Confirm 'Please insert disk 2' Cancel
aborted=$(box_text Setup 'Aborted by user') || fail "no message after Cancel: $aborted"
answer Setup 'Aborted by user' OK
wait $pid && status=0 || status=$?
[ "$status" = 1 ] || fail "the cancelled transfer exited with $status, not 1"
for name in setup.exe setup.1; do
  cmp -s "$floppy/$name" "$work/disk1/$name" || fail "disk 1's $name changed after Cancel"
done
[ -s "$floppy/files.1" ] || fail "the first volume is gone after Cancel: $(ls -l "$floppy")"
echo "floppies: Cancel at disk 2 ends with \"Aborted by user\" and leaves disk 1 as written"

# A disk too full for the installer's archive.
rm -f "$floppy"/*
head -c 1000000 /dev/zero >"$floppy/other.dat"
transfer
full=$(box_text Setup 'Probably not enough room') || fail "no message for a full disk: $full"
printf '%s\n' "$full" | grep -F -q 'Cannot create setup.1 on the A drive. Probably not enough room' ||
  fail "a full disk gave: $full"
answer Setup 'Probably not enough room' OK
wait $pid && status=0 || status=$?
[ "$status" = 1 ] || fail "the transfer onto a full disk exited with $status, not 1"
echo "floppies: a disk without room for setup.1 stops the transfer with its message"

# A build onto a disk too full for setup.1 says what to do about it.
rm -f "$floppy"/*
head -c 1400000 /dev/zero >"$floppy/other.dat"
printf 'A:\\build\r\n' >"$author/BUILD.INF"
timeout 120 wine 'C:\author\Setup.exe' -b </dev/null >"$work/build.out" 2>&1 &
pid=$!
full=$(box_text Setup 'too full') || fail "no message for a build onto a full disk: $full"
printf '%s\n' "$full" | grep -F -q 'The disk that you have specified has been determined to be either too full or is corrupt while trying to copy the SETUP.1 archive file.' ||
  fail "a build onto a full disk gave: $full"
answer Setup 'too full' OK
wait $pid && status=0 || status=$?
[ "$status" = 1 ] || fail "the build onto a full disk exited with $status, not 1"
echo "floppies: a build onto a full disk reports it in the build's own words"
