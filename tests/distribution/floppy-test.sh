#!/bin/sh
# The floppy transfer end to end through the real loading program: drive A: (a tmpfs of the size
# of a floppy disk, which fills like a real disk), "setup.exe *TODISK" typed in the build
# directory (the loader unpacks the installer and starts its transfer), its disk prompts answered
# as a person would while the test takes the disk out and puts an empty one in; then the
# installation as the user starts it from disk 1, "A:\setup.exe" (the loader finds setup.1 beside
# it, and only the one that the transfer's trailer on setup.exe names), which asks for the second
# disk. Then a transfer cancelled at the prompt for disk 2 ends
# with "Aborted by user" and leaves disk 1 as written, and one onto a disk without room for the
# installer's archive says so; so does a build onto a full disk. Last, a setup.exe signed with
# Authenticode is transferred and installs from its disks. The loader's temporary directories are
# gone after each of them.
#   floppy-test.sh FIXTURE SETUPARC LOADER UIROBOT STRIP   (CLEAN_WINEPREFIX: the run's fresh prefix;
#   LOADER: the real loading program)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
STRIP=$5
. "$(dirname "$0")/distribution-support.sh"

# The programs of this 64-bit build are not built for size: the loader and the stripped installer
# in setup.1 take 1.8 MB together, more than a 1.44 MB disk holds (the shipped 32-bit ones take
# about 1.2 MB). So the disk is one of 2.88 MB, whose first one holds them and the start of
# files.1; b.bin, which does not compress, fills it and goes on on the second.
FLOPPY_KB=2880
REAL_LOADER=1
. "$(dirname "$0")/floppy-support.sh"

BIG_FILE_SIZE=2200000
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
  object Calls: TCallLog
    Container = Install1
    LogFile = 'C:\calls.log'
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
first_disk=$(($(stat -c %s "$drive_c/toolkit/TarvenicLoadProgram.exe") + $(stat -c %s "$build/setup.1")))
[ $first_disk -lt $((floppy_kb * 1024 - 100000)) ] ||
  fail "the loader and setup.1 take $first_disk bytes, too many for the first of the $floppy_kb KB disks"

# The user's temporary directory, where the loader unpacks the installer; each run leaves it as it
# was.
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
mkdir -p "$temp"
printf 'kept\r\n' >"$temp/kept.txt"
find "$temp" -mindepth 1 -maxdepth 1 -printf "%f\n" | sort >"$work/temp-before"
# temp_as_before WHAT: the loader's directory is gone after WHAT.
temp_as_before() {
  find "$temp" -mindepth 1 -maxdepth 1 -printf "%f\n" | sort >"$work/temp-after"
  cmp -s "$work/temp-before" "$work/temp-after" ||
    fail "the temporary directory changed after $1: $(diff "$work/temp-before" "$work/temp-after" | tr '\n' ' ')"
}

# The whole transfer; disk 1 is checked when disk 2 is asked for.
write_disk_set
for name in setup.exe setup.1 files.1; do
  [ -f "$work/disk1/$name" ] || fail "disk 1 has no $name: $(ls -l "$work/disk1")"
done
cmp -s "$work/disk1/setup.1" "$build/setup.1" || fail "setup.1 on disk 1 differs from the built one"
# The loading program, marked by the transfer with a trailer that names the setup.1 beside it.
loader_size=$(stat -c %s "$drive_c/toolkit/TarvenicLoadProgram.exe")
[ "$(stat -c %s "$work/disk1/setup.exe")" = $((loader_size + 56)) ] &&
  cmp -s -n "$loader_size" "$work/disk1/setup.exe" "$drive_c/toolkit/TarvenicLoadProgram.exe" ||
  fail "setup.exe on disk 1 is not the loading program with a trailer"
tail -c 56 "$work/disk1/setup.exe" | head -c 14 | grep -a -q "FLOPPYLOADER1" ||
  fail "setup.exe on disk 1 does not end with the floppy loader's trailer"
wine "$SETUPARC" list 'A:\files.1' >"$work/volumes.out" 2>&1 || fail "the disk set does not list: $(cat "$work/volumes.out")"
temp_as_before "the transfer"
echo "floppies: setup.exe *TODISK put the setup onto two disks"

# install_from_disks WHAT: the installation from disk 1 as the user starts it. The loader ends once
# the installer runs, so that disk 1 can be taken out; the installer asks for disk 2 when it gets
# there, and its end (its cleanup of the loader's directory too) is the end of the session's
# processes.
install_from_disks() {
  rm -rf "$drive_c/target" "$drive_c/calls.log"
  timeout 60 wine 'A:\setup.exe' </dev/null >"$work/install.out" 2>&1 && status=0 || status=$?
  [ "$status" = 0 ] || fail "$1: A:\\setup.exe exited with $status: $(cat "$work/install.out")"
  prompt=$(box_text Information 'Please insert disk') || fail "$1: no disk prompt: $prompt"
  printf '%s\n' "$prompt" | grep -F -q 'Please insert disk #2' || fail "$1: the installation asked: $prompt"
  swap "$work/disk1.again" "$work/disk2"
  answer Information 'Please insert disk' OK
  timeout 150 wineserver -w || fail "$1: the installation from floppies did not end: $(cat "$work/install.out")"
  # A new session, started with its streams detached.
  wine wineboot </dev/null >/dev/null 2>&1
  same_files 'C:\target'
  grep -q -- '-995' "$drive_c/calls.log" ||
    fail "$1: the installation from floppies did not reach its good end: $(cat "$drive_c/calls.log" 2>&1)"
  temp_as_before "$1"
}
install_from_disks "the installation from floppies"
echo 'floppies: A:\setup.exe installed from the disk set, byte for byte'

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
temp_as_before "the cancelled transfer"
echo "floppies: Cancel at disk 2 ends with \"Aborted by user\" and leaves disk 1 as written"

# A disk too full for the installer's archive: room for the loader and half of setup.1.
rm -f "$floppy"/*
head -c $((floppy_kb * 1024 - $(stat -c %s "$work/disk1/setup.exe") - $(stat -c %s "$build/setup.1") / 2)) /dev/zero >"$floppy/other.dat"
transfer
full=$(box_text Setup 'Probably not enough room') || fail "no message for a full disk: $full"
printf '%s\n' "$full" | grep -F -q 'Cannot create setup.1 on the A drive. Probably not enough room' ||
  fail "a full disk gave: $full"
answer Setup 'Probably not enough room' OK
wait $pid && status=0 || status=$?
[ "$status" = 1 ] || fail "the transfer onto a full disk exited with $status, not 1"
temp_as_before "the transfer onto a full disk"
echo "floppies: a disk without room for setup.1 stops the transfer with its message"

# A build onto a disk too full for setup.1 says what to do about it.
rm -f "$floppy"/*
head -c $((floppy_kb * 1024 - 70000)) /dev/zero >"$floppy/other.dat"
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

# The transfer from a setup.exe that the author signed: the loader on disk 1 leaves the signature
# behind with the rest of the setup, and the set installs as before.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Throw-away test signer' \
  -keyout "$work/key.pem" -out "$work/cert.pem" >"$work/openssl.out" 2>&1 ||
  fail "no test certificate: $(cat "$work/openssl.out")"
osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -in "$build/setup.exe" -out "$work/signed.exe" \
  >"$work/sign.out" 2>&1 || fail "setup.exe could not be signed: $(cat "$work/sign.out")"
cp "$work/signed.exe" "$build/setup.exe"
rm -rf "${floppy:?}"/*
write_disk_set
install_from_disks "the installation from floppies written from a signed setup.exe"
echo 'floppies: a signed setup.exe transferred to disks installs from them'
