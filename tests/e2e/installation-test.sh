#!/bin/sh
# One end-to-end installation of the shipped setup, as a user makes it: a copy of the prepared
# user's machine (tests/e2e/prepare.sh), the distribution's setup.exe started on it under Xvfb,
# the Russian wizard driven by the UI robot with a picture of every page, and then the files,
# versions, registry values, installation record and temporary directory checked.
#   installation-test.sh SCENARIO PREPARED_DIR STANDIN_DIR UIROBOT.EXE FILE_HOLDER.EXE WINDOW-SCREENSHOT.SH
# SCENARIO: fresh (no engine on the machine), upgrade (an older engine installed elsewhere),
# quiet (setup.exe -q: no window, the same files and registry values as fresh, whose manifest it
# compares), second-run (the same setup once more), in-use (an engine file held open: reboot page, "No",
# the continuation registered; then Wine's restart replaces the file and the continuation shows
# the completion page), cancel (Cancel on the welcome page), damaged-config (the older engine's
# configuration file is not one the engine can read) or disk-full (the older engine's directory
# on a small file system that root mounts; elsewhere the scenario reports itself skipped).
# Environment: XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
scenario=$1
prepared=$2
standin=$3
ROBOT=$4
holder=$5
SHOOT=$6
here=$(cd "$(dirname "$0")" && pwd)
new=$standin/5.11
old=$standin/5.0
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
DISPLAY=$(cat "$XVFB_DIR/display")
export DISPLAY
SHOTS=$SCREENSHOT_DIR
SHOT_NAME=e2e-$scenario
fail() {
  printf 'installation-test %s: %s\n' "$scenario" "$*" >&2
  exit 1
}
# shellcheck source=SCRIPTDIR/wizard.sh
. "$here/wizard.sh"
# shellcheck source=SCRIPTDIR/../support/registry.sh
. "$here/../support/registry.sh"
holder_pid=""
small_disk=""
keeper_pid=""
cleanup() {
  [ -n "$keeper_pid" ] && kill "$keeper_pid" 2>/dev/null
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -z "$small_disk" ] || umount "$small_disk" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -a "$prepared/user" "$WINEPREFIX"
drive=$WINEPREFIX/drive_c
engine="$drive/Program Files/Borland/Common Files/BDE"
system="$drive/windows/system32"

expect_value() {
  actual=$(reg_value "$1" "$2")
  [ "$actual" = "$3" ] || fail "$1 \"$2\" is \"$actual\", not \"$3\""
}
shared_key='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
# expect_count WINDOWS-PATH COUNT: the file's shared-DLL use count.
expect_count() {
  count=$(reg_value "$shared_key" "$1")
  [ "$count" = "0x$2" ] || fail "the shared-DLL count of $1 is \"$count\", not $2"
}
# expect_files_from SET_DIR ENGINE_DIR: every file of the set's engine directory is installed,
# byte for byte (BDEADMIN.CPL into the system directory), with GDS32.DLL, SQL_LIC.DAT and
# INTERBAS.MSG from the other source directories.
expect_files_from() {
  for file in "$1"/bde/* "$1/system/GDS32.DLL" "$1/toolkit/SQL_LIC.DAT" "$1/interbase/INTERBAS.MSG"; do
    name=$(basename "$file")
    target="$2/$name"
    [ "$name" = BDEADMIN.CPL ] && target="$system/$name"
    cmp -s "$file" "$target" || fail "$target is not the installed $name of $(basename "$1")"
  done
}
# The record key and the temporary directory: no run may leave anything behind there.
snapshot_temp() {
  ls -A "$(temp_dir)" | sort >"$work/temp-$1"
}
expect_temp_as_before() {
  snapshot_temp after
  cmp -s "$work/temp-before" "$work/temp-after" ||
    fail "the temporary directory changed: $(diff "$work/temp-before" "$work/temp-after" | tr '\n' ' ')"
}
expect_admin_reports() {
  wine "$(winepath -w "$1/BDEADMIN.EXE")" </dev/null 2>&1 | tr -d '\r' >"$work/admin.txt" ||
    fail "BDEADMIN.EXE finds no configured engine: $(cat "$work/admin.txt")"
  shift
  for line in "$@"; do
    grep -F -x -q "$line" "$work/admin.txt" || fail "BDEADMIN.EXE does not report \"$line\": $(cat "$work/admin.txt")"
  done
}

# An engine 5.0 that another program installed into a directory of its own, with its own
# configuration (a changed value and a database alias of its user) and use counts of 1; one of its
# files is newer than the one in the distribution.
install_old_engine() {
  old_dir="$drive/Program Files/Old Engine/BDE"
  mkdir -p "$old_dir"
  cp -p "$old"/bde/* "$old_dir/"
  { sed 's/^MAXBUFSIZE = [0-9]*/MAXBUFSIZE = 4096/' "$old/toolkit/IDAPI32.CNF"
    printf '\r\n[Alias ACCOUNTS]\r\nTYPE = PARADOX\r\nPATH = C:\\Data\\Accounts\r\n'; } >"$old_dir/IDAPI32.CFG"
  printf 'A newer language driver table of the machine\r\n' >"$old_dir/usa.btl"
  touch -d '2010-06-01 12:00:00' "$old_dir/usa.btl"
  registry="$work/old-engine.reg"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Borland\\Database Engine]\r\n'
    printf '"DLLPATH"="C:\\\\Program Files\\\\Old Engine\\\\BDE"\r\n'
    printf '"CONFIGFILE01"="C:\\\\Program Files\\\\Old Engine\\\\BDE\\\\IDAPI32.CFG"\r\n'
    printf '"RESOURCE"="0009"\r\n"UseCount"=dword:00000001\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]\r\n'
    for file in "$old_dir"/*; do
      printf '"C:\\\\Program Files\\\\Old Engine\\\\BDE\\\\%s"=dword:00000001\r\n' "$(basename "$file")"
    done
  } >"$registry"
  wine regedit /S "$(winepath -w "$registry")" </dev/null >/dev/null 2>&1
}

# The checks of an installation over the older engine: it is upgraded in its own directory.
expect_upgraded_installation() {
  [ ! -e "$engine" ] || fail "the engine went into the standard directory beside the existing one"
  for file in "$new"/bde/* "$new/system/GDS32.DLL" "$new/toolkit/SQL_LIC.DAT"; do
    name=$(basename "$file")
    case "$name" in
      BDEADMIN.CPL) cmp -s "$file" "$system/$name" || fail "$name is not the new one" ;;
      usa.btl) grep -q 'newer language driver' "$old_dir/$name" || fail "the newer $name of the machine was replaced" ;;
      *) cmp -s "$file" "$old_dir/$name" || fail "$old_dir/$name was not replaced by the newer one" ;;
    esac
  done
  [ ! -e "$old_dir/IDAPI32.CNF" ] || fail "the shipped IDAPI32.CNF stayed after the merge"
  expect_value "$ENGINE_KEY" DLLPATH 'C:\PROGRAM FILES\OLD ENGINE\BDE'
  expect_value "$ENGINE_KEY" CONFIGFILE01 'C:\Program Files\Old Engine\BDE\IDAPI32.CFG'
  expect_value 'HKLM\Software\Borland\BLW32' BLAPIPATH 'C:\PROGRAM FILES\OLD ENGINE\BDE'
  for name in IDAPI32.DLL BDEADMIN.EXE usa.btl; do
    expect_count "C:\\Program Files\\Old Engine\\BDE\\$name" 2
  done
  expect_count 'C:\windows\system32\BDEADMIN.CPL' 1
  expect_value "$ENGINE_KEY" UseCount 0x2
  expect_no_value "$shared_key" 'C:\Program Files\Old Engine\BDE\IDAPI32.CNF' "IDAPI32.CNF was counted as a shared file"
  # The machine's values win the merge; what only the new engine has is added.
  expect_admin_reports "$old_dir" 'Configuration file: C:\Program Files\Old Engine\BDE\IDAPI32.CFG' \
    '  [System] MAXBUFSIZE = 4096' '  [Driver PARADOX] LEVEL = 4' '  [Alias ACCOUNTS] PATH = C:\Data\Accounts' \
    '  [Alias ACCOUNTS] TYPE = PARADOX' 'Aliases: ACCOUNTS' '  [Driver MSACCESS] DLL32 = IDDA3532.DLL' \
    '  [System] SHAREDMEMSIZE = 2048'
}

# The checks of a fresh installation: the engine in its standard directory.
expect_fresh_installation() {
  expect_files_from "$new" "$engine"
  [ -f "$engine/idapi32.cfg" ] || fail "no merged configuration idapi32.cfg"
  [ ! -e "$engine/IDAPI32.CNF" ] || fail "the shipped IDAPI32.CNF stayed after the merge"
  expect_value "$ENGINE_KEY" DLLPATH 'C:\PROGRAM FILES\BORLAND\COMMON FILES\BDE'
  expect_value "$ENGINE_KEY" CONFIGFILE01 'C:\Program Files\Borland\Common Files\BDE\idapi32.cfg'
  expect_value "$ENGINE_KEY" RESOURCE 0009
  expect_value "$ENGINE_KEY" SAVECONFIG WIN32
  expect_value 'HKLM\Software\Borland\BLW32' BLAPIPATH 'C:\PROGRAM FILES\BORLAND\COMMON FILES\BDE'
  # One query for all drivers, kept for the message: a failure shows what the registry held.
  links=$(reg_query "$ENGINE_KEY\\Settings\\Drivers" /s 2>&1) || fail "the SQL Link settings cannot be read: $links"
  links=$(printf '%s\n' "$links" | tr -d '\r')
  for driver in DB2 INFORMIX INTRBASE MSSQL ORACLE SYBASE; do
    printf '%s\n' "$links" | grep -q -i -F -e "\\Drivers\\$driver\\INIT" ||
      fail "no SQL Link settings of $driver; the drivers' keys: $(printf '%s\n' "$links" | grep -i '^HKEY' | tr '\n' ' ')"
  done
  expect_value "$ENGINE_KEY\\Settings\\Drivers\\DB2\\INIT" DRIVER 'IBM DB2 DRIVER'
  for name in BDEADMIN.HLP BDEADMIN.CNT SQLLNK32.HLP SQLLNK32.CNT; do
    help=$(reg_value 'HKLM\Software\Microsoft\Windows\Help' "$name")
    [ "$(echo "$help" | tr a-z A-Z)" = 'C:\PROGRAM FILES\BORLAND\COMMON FILES\BDE' ] ||
      fail "the help file $name is registered in \"$help\""
  done
  expect_admin_reports "$engine" 'Configuration file: C:\Program Files\Borland\Common Files\BDE\idapi32.cfg' \
    'Drivers: PARADOX, DBASE, ASCIIDRV, MSACCESS' '  [System] VERSION = 5.11'
}
# installation_manifest: what an installation left on the machine, for comparing two of them:
# the engine's files and BDEADMIN.CPL with their checksums, and the registry values of the
# engine, its shared-file counts and help files.
installation_manifest() {
  (cd "$engine" && md5sum -- *)
  (cd "$system" && md5sum BDEADMIN.CPL)
  # A read that fails must not leave the same nothing in both manifests.
  engine_values=$(reg_query 'HKLM\Software\Borland' /s 2>"$work/reg.err") ||
    fail "the engine's keys cannot be read: $(cat "$work/reg.err")"
  printf '%s\n' "$engine_values" | tr -d '\r'
  for key in "$shared_key" 'HKLM\Software\Microsoft\Windows\Help'; do
    values=$(reg_query "$key" 2>"$work/reg.err") || fail "$key cannot be read: $(cat "$work/reg.err")"
    printf '%s\n' "$values" | tr -d '\r' | grep -i -e 'borland' -e 'bdeadmin'
  done
}
# The robot-driven fresh installation leaves its manifest for the unattended one to compare, and
# the windows that the watch saw in it: that the same watch sees the pages of an interactive run
# is what makes its silence in an unattended one count.
fresh_manifest=$prepared/fresh-manifest.txt
fresh_windows=$prepared/fresh-windows.txt

# start_window_watch: the robot watches every window that any process of the prefix shows (the
# loading program's, the installer's, and any program's they start), until stop_window_watch. It
# has begun when this returns: a watch that started late would see nothing for that reason.
start_window_watch() {
  rm -f "$work/watching" "$work/stop-watch"
  wine "$ROBOT" --timeout 240 touch "$(winepath -w "$work/watching")" watch '*' "$(winepath -w "$work/stop-watch")" \
    </dev/null >"$work/windows.txt" 2>&1 &
  watch_pid=$!
  tries=0
  until [ -f "$work/watching" ]; do
    tries=$((tries + 1))
    kill -0 "$watch_pid" 2>/dev/null && [ $tries -lt 600 ] ||
      fail "the watch of the prefix's windows did not begin: $(cat "$work/windows.txt")"
    sleep 0.1
  done
}
# stop_window_watch: ends the watch; what it saw is in $work/windows.txt.
stop_window_watch() {
  : >"$work/stop-watch"
  wait "$watch_pid" || fail "the watch of the prefix's windows failed: $(cat "$work/windows.txt")"
}

expect_counts() {
  expect_count 'C:\Program Files\Borland\Common Files\BDE\IDAPI32.DLL' "$1"
  expect_count 'C:\Program Files\Borland\Common Files\BDE\usa.btl' "$1"
  expect_count 'C:\windows\system32\BDEADMIN.CPL' "$1"
  expect_value "$ENGINE_KEY" UseCount "0x$1"
  expect_no_value "$shared_key" 'C:\Program Files\Borland\Common Files\BDE\IDAPI32.CNF' \
    "IDAPI32.CNF was counted as a shared file"
}

# machine_state: what an installation and its uninstallation change: the files below Program Files,
# BDEADMIN.CPL in the system directory, the engine's registry, the engine's shared-file counts and
# help files, and the list of installed programs.
machine_state() {
  (cd "$drive" && find 'Program Files' | LC_ALL=C sort)
  [ ! -e "$system/BDEADMIN.CPL" ] || echo "$system/BDEADMIN.CPL"
  reg_listing 'HKLM\Software\Borland' >/dev/null || fail "the engine's keys cannot be read"
  reg_query 'HKLM\Software\Borland' /s 2>/dev/null | tr -d '\r'
  for key in "$shared_key" 'HKLM\Software\Microsoft\Windows\Help' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    'HKLM\Software\Tarvenic'; do
    reg_listing "$key" 2>"$work/reg.err" | grep -v '^$' || [ ! -s "$work/reg.err" ] ||
      fail "$key cannot be read: $(cat "$work/reg.err")"
  done
}

# uninstall_quietly: the uninstaller as Windows' list of programs names it for unattended use; its
# exit status in $status and what it wrote in $work/uninstall.out.
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Установка BDE v.5.11'
uninstall_quietly() {
  # wine reg prints the product's Cyrillic name as question marks: the program is found on disk,
  # and the entry's command checked for everything else.
  command=$(reg_value "$UNINSTALL_KEY" QuietUninstallString)
  case "$command" in
    '"C:\Program Files\Common Files\Tarvenic\Uninstall\'*'\Uninstall.exe" -u -q') ;;
    *) fail "the quiet uninstall string is \"$command\"" ;;
  esac
  program=$(find "$drive/Program Files/Common Files/Tarvenic/Uninstall" -name Uninstall.exe)
  [ "$(printf '%s\n' "$program" | wc -l)" = 1 ] || fail "not one uninstaller: $program"
  timeout 150 wine "$(winepath -w "$program")" -u -q </dev/null >"$work/uninstall.out" 2>&1 && status=0 || status=$?
  # The uninstaller's folder goes once it has ended.
  folder="$drive/Program Files/Common Files/Tarvenic"
  tries=0
  while [ -e "$folder" ]; do
    tries=$((tries + 1))
    [ $tries -lt 120 ] ||
      fail "the uninstaller's folder stays after it exited with $status ($(cat "$work/uninstall.out")): $(find "$folder")"
    sleep 0.5
  done
}

# expect_as_before WHAT: the machine as machine_state found it before the installation.
expect_as_before() {
  machine_state >"$work/machine-after"
  diff "$work/machine-before" "$work/machine-after" >"$work/machine.diff" ||
    fail "$1: the machine is not as before the installation: $(cat "$work/machine.diff")"
}

wine wineboot </dev/null >/dev/null 2>&1
snapshot_temp before
machine_state >"$work/machine-before"
case "$scenario" in
  fresh)
    rm -f "$fresh_manifest" "$fresh_windows"
    start_window_watch
    start_setup "$prepared/dist"
    install_with_robot
    wait_for_setup_status
    stop_window_watch
    finish_setup
    # The watch's positive control: it sees the pages of the interactive run.
    for caption in "$WELCOME" "$COMPLETE"; do
      grep -F -q "\"$caption\"" "$work/windows.txt" ||
        fail "the watch of the prefix's windows did not see the page $caption: $(cat "$work/windows.txt")"
    done
    expect_fresh_installation
    expect_counts 1
    installation_manifest >"$fresh_manifest"
    cp "$work/windows.txt" "$fresh_windows"
    ;;
  quiet)
    [ -f "$fresh_manifest" ] || fail "no manifest of the robot-driven fresh installation to compare with"
    [ -f "$fresh_windows" ] || fail "no windows that the watch saw in the robot-driven fresh installation"
    start_window_watch
    start_setup "$prepared/dist" -q
    wait_for_setup_status
    stop_window_watch
    finish_setup
    [ ! -s "$work/windows.txt" ] || fail "the unattended installation showed windows: $(cat "$work/windows.txt")"
    [ ! -s "$work/setup.out" ] || fail "the unattended installation wrote: $(cat "$work/setup.out")"
    expect_fresh_installation
    expect_counts 1
    installation_manifest >"$work/manifest.txt"
    diff "$fresh_manifest" "$work/manifest.txt" >"$work/manifest.diff" ||
      fail "the unattended installation differs from the robot-driven one: $(cat "$work/manifest.diff")"
    # Windows lists it by its name; its unattended uninstallation leaves the machine as it was.
    wine uninstaller --list </dev/null >"$work/programs.txt" 2>&1 || fail "Wine cannot list the programs"
    grep -F -q 'Borland Database Engine 5.11' "$work/programs.txt" ||
      fail "Windows does not list the engine: $(cat "$work/programs.txt")"
    uninstall_quietly
    [ "$status" = 0 ] || fail "the unattended uninstallation exited with $status: $(cat "$work/uninstall.out")"
    [ ! -s "$work/uninstall.out" ] || fail "the unattended uninstallation wrote: $(cat "$work/uninstall.out")"
    expect_as_before "installed and uninstalled"
    ;;
  second-run)
    start_setup "$prepared/dist"
    install_with_robot
    finish_setup
    stat -c '%n %i %Y' "$engine"/* "$system/BDEADMIN.CPL" | grep -v idapi32.cfg >"$work/first"
    SHOT_NAME=e2e-second-run-again
    start_setup "$prepared/dist"
    install_with_robot
    finish_setup
    stat -c '%n %i %Y' "$engine"/* "$system/BDEADMIN.CPL" | grep -v idapi32.cfg >"$work/second"
    cmp -s "$work/first" "$work/second" ||
      fail "the second run replaced files that were up to date: $(diff "$work/first" "$work/second" | tr '\n' ' ')"
    expect_fresh_installation
    expect_counts 2
    ;;
  upgrade)
    install_old_engine
    (cd "$old_dir" && ls) >"$work/old-engine-files"
    start_setup "$prepared/dist"
    install_with_robot
    finish_setup
    expect_upgraded_installation
    # The older product's engine outlives this product's uninstallation: its files as upgraded,
    # its configuration with its alias, its settings and its use count of 1. The files that only
    # this product counted on go.
    cp "$old_dir/IDAPI32.CFG" "$work/config-before"
    (cd "$old_dir" && xargs md5sum <"$work/old-engine-files") >"$work/engine-files"
    uninstall_quietly
    [ "$status" = 0 ] || fail "the uninstallation exited with $status: $(cat "$work/uninstall.out")"
    (cd "$old_dir" && md5sum -c --quiet "$work/engine-files") || fail "the uninstallation changed the engine's files"
    cmp -s "$work/config-before" "$old_dir/IDAPI32.CFG" || fail "the uninstallation changed the configuration"
    expect_value "$ENGINE_KEY" UseCount 0x1
    expect_value "$ENGINE_KEY" DLLPATH 'C:\PROGRAM FILES\OLD ENGINE\BDE'
    expect_value "$ENGINE_KEY" CONFIGFILE01 'C:\Program Files\Old Engine\BDE\IDAPI32.CFG'
    for name in IDAPI32.DLL BDEADMIN.EXE usa.btl; do
      expect_count "C:\\Program Files\\Old Engine\\BDE\\$name" 1
    done
    [ ! -e "$system/BDEADMIN.CPL" ] || fail "BDEADMIN.CPL, which only this product used, stays"
    expect_admin_reports "$old_dir" 'Aliases: ACCOUNTS'
    ;;
  in-use)
    install_old_engine
    # The holder ends when its input closes. The writing end is kept by a process of its own,
    # not by this shell: any Wine program started from here (and the desktop or services one of
    # them may start, which outlive it) would inherit it and keep the holder from ending.
    mkfifo "$work/hold"
    wine "$holder" 'C:\Program Files\Old Engine\BDE\IDAPI32.DLL' <"$work/hold" >"$work/holder.out" 2>&1 &
    holder_pid=$!
    sleep 100000 >"$work/hold" &
    keeper_pid=$!
    tries=0
    until grep -q held "$work/holder.out" 2>/dev/null; do
      tries=$((tries + 1))
      [ $tries -lt 600 ] || fail "the file holder did not open IDAPI32.DLL: $(cat "$work/holder.out")"
      sleep 0.1
    done
    start_setup "$prepared/dist"
    welcome_page
    press "$WELCOME" "Далее >"
    page "$REBOOT" "$REBOOT_YES" "$REBOOT_NO" "Готово"
    shot reboot
    wine "$ROBOT" --timeout 60 click "$REBOOT" "$REBOOT_NO" >"$work/press.txt" 2>&1 ||
      fail "could not choose No: $(cat "$work/press.txt")"
    shot reboot-no
    press "$REBOOT" "Готово"
    # The program ends without the completion page, the continuation registered. The holder
    # keeps the Wine session up meanwhile: a new session would be the restart.
    wine "$ROBOT" --timeout 120 gone "Установка BDE v.5.11" >"$work/press.txt" 2>&1 ||
      fail "the program did not end after the reboot page: $(cat "$work/press.txt")"
    tries=0
    until [ -f "$work/setup.status" ]; do
      tries=$((tries + 1))
      [ $tries -lt 600 ] || fail "setup.exe did not end"
      sleep 0.1
    done
    [ "$(cat "$work/setup.status")" = 0 ] || fail "setup.exe exited with $(cat "$work/setup.status")"
    run_once=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' TarvenicUnfinished)
    case "$run_once" in
      *" -r "*) ;;
      *) fail "no continuation in RunOnce: \"$run_once\"" ;;
    esac
    expect_key "$RECORD_KEY" "the record is gone before the restart"
    cmp -s "$old/bde/IDAPI32.DLL" "$old_dir/IDAPI32.DLL" || fail "the file in use was replaced before the restart"
    # The restart. Wine starts no program while wineboot -r runs the RunOnce entries, and
    # wineboot waits for the continuation, which waits on its completion page: so one robot,
    # started before the restart, finds the page, lists it, holds still (watching the
    # continuation's windows) until the picture is taken, then presses Готово.
    shot_taken="$work/restart-shot-taken"
    shot_taken_windows=$(winepath -w "$shot_taken" 2>/dev/null)
    wine "$ROBOT" --timeout 180 wait "$COMPLETE" list "$COMPLETE" \
      watch ProjectBDE.exe "$shot_taken_windows" click "$COMPLETE" "Готово" gone "$COMPLETE" \
      </dev/null >"$work/restart-robot.txt" 2>&1 &
    robot_pid=$!
    kill "$keeper_pid"
    keeper_pid=""
    wait "$holder_pid" || true
    holder_pid=""
    (timeout 240 wine wineboot -r </dev/null >/dev/null 2>&1 && echo 0 || echo $?) >"$work/restart.status" &
    tries=0
    until grep -F -q '"Готово"' "$work/restart-robot.txt" 2>/dev/null; do
      tries=$((tries + 1))
      kill -0 "$robot_pid" 2>/dev/null && [ $tries -lt 1800 ] ||
        fail "the continuation showed no completion page: $(cat "$work/restart-robot.txt")"
      sleep 0.1
    done
    SHOT_NAME=e2e-in-use-restart
    shot complete
    : >"$shot_taken"
    wait "$robot_pid" || fail "pressing Готово after the restart failed: $(cat "$work/restart-robot.txt")"
    grep -F -q "\"$COMPLETE_TEXT\"" "$work/restart-robot.txt" ||
      fail "the completion page after the restart shows: $(cat "$work/restart-robot.txt")"
    timeout 240 wineserver -w || fail "the continuation did not end"
    [ "$(cat "$work/restart.status")" = 0 ] || fail "wineboot -r exited with $(cat "$work/restart.status")"
    expect_no_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' TarvenicUnfinished \
      "the continuation is still registered after the restart"
    expect_upgraded_installation
    ;;
  damaged-config)
    # The merge cannot read the machine's configuration: the shipped one goes beside it as
    # IDAPINEW.CFG, which the engine is then told to use, and the damaged file stays untouched.
    install_old_engine
    printf 'PK\003\004\000 not a configuration\r\nno value here\r\n' >"$old_dir/IDAPI32.CFG"
    cp "$old_dir/IDAPI32.CFG" "$work/damaged.cfg"
    start_setup "$prepared/dist"
    install_with_robot
    finish_setup
    cmp -s "$work/damaged.cfg" "$old_dir/IDAPI32.CFG" || fail "the damaged IDAPI32.CFG was changed"
    [ -f "$old_dir/IDAPINEW.CFG" ] || fail "no IDAPINEW.CFG beside the damaged configuration: $(ls "$old_dir")"
    [ ! -e "$old_dir/IDAPI32.CNF" ] || fail "the shipped IDAPI32.CNF stayed under its own name"
    expect_value "$ENGINE_KEY" CONFIGFILE01 'C:\Program Files\Old Engine\BDE\IDAPINEW.CFG'
    expect_admin_reports "$old_dir" 'Configuration file: C:\Program Files\Old Engine\BDE\IDAPINEW.CFG' \
      '  [System] VERSION = 5.11'
    ;;
  disk-full)
    # The older engine's directory on a file system with room for it and little more.
    install_old_engine
    small_disk="$work/small-disk"
    mkdir -p "$small_disk"
    used=$(du -s -k "$old_dir" | cut -f1)
    if ! mount -t tmpfs -o size=$((used + 64))k tmpfs "$small_disk" 2>"$work/mount.err"; then
      small_disk=""
      echo "installation-test $scenario: SKIPPED: a small file system cannot be mounted here: $(cat "$work/mount.err")"
      exit 77
    fi
    cp -p "$old_dir"/* "$small_disk/"
    rm -rf "$old_dir"
    ln -s "$small_disk" "$old_dir"
    (cd "$old_dir" && md5sum ./*) >"$work/old-files"
    start_setup "$prepared/dist"
    page "$WELCOME" "Далее >"
    press "$WELCOME" "Далее >"
    # The bad-install page, then the box that says why, under the title of the installer
    # program (ProjectBDE.exe).
    page "$INCOMPLETE" "Готово"
    shot incomplete
    press "$INCOMPLETE" "Готово"
    box=ProjectBDE
    wine "$ROBOT" --timeout 120 wait "$box" list "$box" >"$work/box.txt" 2>&1 || fail "no box for the full disk: $(cat "$work/box.txt")"
    grep -F -q "Нехватка места на диске" "$work/box.txt" || fail "the box for the full disk said: $(cat "$work/box.txt")"
    shot disk-full
    # OK is pressed until the box is gone: a press on a busy machine can come before the box
    # takes it.
    tries=0
    while :; do
      wine "$ROBOT" --timeout 10 click "$box" OK >"$work/click.txt" 2>&1 || true
      wine "$ROBOT" --timeout 10 gone "$box" >/dev/null 2>&1 && break
      tries=$((tries + 1))
      [ $tries -lt 6 ] || fail "the box for the full disk did not take OK: $(cat "$work/click.txt")"
    done
    timeout 240 wineserver -w || fail "the installer did not end"
    (cd "$old_dir" && md5sum -c --quiet "$work/old-files") || fail "the older engine's files were changed"
    [ "$(ls "$old_dir" | wc -l)" = "$(wc -l <"$work/old-files")" ] || fail "a partial file was left: $(ls -l "$old_dir/")"
    # Unattended, the same run tells its caller: the failure's exit status and the disk-full text
    # on the standard error stream, and again nothing of the older engine lost.
    start_setup "$prepared/dist" -q
    wait_for_setup_status
    timeout 240 wineserver -w || fail "the unattended installer did not end"
    [ "$(cat "$work/setup.status")" = 67 ] ||
      fail "unattended, the full disk ended with $(cat "$work/setup.status"), not 1603 (67): $(cat "$work/setup.out")"
    grep -F -q "Нехватка места на диске" "$work/setup.out" ||
      fail "unattended, the full disk wrote: $(cat "$work/setup.out")"
    (cd "$old_dir" && md5sum -c --quiet "$work/old-files") || fail "the unattended run changed the older engine's files"
    [ "$(ls "$old_dir" | wc -l)" = "$(wc -l <"$work/old-files")" ] ||
      fail "the unattended run left a partial file: $(ls -l "$old_dir/")"
    # With room made, the same setup completes; its record is found and used.
    mount -o remount,size=16m "$small_disk" || fail "the small file system could not be made larger"
    SHOT_NAME=e2e-disk-full-room
    start_setup "$prepared/dist"
    install_with_robot
    finish_setup
    expect_value "$ENGINE_KEY" DLLPATH 'C:\PROGRAM FILES\OLD ENGINE\BDE'
    cmp -s "$new/bde/IDAPI32.DLL" "$old_dir/IDAPI32.DLL" || fail "IDAPI32.DLL was not replaced once there was room"
    # A bad end keeps its temporary files (the loading program's directory among them), so the
    # temporary directory is not compared with the one before.
    expect_no_key "$RECORD_KEY"
    echo "e2e $scenario: passed"
    exit 0
    ;;
  cancel)
    start_setup "$prepared/dist"
    cancel_with_robot
    finish_setup
    [ ! -e "$engine" ] || fail "the cancelled run installed files: $(ls "$engine")"
    [ ! -e "$system/BDEADMIN.CPL" ] || fail "the cancelled run installed BDEADMIN.CPL"
    # Wine's own registry holds a key of the engine's settings; the engine's values are not there.
    expect_key "$ENGINE_KEY" "Wine's own key of the engine's settings is not there"
    for name in DLLPATH CONFIGFILE01 RESOURCE; do
      expect_no_value "$ENGINE_KEY" "$name" "the cancelled run wrote the engine's \"$name\""
    done
    expect_no_value_like "$shared_key" borland "the cancelled run counted shared files"
    ;;
  *)
    fail "no scenario $scenario"
    ;;
esac
expect_no_key "$RECORD_KEY"
expect_temp_as_before
echo "e2e $scenario: passed"
