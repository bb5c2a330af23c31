# Shared by the distribution tests (sourced): a copy of the test prefix of the test's own with its
# own wineserver, an author's machine in it (the setup program with its project beside it, a
# toolkit directory with a loading program), the build with -b, and the start of the installer as
# the loading program starts it.
#   Needs: FIXTURE (the setup program), SETUPARC, LOADER (the loading program, or any small Windows
#   program standing in for it where the scenario does not run it), CLEAN_WINEPREFIX.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LC_ALL=C.UTF-8
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
cp -a "$CLEAN_WINEPREFIX" "$WINEPREFIX"
# A test adds what its cleanup needs (an unmount) to this function.
cleanup_first() { :; }
cleanup() {
  wineserver -k 2>/dev/null || true
  cleanup_first
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  printf '%s: FAILED: %s\n' "$(basename "$0")" "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"

# The session starts with its streams detached: a wineserver holding the test's output open
# would keep the test from ending. Tried twice, and said when it fails: under set -e a failed
# wineboot ended tests silently.
wine wineboot </dev/null >/dev/null 2>"$work/wineboot.err" ||
  (sleep 1 && wine wineboot </dev/null >/dev/null 2>"$work/wineboot.err") ||
  fail "wineboot failed twice: $(cat "$work/wineboot.err")"

drive_c="$WINEPREFIX/drive_c"
author="$drive_c/author"
build="$drive_c/build"

# noise FILE SIZE: bytes that do not compress.
noise() {
  head -c "$2" /dev/urandom >"$1"
}

# prepare_author PROJECT_TEXT: the setup program as C:\author\Setup.exe with its project, which
# carries C:\author\project.txt as a presetup file, BUILD.INF naming C:\build, product files in
# C:\author\data, and the toolkit directory C:\toolkit with the loading program.
prepare_author() {
  mkdir -p "$author/data" "$drive_c/toolkit"
  cp "$FIXTURE" "$author/Setup.exe"
  # Shipped programs carry no symbols; without them the installer fits a floppy disk.
  [ -z "${STRIP:-}" ] || "$STRIP" "$author/Setup.exe"
  printf '%s\n' "$1" >"$author/project.txt"
  printf 'C:\\build\r\n' >"$author/BUILD.INF"
  printf 'alpha\r\n' >"$author/data/a.txt"
  seq 1 20000 >"$author/data/c.txt"
  noise "$author/data/b.bin" "${BIG_FILE_SIZE:-60000}"
  : >"$drive_c/toolkit/QR7T42.TXT"
  cp "$LOADER" "$drive_c/toolkit/TarvenicLoadProgram.exe"
  wine reg add 'HKCU\Software\Tarvenic\Library' /v SearchPath /d 'C:\toolkit' /f >"$work/reg.out" 2>&1 ||
    fail "the toolkit's search path could not be set: $(cat "$work/reg.out")"
}

# build_distribution: Setup.exe -b, which must end well and leave the self-extracting setup.
build_distribution() {
  timeout 120 wine 'C:\author\Setup.exe' -b </dev/null >"$work/build.out" 2>&1 &
  pid=$!
  wait $pid && status=0 || status=$?
  [ "$status" = 0 ] || fail "the build exited with $status: $(cat "$work/build.out")"
  for name in setup.exe setup.1; do
    [ -f "$build/$name" ] || fail "the build left no $name: $(ls -R "$build")"
  done
  wine "$SETUPARC" verify 'C:\build\setup.exe' >"$work/verify.out" 2>&1 ||
    fail "the self-extracting setup does not verify: $(cat "$work/verify.out")"
}

# unpack_setup DIR: what the loading program does before it starts the installer: "setup.1" out
# of the self-extracting setup into the Windows directory DIR (C:\...), a fresh one.
# A run that ends at once without a word (seen twice in loaded full runs, from this and from the
# robot) is tried again from scratch; one that says why fails the test.
unpack_setup() {
  unix=$(winepath -u "$1")
  [ ! -e "$unix" ] || fail "$1 exists already"
  tries=0
  until wine "$SETUPARC" extract 'C:\build\setup.exe' "$1" >"$work/unpack.out" 2>&1; do
    unpack_status=$?
    tries=$((tries + 1))
    [ ! -s "$work/unpack.out" ] && [ $tries -lt 3 ] ||
      fail "setup.1 could not be unpacked (exit status $unpack_status): $(cat "$work/unpack.out")"
    rm -rf "$unix"
  done
  [ -f "$unix/setup.1/Setup.exe" ] && [ -f "$unix/setup.1/project.txt" ] ||
    fail "setup.1 holds: $(ls -R "$unix")"
}

# same_files DIR: the product files installed into the Windows directory DIR, byte for byte.
same_files() {
  unix=$(winepath -u "$1")
  for name in a.txt b.bin c.txt; do
    cmp -s "$author/data/$name" "$unix/$name" || fail "$name did not arrive intact in $1: $(ls -l "$unix" 2>&1)"
  done
}

# copy_window: the project text of the installer's copy-progress window (a dialog manager of the
# copy and its page), for a test that watches the copy.
copy_window() {
  cat <<'WINDOW'
  object CopyManager: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = CopyManager
  end
WINDOW
}

# install_file NAME FILENAME UNIQUEID DESTDIR [EXTRA]: the project text of an install file of
# Group1 from C:\author\data into DESTDIR; EXTRA (lines of project text) adds settings.
install_file() {
  cat <<FILE
  object $1: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = '$2'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = '$4'
    UniqueID = $3
${5:-}  end
FILE
}
