#!/bin/sh
# A self-extracting setup damaged on its way to the user. Cut short (also by only 1, 55 or 56 bytes,
# with a working setup.1 planted beside it) or with a trailer that points outside it, the loading
# program refuses it in a box that names it, starts nothing, and leaves the temporary
# directory as it was. With bytes flipped inside its product archive "files.1", the installer ends
# badly with the bad-install page, then a message that names the member and the file it was read
# from; the file that was already installed stays as it was with no partial file beside it. Each
# time, the same setup run again from a sound copy completes.
#   damaged-setup-test.sh FIXTURE SETUPARC LOADER UIROBOT   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
FIXTURE=$1
SETUPARC=$2
LOADER=$3
robot=$4
. "$(dirname "$0")/faults-support.sh"

prepare_fault_project 'C:\target' '    UseLoadingProgram = True'
build_distribution
cp "$build/setup.exe" "$work/sound.exe"
# The installers of both runs come out of the sound setup: the damage is in the product's archive,
# which the installer reads from setup.exe itself.
unpack_setup 'C:\load1'
unpack_setup 'C:\load2'

# The user's download directory and temporary directory, which the loading program must leave as
# they were when it refuses a setup.
mkdir -p "$drive_c/dl"
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
mkdir -p "$temp"
printf 'kept\r\n' >"$temp/kept.txt"
ls -A "$temp" | sort >"$work/temp-before"

# refused NAME: setup.exe damaged as "$work/damaged.exe" is started from C:\dl; the loader's box
# names it, the exit status is 1, and nothing is left behind in the temporary directory.
refused() {
  cp "$work/damaged.exe" "$drive_c/dl/setup.exe"
  timeout 120 wine 'C:\dl\setup.exe' </dev/null >"$work/loader.out" 2>&1 &
  pid=$!
  listing=$(wine "$robot" --timeout 90 list Setup click Setup OK 2>&1) || fail "$1: no box from the loader: $listing"
  wait $pid && status=0 || status=$?
  printf '%s\n' "$listing" | grep -F -q 'The setup file C:\dl\setup.exe is damaged or incomplete' ||
    fail "$1: the box said: $listing"
  [ "$status" = 1 ] || fail "$1: the loader exited with $status"
  ls -A "$temp" | sort >"$work/temp-after"
  cmp -s "$work/temp-before" "$work/temp-after" ||
    fail "$1: the temporary directory changed: $(diff "$work/temp-before" "$work/temp-after" | tr '\n' ' ')"
  echo "$1: the loader names the setup file and leaves nothing behind"
}

# through_loader: the sound setup.exe started from C:\dl installs the product.
through_loader() {
  rm -rf "$drive_c/target"
  cp "$work/sound.exe" "$drive_c/dl/setup.exe"
  timeout 120 wine 'C:\dl\setup.exe' </dev/null >"$work/loader.out" 2>&1 && status=0 || status=$?
  [ "$status" = 0 ] || fail "the sound setup.exe exited with $status: $(cat "$work/loader.out")"
  timeout 200 wineserver -w || fail "the installer did not end"
  same_files 'C:\target'
  expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "the installation record stayed"
}

size=$(stat -c %s "$build/setup.exe")
# A working installer's archive planted beside the setup, as a web page can drop a file into the
# download directory: a setup.exe cut short never takes it for its own.
cp "$build/setup.1" "$drive_c/dl/setup.1"
for cut in $((size / 3)) 1 55 56; do
  head -c $((size - cut)) "$work/sound.exe" >"$work/damaged.exe"
  refused "setup.exe cut short by $cut bytes, a setup.1 beside it"
done
rm "$drive_c/dl/setup.1"
cp "$work/sound.exe" "$work/damaged.exe"
# The trailer's last field of files.1 (the 4 bytes 28 after its start) beyond the file's end.
printf '\377\377\377\177' | dd of="$work/damaged.exe" bs=1 seek=$((size - 56 + 28)) conv=notrunc status=none
refused "a trailer pointing outside setup.exe"
through_loader
echo "a sound copy of the same setup installs through the loader afterwards"

# le32 OFFSET: the little-endian number at OFFSET of setup.exe.
le32() {
  od -An -tu4 -j "$1" -N4 "$build/setup.exe" | tr -d ' '
}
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
bad_install_page "damaged files.1"
error_box "damaged files.1" 'cannot be extracted from the archive C:\build\setup.exe'
grep -F -q 'b.bin' "$work/box.txt" || fail "the box does not name the member: $(cat "$work/box.txt")"
wait $pid && status=0 || status=$?
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ "$(cat "$drive_c/target/b.bin")" = "$(printf 'the older b.bin\r\n')" ] || fail "the older b.bin was changed"
for name in "$drive_c"/target/*; do
  case $(basename "$name") in
    a.txt | b.bin | c.txt) ;;
    *) fail "a partial file was left in C:\\target: $(ls -l "$drive_c/target")" ;;
  esac
done
echo "damaged files.1: the bad-install page, the member and the archive named, the older file stays"

# The same setup, sound again, installs over what the failed run left.
cp "$work/sound.exe" "$build/setup.exe"
install 'C:\load2'
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the run on a sound setup exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "damaged files.1: a run on the sound setup afterwards completes"
