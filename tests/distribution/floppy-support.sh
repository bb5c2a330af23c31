# Sourced by the floppy scenarios after distribution-support.sh: drive A: (a tmpfs of the size of a
# floppy disk, which fills like a real disk; where root cannot mount one the scenario reports
# itself skipped), the robot's answers to the installer's boxes, and the disk swaps of a person.
#   FLOPPY_KB: the disk's size in KB, 1440 unless set; REAL_LOADER=1: the toolkit's loading
#   program is the real one, and the transfer goes through it (see transfer).
floppy_kb=${FLOPPY_KB:-1440}
floppy="$work/floppy"
mkdir -p "$floppy"
if ! mount -t tmpfs -o size="${floppy_kb}k" tmpfs "$floppy" 2>"$work/mount.err"; then
  echo "$(basename "$0"): SKIPPED: a $floppy_kb KB file system cannot be mounted here: $(cat "$work/mount.err")"
  exit 77
fi
cleanup_first() { umount "$floppy" 2>/dev/null || true; }
ln -sfn "$floppy" "$WINEPREFIX/dosdevices/a:"

# box_text CAPTION TEXT: waits (about two minutes at most) until a box with this caption shows
# TEXT; prints its controls.
box_text() {
  tries=0
  while :; do
    wine "$robot" --timeout 2 list "$1" >"$work/box.txt" 2>&1 || true
    if grep -F -q "$2" "$work/box.txt"; then
      cat "$work/box.txt"
      return 0
    fi
    tries=$((tries + 1))
    [ $tries -lt 45 ] || fail "no \"$2\" in \"$1\"; it shows: $(cat "$work/box.txt")"
    sleep 0.5
  done
}
# answer CAPTION TEXT BUTTON: presses BUTTON in the box showing TEXT, until that box is gone (a
# press on a busy machine can come before the box takes it).
answer() {
  tries=0
  while :; do
    wine "$robot" --timeout 10 click "$1" "$3" >/dev/null 2>&1 || true
    wine "$robot" --timeout 1 list "$1" >"$work/box.txt" 2>&1 || true
    grep -F -q "$2" "$work/box.txt" || return 0
    tries=$((tries + 1))
    [ $tries -lt 20 ] || fail "the box \"$2\" does not close"
  done
}
# swap KEEP [DISK]: takes the disk out of the drive (its files go to the directory KEEP) and puts
# in the disk kept in the directory DISK, or an empty one.
swap() {
  rm -rf "$1" && mkdir -p "$1"
  find "$floppy" -mindepth 1 -maxdepth 1 -exec mv {} "$1"/ \;
  [ -z "${2:-}" ] || cp -R "$2"/. "$floppy"/
}

# transfer: "setup.exe *TODISK". With the real loading program (REAL_LOADER=1) as the user types it
# in the build directory: the loader unpacks setup.1, starts the installer's transfer, waits for
# it and ends with its exit status. Otherwise the installer unpacked into C:\load is started as
# the loader starts it.
transfer() {
  if [ "${REAL_LOADER:-0}" = 1 ]; then
    (cd "$build" && exec timeout 150 wine setup.exe '*TODISK') </dev/null >"$work/transfer.out" 2>&1 &
  else
    timeout 150 wine 'C:\load\setup.1\Setup.exe' -f -esetup.exe '-sC:\build' </dev/null >"$work/transfer.out" 2>&1 &
  fi
  pid=$!
}

# write_disk_set: the whole transfer onto two disks, kept in the directories $work/disk1 and
# $work/disk2; disk 2 is asked for while disk 1 is full, then disk 1 again for the directory of
# the volume set. Disk 1 stays in the drive.
write_disk_set() {
  transfer
  box_text Confirm 'Please insert disk 2' >/dev/null
  swap "$work/disk1"
  answer Confirm 'Please insert disk 2' OK
  box_text Confirm 'Please insert disk 1' >/dev/null
  [ -f "$floppy/files.2" ] || fail "disk 2 has no files.2: $(ls -l "$floppy")"
  swap "$work/disk2" "$work/disk1"
  answer Confirm 'Please insert disk 1' OK
  wait $pid && status=0 || status=$?
  [ "$status" = 0 ] || fail "the transfer exited with $status: $(cat "$work/transfer.out")"
  rm -rf "$work/disk1" && mkdir "$work/disk1" && cp "$floppy"/* "$work/disk1/"
}
