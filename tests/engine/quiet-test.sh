#!/bin/sh
# The unattended installation (-q) run for real under Wine, each case in a copy of the test prefix
# of its own, with the UI robot watching every window of the setup while it runs:
# - the same small project installed interactively (the robot presses Next and Finish, and its
#   watch sees the pages, which shows that the watch can see a window) and with -q: no window at
#   all, exit status 0, the same files and registry values;
# - a file in use: exit status 3010, the continuation registered with -q, Windows not restarted;
#   Wine's restart then finishes the installation, again without a window;
# - a corrupt archive over an earlier installation: exit status 1603, the error text on the
#   standard error stream, and every file that was there before is still there.
#   quiet-test.sh FIXTURE UIROBOT SETUPARC HOLDER SERVER   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
fixture=$1
robot=$2
setuparc=$3
holder=$4
server=$5
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
cleanup() {
  exec 9>&- 2>/dev/null || true
  for prefix in "$work"/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"

# Large and incompressible, so that the end of the archive is this member's data.
head -c 200000 /dev/urandom >"$work/data.bin"

# A fresh copy of the test prefix with the setup, its distribution and the project.
prepare() {
  export WINEPREFIX="$work/prefix-$1"
  cp -a "$CLEAN_WINEPREFIX" "$WINEPREFIX"
  # The session starts with its streams detached: a wineserver holding the test's output open
  # would keep the test from ending.
  wine wineboot </dev/null >/dev/null 2>&1
  root="$WINEPREFIX/drive_c/quiet"
  mkdir -p "$root/dist" "$root/target"
  cp "$fixture" "$root/QuietSetup.exe"
  printf 'read me\r\n' >"$root/dist/readme.txt"
  cp "$server" "$root/dist/server.dll"
  cp "$work/data.bin" "$root/dist/data.bin"
  wine "$setuparc" add 'C:\quiet\dist\files.1' --id 1 'C:\quiet\dist\readme.txt' >/dev/null
  wine "$setuparc" add --append 'C:\quiet\dist\files.1' --id 2 'C:\quiet\dist\server.dll' >/dev/null
  wine "$setuparc" add --append 'C:\quiet\dist\files.1' --id 3 'C:\quiet\dist\data.bin' >/dev/null
  cat >"$root/project.txt" <<'PROJECT'
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Quiet'
  object Windows: TWindowLog
    LogFile = 'C:\quiet\windows.log'
  end
  object Install1: TInstall
    AutoMaximizeWindow = False
    UseLoadingProgram = False
  end
  object BeforeManager: TDialogManager
    Container = Install1
    ManagerType = dmBeforeInstall
  end
  object GoodManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterGoodInstall
  end
  object BadManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterBadInstall
  end
  object CopyManager: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object RebootManager: TDialogManager
    Container = Install1
    ManagerType = dmReboot
  end
  object WelcomeDlg: TWelcomeDlg
    Container = Install1
    DialogManager = BeforeManager
  end
  object GoodInstallationDlg: TGoodInstallationDlg
    Container = Install1
    DialogManager = GoodManager
  end
  object BadInstallationDlg: TBadInstallationDlg
    Container = Install1
    DialogManager = BadManager
  end
  object RebootDlg: TRebootDlg
    Container = Install1
    DialogManager = RebootManager
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = CopyManager
  end
  object InstallStatusDlg: TInstallStatusDlg
    Container = Install1
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
  object Readme: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'readme.txt'
    IncludeFromDir = 'C:\quiet\dist'
    DestDirType = nil
    DestDir = 'C:\quiet\target'
    DestName = 'readme.txt'
    OverwriteMode = owAlways
    RegisterAsHelp = True
    UniqueID = 1
  end
  object Server: TInstallFile
    Container = Group1
    ActiveX = True
    ArchiveFileType = psContainerArchiveFile
    FileName = 'server.dll'
    IncludeFromDir = 'C:\quiet\dist'
    DestDirType = nil
    DestDir = 'C:\quiet\target'
    DestName = 'server.dll'
    OverwriteMode = owAlways
    UpdateDLLCounter = True
    UniqueID = 2
  end
  object Data: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'data.bin'
    IncludeFromDir = 'C:\quiet\dist'
    DestDirType = nil
    DestDir = 'C:\quiet\target'
    DestName = 'data.bin'
    OverwriteMode = owAlways
    UniqueID = 3
  end
end
PROJECT
}

# Starts the robot watching every window that any process of the prefix shows (the setup's and
# any program's it starts) until the file "watched" appears, which finish_watch creates once the
# setup has ended. The watch has begun when this returns.
start_watch() {
  rm -f "$root/watched" "$root/watching"
  timeout 300 wine "$robot" --timeout 280 touch 'C:\quiet\watching' watch '*' 'C:\quiet\watched' \
    </dev/null >"$work/windows-$1" 2>&1 9>&- &
  watch_pid=$!
  tries=0
  until [ -f "$root/watching" ]; do
    tries=$((tries + 1))
    kill -0 $watch_pid 2>/dev/null && [ $tries -lt 600 ] || fail "the watch did not begin: $(cat "$work/windows-$1")"
    sleep 0.1
  done
}
finish_watch() {
  : >"$root/watched"
  wait $watch_pid || fail "the watch failed: $(cat "$work/windows-$1")"
}
# Neither the robot's watch from outside nor the setup's own log of the windows it shows saw one.
no_window() {
  [ ! -s "$work/windows-$1" ] || fail "$1: the unattended setup showed windows: $(cat "$work/windows-$1")"
  [ ! -s "$root/windows.log" ] || fail "$1: the unattended setup showed windows: $(cat "$root/windows.log")"
}
# Runs the setup unattended with the arguments given; its exit status goes to $status.
run_quiet() {
  case=$1
  shift
  start_watch "$case"
  timeout 150 wine 'C:\quiet\QuietSetup.exe' -q '-sC:\quiet\dist' "$@" </dev/null >"$work/out-$case" 2>"$work/err-$case" 9>&- &&
    status=0 || status=$?
  finish_watch "$case"
}
# The registry values the installation writes (the record is gone after a good end). A key that
# is not there says so; one that cannot be read fails the test rather than match another such.
registry_values() {
  for key in 'HKLM\SOFTWARE\Microsoft\Windows\Help' 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs' \
    'HKLM\Software\TarvenicTest' 'HKLM\SOFTWARE\Tarvenic'; do
    state=$(reg_key_state "$key") || fail "whether $key is there cannot be told"
    printf '%s %s\n' "$key" "$state"
    if [ "$state" = present ]; then
      values=$(reg_query "$key" /s 2>"$work/reg.err") || fail "$key cannot be read: $(cat "$work/reg.err")"
      printf '%s\n' "$values" | tr -d '\r'
    fi
  done
}

# The interactive run, driven by the robot as a person would.
prepare interactive
start_watch interactive
timeout 150 wine 'C:\quiet\QuietSetup.exe' '-sC:\quiet\dist' </dev/null >/dev/null 2>&1 &
pid=$!
timeout 120 wine "$robot" --timeout 90 click Welcome 'Next >' click 'Setup complete' Finish </dev/null >"$work/robot" 2>&1 ||
  fail "the interactive pages did not come: $(cat "$work/robot")"
wait $pid && status=0 || status=$?
finish_watch interactive
[ "$status" = 0 ] || fail "the interactive run exited with $status"
for caption in Welcome 'Setup complete' Quiet; do
  grep -F -q "\"$caption\"" "$work/windows-interactive" ||
    fail "the watch did not see the window $caption: $(cat "$work/windows-interactive")"
done
for caption in Welcome 'Setup complete' Quiet 'Reading file information...' 'Copying installation files'; do
  grep -F -q "\"$caption\"" "$root/windows.log" || fail "the setup did not log the window $caption: $(cat "$root/windows.log")"
done
interactive_target="$root/target"
registry_values >"$work/registry-interactive"

# The same installation unattended: nothing shown, the same result.
prepare quiet
run_quiet quiet
[ "$status" = 0 ] || fail "the unattended run exited with $status: $(cat "$work/err-quiet")"
no_window quiet
[ ! -s "$work/err-quiet" ] || fail "the good end wrote errors: $(cat "$work/err-quiet")"
diff -r "$interactive_target" "$root/target" >/dev/null || fail "the installed files differ from the interactive run's"
registry_values >"$work/registry-quiet"
grep -q -i 'server.dll' "$work/registry-quiet" || fail "no registry values were written: $(cat "$work/registry-quiet")"
diff "$work/registry-interactive" "$work/registry-quiet" >"$work/registry-diff" ||
  fail "the registry values differ from the interactive run's: $(cat "$work/registry-diff")"

# A file in use: the continuation is registered with -q, Windows is not restarted.
prepare inuse
cp "$holder" "$root/target/server.dll"
mkfifo "$work/hold"
wine "$holder" 'C:\quiet\target\server.dll' <"$work/hold" >"$work/held" 2>/dev/null &
holder_pid=$!
# The holder ends when this end of the pipe closes. Wine programs started meanwhile (and the
# services they may start, which outlive them) are given no copy of it: 9>&-.
exec 9>"$work/hold"
tries=0
until grep -q held "$work/held" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 300 ] || fail "the holder did not open the file"
  sleep 0.1
done
run_quiet inuse
# Exit statuses reach the shell in their low 8 bits: 3010 is 194.
[ "$status" = 194 ] || fail "the run with a file in use exited with $status, not 3010: $(cat "$work/err-inuse")"
no_window inuse
continuation=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' TarvenicUnfinished)
[ -n "$continuation" ] || fail "no continuation"
printf '%s\n' "$continuation" | grep -F -q '"C:\quiet\QuietSetup.exe" -r "-sC:\quiet" -q' ||
  fail "the continuation is $continuation"
# A restart would have replaced the file and run the continuation at once.
cmp -s "$holder" "$root/target/server.dll" || fail "the file in use was replaced before a restart"
expect_key 'HKLM\SOFTWARE\Tarvenic\Install' "the record is gone before the restart"
exec 9>&-
timeout 60 sh -c "while kill -0 $holder_pid 2>/dev/null; do sleep 0.2; done" || fail "the holder did not end"
start_watch restart
timeout 120 wine wineboot -r </dev/null >/dev/null 2>&1 || fail "the restart did not end"
# A continuation that showed its pages would wait for a person here.
deadline=$(($(date +%s) + 120))
until [ "$(reg_key_state 'HKLM\SOFTWARE\Tarvenic\Install' || echo unknown)" = absent ]; do
  [ "$(date +%s)" -lt $deadline ] || fail "the continuation did not end: its record is still there, or cannot be read"
  sleep 0.5
done
finish_watch restart
no_window restart
cmp -s "$server" "$root/target/server.dll" || fail "the restart did not put the new file in place"

# A corrupt archive over an earlier installation: 1603, the error on stderr, nothing lost.
prepare corrupt
printf 'old readme\r\n' >"$root/target/readme.txt"
printf 'old data' >"$root/target/data.bin"
cp "$holder" "$root/target/server.dll"
cp -r "$root/target" "$work/before"
size=$(stat -c %s "$root/dist/files.1")
printf 'CORRUPTCORRUPTCORRUPTCORRUPT' | dd of="$root/dist/files.1" bs=1 seek=$((size - 100000)) conv=notrunc 2>/dev/null
run_quiet corrupt
[ "$status" = 67 ] || fail "the run with a corrupt archive exited with $status, not 1603 (67)"
no_window corrupt
[ -s "$work/err-corrupt" ] || fail "no error text on the standard error stream"
for name in readme.txt server.dll data.bin; do
  [ -f "$root/target/$name" ] || fail "the earlier $name was lost"
done
cmp -s "$work/before/data.bin" "$root/target/data.bin" || fail "the earlier data.bin was damaged"
echo "quiet: same files and registry as the interactive run, 3010 and a quiet continuation for a file in use," \
  "1603 with \"$(tr -d '\r\n' <"$work/err-corrupt")\" for a corrupt archive; no window in any"
