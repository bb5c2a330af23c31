#!/bin/sh
# The whole chain of a traditional distribution under Wine. On an "author" prefix the setup
# program builds a small project with -b (the loading program taken from the toolkit directory,
# BUILD.INF beside the program); only the self-extracting setup.exe goes to a fresh "user" prefix,
# into a directory with a blank in its name. There the loader unpacks the installer and its
# project (a presetup file) into a temporary directory of its own and starts it with -e, -s and
# -c; the installer reads the product's archive from inside setup.exe, installs, and at its end
# its temporary directory is gone while everything else (the setup, the temporary directory's
# other contents) stays. With "signed", the author signs setup.exe with Authenticode (a throw-away
# certificate made here) before it goes to the user: the signature verifies, covers the archives
# appended to the loader (a byte flipped inside them fails the verification), and the signed
# setup.exe installs exactly as the unsigned one does.
#   distribution-test.sh SETUP_PROGRAM LOADER [signed]   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
program=$1
loader=$2
mode=${3:-unsigned}
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"
cleanup() {
  for prefix in "$work/author" "$work/user"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# A prefix of its own, copied from the prepared one; its session starts with its streams detached,
# so that a lingering wineserver does not hold the test's output open.
new_prefix() {
  cp -a "$CLEAN_WINEPREFIX" "$1"
  WINEPREFIX=$1 wine wineboot </dev/null >/dev/null 2>&1
}

# The author's machine: the toolkit directory that the build finds through the library search
# path, the setup program with its project and BUILD.INF, and the product's files.
export WINEPREFIX="$work/author"
new_prefix "$WINEPREFIX"
drive="$WINEPREFIX/drive_c"
mkdir -p "$drive/toolkit" "$drive/author/source"
cp "$loader" "$drive/toolkit/TarvenicLoadProgram.exe"
: >"$drive/toolkit/QR7T42.TXT"
wine reg add 'HKCU\Software\Tarvenic\Library' /v SearchPath /d 'C:\toolkit' /f >/dev/null
cp "$program" "$drive/author/DistSetup.exe"
printf 'C:\\author\\build\r\n' >"$drive/author/BUILD.INF"
printf 'The first file of the product.\r\n' >"$drive/author/source/one.txt"
head -c 300000 /dev/urandom >"$drive/author/source/two.bin"
cat >"$drive/author/project.txt" <<'PROJECT'
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Distribution'
  object Install1: TInstall
    AutoMaximizeWindow = False
    UseLoadingProgram = True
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
  object One: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'one.txt'
    IncludeFromDir = 'C:\author\source'
    DestDirType = nil
    DestDir = 'C:\Product'
    OverwriteMode = owAlways
    UniqueID = 1
  end
  object Two: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'two.bin'
    IncludeFromDir = 'C:\author\source'
    DestDirType = nil
    DestDir = 'C:\Product'
    OverwriteMode = owAlways
    UniqueID = 2
  end
end
PROJECT
timeout 120 wine 'C:\author\DistSetup.exe' -b </dev/null >"$work/build.out" 2>&1 || fail "the build failed: $(cat "$work/build.out")"
for file in setup.exe setup.1 files.1; do
  [ -s "$drive/author/build/$file" ] || fail "the build wrote no $file: $(ls "$drive/author/build")"
done
timeout 60 wineserver -w || true

if [ "$mode" = signed ]; then
  setup="$work/author/drive_c/author/build/setup.exe"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Throw-away test signer' \
    -keyout "$work/key.pem" -out "$work/cert.pem" >"$work/openssl.out" 2>&1 ||
    fail "no test certificate: $(cat "$work/openssl.out")"
  osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -n Distribution -in "$setup" \
    -out "$work/signed.exe" >"$work/sign.out" 2>&1 || fail "setup.exe could not be signed: $(cat "$work/sign.out")"
  osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed.exe" >"$work/verify.out" 2>&1 ||
    fail "the signed setup.exe does not verify: $(cat "$work/verify.out")"
  # A byte in the middle of the appended archives, past the loading program.
  loader_size=$(stat -c %s "$loader")
  cp "$work/signed.exe" "$work/flipped.exe"
  printf 'X' | dd of="$work/flipped.exe" bs=1 seek=$(((loader_size + $(stat -c %s "$setup")) / 2)) conv=notrunc status=none
  if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/flipped.exe" >"$work/flipped.out" 2>&1; then
    fail "the signature does not cover the appended archives: a changed byte still verifies"
  fi
  cp "$work/signed.exe" "$setup"
  echo "distribution: setup.exe signed; the signature verifies and covers the appended archives"
fi

# The user's machine: setup.exe alone, in a directory with a blank, and a temporary directory
# that holds things of its own.
export WINEPREFIX="$work/user"
new_prefix "$WINEPREFIX"
drive="$WINEPREFIX/drive_c"
mkdir -p "$drive/Downloads/My Setup"
cp "$work/author/drive_c/author/build/setup.exe" "$drive/Downloads/My Setup/setup.exe"
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
[ -d "$temp" ] || fail "no temporary directory $temp"
mkdir -p "$temp/kept directory"
printf 'kept\r\n' >"$temp/kept directory/inner.txt"
printf 'kept\r\n' >"$temp/kept.txt"
ls -A "$temp" | sort >"$work/temp-before"

timeout 120 wine 'C:\Downloads\My Setup\setup.exe' </dev/null >"$work/setup.out" 2>&1 && status=0 || status=$?
[ "$status" = 0 ] || fail "setup.exe exited with $status: $(cat "$work/setup.out")"
# The loader ends at once; the installer and its cleanup batch end after it.
timeout 240 wineserver -w || fail "the installer did not end"

cmp -s "$work/author/drive_c/author/source/one.txt" "$drive/Product/one.txt" || fail "one.txt was not installed"
cmp -s "$work/author/drive_c/author/source/two.bin" "$drive/Product/two.bin" || fail "two.bin was not installed"
grep -q -- '-995' "$drive/calls.log" || fail "the installer did not reach its good end: $(cat "$drive/calls.log")"
expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "the installation record stayed"
ls -A "$temp" | sort >"$work/temp-after"
cmp -s "$work/temp-before" "$work/temp-after" ||
  fail "the temporary directory changed: $(diff "$work/temp-before" "$work/temp-after" | tr '\n' ' ')"
[ -f "$temp/kept directory/inner.txt" ] || fail "a file of the temporary directory was deleted"
[ -f "$drive/Downloads/My Setup/setup.exe" ] || fail "setup.exe was deleted"
echo "distribution ($mode): built with -b, installed through the loader, its temporary directory gone"
