#!/bin/sh
# The whole restart path with a real file in use, in a copy of the test prefix of its own. The run
# meets a self-registering server whose destination another process holds open: it schedules the
# replacement, registers the continuation and ends without the good-end calls; Windows cannot be
# restarted (the program runs as on Windows NT 3.51), which the translated message says. Wine's
# restart then performs the pending rename and runs the continuation (-r), which registers the
# server, sends the good-end calls and removes the installation record.
#   restart-test.sh FIXTURE UIROBOT SETUPARC HOLDER SERVER   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
fixture=$1
robot=$2
setuparc=$3
holder=$4
server=$5
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
cp -a "$CLEAN_WINEPREFIX" "$WINEPREFIX"
cleanup() {
  exec 9>&- 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The session starts with its streams detached: a wineserver holding the test's output open
# would keep the test from ending.
wine wineboot </dev/null >/dev/null 2>&1
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$(dirname "$0")/../support/registry.sh"

root="$WINEPREFIX/drive_c/restart"
mkdir -p "$root/target" "$root/dist"
cp "$fixture" "$root/RestartSetup.exe"
cp "$server" "$root/dist/server.dll"
cp "$holder" "$root/target/server.dll"
wine "$setuparc" add 'C:\restart\dist\files.1' --id 7 'C:\restart\dist\server.dll' >/dev/null
cat >"$root/project.txt" <<'PROJECT'
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Restart'
  object Install1: TInstall
    AutoMaximizeWindow = False
    UseLoadingProgram = False
  end
  object Translator: TTranslator
    TranslateIntoLanguage = vlRussian
    lgEnglish.Strings.Strings = (
      '56;Could not reboot windows. Please manually reboot windows.')
    lgRussian.Strings.Strings = (
      '56;Перезагрузите Windows сами.')
  end
  object Calls: TCallLog
    Container = Install1
    LogFile = 'C:\restart\calls.log'
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
  object Server: TInstallFile
    Container = Group1
    ActiveX = True
    ArchiveFileType = psContainerArchiveFile
    FileName = 'server.dll'
    IncludeFromDir = 'C:\restart\dist'
    DestDirType = nil
    DestDir = 'C:\restart\target'
    DestName = 'server.dll'
    OverwriteMode = owAlways
    UniqueID = 7
  end
end
PROJECT

# Another program holds the old server open, with read sharing only.
mkfifo "$work/hold"
wine "$holder" 'C:\restart\target\server.dll' <"$work/hold" >"$work/held" 2>/dev/null &
holder_pid=$!
exec 9>"$work/hold"
tries=0
until grep -q held "$work/held" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 300 ] || fail "the holder did not open the file"
  sleep 0.1
done

wine reg add 'HKCU\Software\Wine\AppDefaults\RestartSetup.exe' /v Version /d nt351 /f >/dev/null
timeout 150 wine 'C:\restart\RestartSetup.exe' '-sC:\restart\dist' </dev/null >"$work/run.out" 2>&1 &
pid=$!
listing=$(timeout 120 wine "$robot" --timeout 90 list RestartSetup </dev/null 2>&1) || fail "no reboot message: $listing"
# OK until the box is gone: on a busy machine a press can come before the box takes it.
closed=no
for attempt in 1 2 3; do
  if timeout 60 wine "$robot" --timeout 20 click RestartSetup OK gone RestartSetup </dev/null >/dev/null 2>&1; then
    closed=yes
    break
  fi
done
[ $closed = yes ] || fail "the reboot message did not close"
wait $pid && status=0 || status=$?
printf '%s\n' "$listing" | grep -F -q 'Перезагрузите Windows сами.' || fail "the reboot message said: $listing"
[ "$status" = 194 ] || fail "the run exited with $status, not 3010 (194)"
grep -q -- '-987' "$root/calls.log" || fail "no reboot call: $(cat "$root/calls.log")"
grep -q -- '-995' "$root/calls.log" && fail "the good end was sent before the restart"
expect_key 'HKLM\SOFTWARE\Tarvenic\Install' "the record is gone before the restart"
continuation=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' TarvenicUnfinished)
[ -n "$continuation" ] || fail "no continuation"
printf '%s\n' "$continuation" | grep -F -q '"C:\restart\RestartSetup.exe" -r "-sC:\restart"' ||
  fail "the continuation is $continuation"
cmp -s "$holder" "$root/target/server.dll" || fail "the file in use was overwritten"

exec 9>&-
timeout 60 sh -c "while kill -0 $holder_pid 2>/dev/null; do sleep 0.2; done" || fail "the holder did not end"
wine reg delete 'HKCU\Software\Wine\AppDefaults\RestartSetup.exe' /f >/dev/null
: >"$root/calls.log"
timeout 120 wine wineboot -r </dev/null >/dev/null 2>&1 || fail "the restart did not end"
timeout 120 wineserver -w || fail "the continuation did not end"

cmp -s "$server" "$root/target/server.dll" || fail "the restart did not put the new file in place"
tail -n 2 "$root/calls.log" | tr -d '\r' | tr '\n' ' ' | grep -q -- '^-995 -979 $' ||
  fail "the continuation's calls: $(cat "$root/calls.log")"
reg_query 'HKLM\Software\TarvenicTest\model\servers' | grep -F -q 'C:\restart\target\server.dll' ||
  fail "the postponed registration did not run"
expect_no_key 'HKLM\SOFTWARE\Tarvenic\Install' "the record stayed after the continuation"
expect_no_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' TarvenicUnfinished \
  "the continuation is still registered"
echo "restart: continuation registered, file replaced at the restart, server registered, record removed"
