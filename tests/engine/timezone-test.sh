#!/bin/sh
# The installation record across a change of the clock's offset from UTC, as when daylight saving
# time begins or ends or the machine moves to another time zone between a run and its
# continuation after the restart. Wine takes each process's local time from TZ. In each row an
# unattended run whose archive is missing fails and leaves its record, which is given a file to
# delete as unfinished business; the continuation (-r) under the second zone must find the
# record: it deletes the file, ends well and removes the record.
#   timezone-test.sh FIXTURE   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
fixture=$1
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
cp -a "$CLEAN_WINEPREFIX" "$WINEPREFIX"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
# The session starts with its streams detached: a wineserver holding the test's output open
# would keep the test from ending.
wine wineboot </dev/null >/dev/null 2>&1 || fail "the Wine session did not start"
records='HKLM\SOFTWARE\Tarvenic\Install'
# The subkeys of the records key, one a line.
record_names() {
  wine reg query "$records" </dev/null 2>/dev/null | tr -d '\r' | grep -i 'Tarvenic.Install[\]' || true
}

root="$WINEPREFIX/drive_c/tz"
mkdir -p "$root/dist"
cp "$fixture" "$root/TzSetup.exe"
cat >"$root/project.txt" <<'PROJECT'
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Time zones'
  object Install1: TInstall
    AutoMaximizeWindow = False
    UseLoadingProgram = False
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
  object Readme: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'readme.txt'
    IncludeFromDir = 'C:\tz\dist'
    DestDirType = nil
    DestDir = 'C:\tz\target'
    DestName = 'readme.txt'
    UniqueID = 1
  end
end
PROJECT

# The unfinished business: a batch under a name of the installer's own form in the temporary
# directory, the only kind of file a record may have deleted.
temp=$(wine cmd /c 'echo %TEMP%' </dev/null 2>/dev/null | tr -d '\r')
left_windows="$temp\\TVS00C0FFEE00C0FFEE.bat"
left=$(winepath -u "$left_windows" 2>/dev/null) || fail "the temporary directory of Wine has no Unix path"

# POSIX zones with fixed offsets: the rows do not depend on the day the test runs.
while read -r what run_zone continuation_zone; do
  TZ=$run_zone timeout 150 wine 'C:\tz\TzSetup.exe' -q '-sC:\tz\dist' </dev/null >/dev/null 2>"$work/run.err" &&
    status=0 || status=$?
  # Exit statuses reach the shell in their low 8 bits: 1603 is 67.
  [ "$status" = 67 ] || fail "$what: the run without its archive exited with $status, not 1603: $(cat "$work/run.err")"
  record=$(record_names)
  [ "$(printf '%s\n' "$record" | grep -c .)" = 1 ] || fail "$what: the failed run left the records <$record>"
  : >"$left"
  wine reg add "$record\\Unfinished" /v "$left_windows" /d 1 /f </dev/null >/dev/null 2>&1 ||
    fail "$what: the unfinished business could not be written"

  TZ=$continuation_zone timeout 150 wine 'C:\tz\TzSetup.exe' -r '-sC:\tz' -q </dev/null >/dev/null 2>"$work/continuation.err" &&
    status=0 || status=$?
  [ "$status" = 0 ] ||
    fail "$what ($run_zone, then $continuation_zone): the continuation exited with $status: $(cat "$work/continuation.err")"
  [ ! -e "$left" ] || fail "$what: the continuation did not finish the unfinished business"
  [ -z "$(record_names)" ] || fail "$what: the record stayed after the continuation: $(record_names)"
done <<'ROWS'
unchanged UTC0 UTC0
daylight-saving-time-begins CET-1 CEST-2
daylight-saving-time-ends CEST-2 CET-1
westward-to-another-zone CET-1 EST5
across-the-date-line NZST-12 HST10
ROWS
echo "timezone: the continuation found its record after every change of the offset from UTC"
