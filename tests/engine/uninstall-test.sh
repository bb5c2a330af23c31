#!/bin/sh
# The uninstaller run for real under Wine, each case in a copy of the test prefix of its own:
# - install, then uninstall with Windows' own list of programs (the robot answers the
#   uninstaller's pages): the files, directories and registry are as on the fresh machine, but a
#   file the user put among the product's files and a product file the user changed stay;
# - the same unattended (-q), and a second run, which refuses: the product is gone;
# - a file in use at the uninstallation: exit status 3010, gone after Wine's restart;
# - two products sharing a counted library: the first uninstallation leaves it (its count back to
#   1), the second removes it and its count.
#   uninstall-test.sh FIXTURE UIROBOT SETUPARC HOLDER SERVER   (CLEAN_WINEPREFIX: the run's fresh prefix)
set -eu
fixture=$1
robot=$2
setuparc=$3
holder=$4
server=$5
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LC_ALL=C.UTF-8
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

uninstall_root='C:\Program Files\Common Files\Tarvenic\Uninstall'

# project PRODUCT OWNFILE: a project installing readme-like OWNFILE and the counted server.dll
# (registered, help-file readme) into C:\quiet\target\sub.
project() {
  cat <<PROJECT
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Quiet'
  object Install1: TInstall
    AutoMaximizeWindow = False
    UseLoadingProgram = False
    Information.CompanyName = 'Tarvenic Test'
    Information.DisplayName = 'Tarvenic $1'
    Information.ProductName = '$1'
    Information.Version = '2.5'
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
  object Own: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = 'readme.txt'
    IncludeFromDir = 'C:\quiet\dist'
    DestDirType = nil
    DestDir = 'C:\quiet\target\sub'
    DestName = '$2'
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
    DestDir = 'C:\quiet\target\sub'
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
    DestDir = 'C:\quiet\target\sub'
    DestName = 'data-$2'
    OverwriteMode = owAlways
    UniqueID = 3
  end
end
PROJECT
}

head -c 100000 /dev/urandom >"$work/data.bin"

# prepare CASE: a fresh copy of the test prefix with the archive and the setups of products A and
# B (in C:\quiet\a and C:\quiet\b), and the machine's state before anything is installed.
prepare() {
  export WINEPREFIX="$work/prefix-$1"
  cp -a "$CLEAN_WINEPREFIX" "$WINEPREFIX"
  wine wineboot </dev/null >/dev/null 2>&1
  root="$WINEPREFIX/drive_c/quiet"
  mkdir -p "$root/dist" "$root/target" "$root/a" "$root/b"
  printf 'read me\r\n' >"$root/dist/readme.txt"
  cp "$server" "$root/dist/server.dll"
  cp "$work/data.bin" "$root/dist/data.bin"
  wine "$setuparc" add 'C:\quiet\dist\files.1' --id 1 'C:\quiet\dist\readme.txt' >/dev/null
  wine "$setuparc" add --append 'C:\quiet\dist\files.1' --id 2 'C:\quiet\dist\server.dll' >/dev/null
  wine "$setuparc" add --append 'C:\quiet\dist\files.1' --id 3 'C:\quiet\dist\data.bin' >/dev/null
  for product in a b; do
    cp "$fixture" "$root/$product/Setup.exe"
  done
  project 'Uninstall Test A' a.txt >"$root/a/project.txt"
  project 'Uninstall Test B' b.txt >"$root/b/project.txt"
  snapshot >"$work/before-$1"
}

# snapshot: the machine as an installation changes it: the files of drive C outside Wine's own
# folders, and the registry keys the installations write.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path ./users -o -path ./ProgramData \) -prune -o -print |
    LC_ALL=C sort)
  for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' 'HKLM\Software\Microsoft\Windows\Help' \
    'HKLM\Software\Tarvenic' 'HKLM\Software\TarvenicTest'; do
    printf '%s\n' "$key"
    reg_listing "$key" 2>"$work/reg.err" | grep -v '^$' || [ ! -s "$work/reg.err" ] ||
      fail "$key cannot be read: $(cat "$work/reg.err")"
  done
}

# install PRODUCT [ARGUMENT...]: the unattended installation of product a or b.
install() {
  product=$1
  shift
  timeout 150 wine "C:\\quiet\\$product\\Setup.exe" -q '-sC:\quiet\dist' "$@" </dev/null >"$work/out" 2>"$work/err" 9>&- &&
    status=0 || status=$?
  [ "$status" = 0 ] || fail "the installation of $product exited with $status: $(cat "$work/err")"
}

# uninstall_quiet PRODUCT-NAME: the product's QuietUninstallString, as a management tool runs it;
# its exit status goes to $status.
uninstall_quiet() {
  command=$(reg_value "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" QuietUninstallString)
  [ "$command" = "\"$uninstall_root\\$1\\Uninstall.exe\" -u -q" ] || fail "the quiet uninstall string is $command"
  timeout 150 wine "$uninstall_root\\$1\\Uninstall.exe" -u -q </dev/null >"$work/out" 2>"$work/err" 9>&- &&
    status=0 || status=$?
}

# gone_folder PRODUCT-NAME: the uninstaller's folder goes after the uninstaller ended.
gone_folder() {
  folder="$WINEPREFIX/drive_c/Program Files/Common Files/Tarvenic"
  tries=0
  while [ -e "$folder" ]; do
    tries=$((tries + 1))
    [ $tries -lt 120 ] || fail "the uninstaller's folder stays: $(find "$folder")"
    sleep 0.5
  done
}

# Installed, listed by Windows, removed from Windows' list by a person; what the user made stays.
prepare listed
install a
wine uninstaller --list </dev/null >"$work/list" 2>&1 9>&- || fail "Wine's uninstaller cannot list: $(cat "$work/list")"
grep -F -q 'Tarvenic Uninstall Test A' "$work/list" || fail "Windows does not list the product: $(cat "$work/list")"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Uninstall Test A'
for pair in "DisplayVersion|2.5" "Publisher|Tarvenic Test" "InstallLocation|C:\\quiet\\target\\sub" \
  "UninstallString|\"$uninstall_root\\Uninstall Test A\\Uninstall.exe\" -u"; do
  [ "$(reg_value "$entry" "${pair%%|*}")" = "${pair#*|}" ] ||
    fail "${pair%%|*} is $(reg_value "$entry" "${pair%%|*}"), not ${pair#*|}"
done
log="$WINEPREFIX/drive_c/Program Files/Common Files/Tarvenic/Uninstall/Uninstall Test A/Install.log"
grep -q "$(printf '^file\tcreated\tproduct\tC:\\\\quiet\\\\target\\\\sub\\\\a.txt\t')" "$log" ||
  fail "the installation log does not say a.txt was created: $(cat "$log")"
printf 'my notes\r\n' >"$root/target/sub/notes.txt"
printf 'changed\r\n' >>"$root/target/sub/a.txt"
wine uninstaller --remove 'Uninstall Test A' </dev/null >"$work/remove" 2>&1 9>&- &
remove_pid=$!
timeout 120 wine "$robot" --timeout 90 click 'Uninstall Tarvenic Uninstall Test A' Remove </dev/null >"$work/robot" 2>&1 ||
  fail "the uninstaller did not ask: $(cat "$work/robot")"
wine "$robot" --timeout 90 wait 'Uninstall Tarvenic Uninstall Test A' list 'Uninstall Tarvenic Uninstall Test A' \
  </dev/null >"$work/page" 2>&1 9>&- || fail "no completion page: $(cat "$work/page")"
tries=0
until grep -F -q 'has been removed from this computer' "$work/page"; do
  tries=$((tries + 1))
  [ $tries -lt 60 ] || fail "the completion page does not say the product was removed: $(cat "$work/page")"
  sleep 0.5
  wine "$robot" --timeout 10 list 'Uninstall Tarvenic Uninstall Test A' </dev/null >"$work/page" 2>&1 9>&- || true
done
grep -F -q 'a.txt' "$work/page" || fail "the completion page does not name the changed a.txt: $(cat "$work/page")"
wine "$robot" --timeout 30 click 'Uninstall Tarvenic Uninstall Test A' Finish </dev/null >"$work/robot" 2>&1 ||
  fail "no Finish on the completion page: $(cat "$work/robot")"
timeout 60 sh -c "while kill -0 $remove_pid 2>/dev/null; do sleep 0.2; done" || fail "Wine's uninstaller did not end"
gone_folder
[ "$(cat "$root/target/sub/notes.txt")" = "$(printf 'my notes\r\n')" ] || fail "the user's notes.txt was lost"
grep -q changed "$root/target/sub/a.txt" || fail "the changed a.txt was lost"
# The directory the installation made stays with what the user keeps in it, listed for a later
# uninstallation to remove once it is empty.
reg_query 'HKLM\Software\Tarvenic\Uninstall\Directories' /v 'C:\quiet\target\sub' >/dev/null 2>&1 ||
  fail "the directory left is not listed"
snapshot | grep -v -e '^\./quiet/target/sub$' -e '^\./quiet/target/sub/notes\.txt$' -e '^\./quiet/target/sub/a\.txt$' \
  -e '^HKEY_LOCAL_MACHINE\\Software\\Tarvenic\\Uninstall$' -e '^HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Help$' \
  -e '^ *A\.TXT *REG_SZ *C:\\quiet\\target\\sub$' >"$work/after-listed"
# The changed help file keeps its help entry.
[ "$(reg_value 'HKLM\Software\Microsoft\Windows\Help' A.TXT)" = 'C:\quiet\target\sub' ] ||
  fail "the help entry of the changed a.txt went"
diff "$work/before-listed" "$work/after-listed" >"$work/diff" || fail "the machine is not as before: $(cat "$work/diff")"
echo "uninstall: listed by Windows and removed from its list; the user's notes.txt and the changed a.txt (with its help entry) stay, the rest is as before"

# Unattended, and a second run that finds nothing to remove; the log's copy that -log asked for.
prepare quiet
install a -log 'C:\quiet\copy.log'
cmp -s "$root/copy.log" "$WINEPREFIX/drive_c/Program Files/Common Files/Tarvenic/Uninstall/Uninstall Test A/Install.log" ||
  fail "the log's copy differs from the log: $(cat "$root/copy.log")"
rm "$root/copy.log"
uninstall_quiet 'Uninstall Test A'
[ "$status" = 0 ] || fail "the unattended uninstallation exited with $status: $(cat "$work/err")"
gone_folder
snapshot >"$work/after-quiet"
diff "$work/before-quiet" "$work/after-quiet" >"$work/diff" || fail "the machine is not as before: $(cat "$work/diff")"
timeout 150 wine 'C:\quiet\a\Setup.exe' -u -q </dev/null >"$work/out" 2>"$work/err" 9>&- && status=0 || status=$?
[ "$status" = 67 ] || fail "a second uninstallation exited with $status, not 1603 (67)"
grep -F -q 'is not installed on this computer' "$work/err" || fail "a second uninstallation said: $(cat "$work/err")"
echo "uninstall: unattended, the machine as before; a second run refuses: $(tr -d '\r\n' <"$work/err")"

# A damaged line of the log: what it names stays, the rest goes, and the run says which line.
prepare damaged
install a
log="$WINEPREFIX/drive_c/Program Files/Common Files/Tarvenic/Uninstall/Uninstall Test A/Install.log"
sed -i 's/^\(file\tcreated\tproduct\tC:\\quiet\\target\\sub\\data-a\.txt\)/\1%zz/' "$log"
grep -q 'data-a\.txt%zz' "$log" || fail "the line of data-a.txt could not be damaged: $(cat "$log")"
uninstall_quiet 'Uninstall Test A'
[ "$status" = 67 ] || fail "the uninstallation with a damaged log exited with $status, not 1603 (67)"
grep -F -q 'is damaged' "$work/err" && grep -F -q 'data-a.txt%zz' "$work/err" ||
  fail "the uninstallation with a damaged log said: $(cat "$work/err")"
[ -f "$root/target/sub/data-a.txt" ] || fail "the file of the damaged line went"
[ ! -e "$root/target/sub/a.txt" ] || fail "a.txt, which a sound line names, stays"
echo "uninstall: a damaged line leaves what it names and says so: $(tr -d '\r\n' <"$work/err" | cut -c1-160)"

# A file in use: 3010, and gone after the restart.
prepare inuse
install a
mkfifo "$work/hold"
wine "$holder" 'C:\quiet\target\sub\data-a.txt' <"$work/hold" >"$work/held" 2>/dev/null &
holder_pid=$!
exec 9>"$work/hold"
tries=0
until grep -q held "$work/held" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 300 ] || fail "the holder did not open the file"
  sleep 0.1
done
uninstall_quiet 'Uninstall Test A'
[ "$status" = 194 ] || fail "the uninstallation with a file in use exited with $status, not 3010: $(cat "$work/err")"
exec 9>&-
timeout 60 sh -c "while kill -0 $holder_pid 2>/dev/null; do sleep 0.2; done" || fail "the holder did not end"
[ -e "$root/target/sub/data-a.txt" ] || fail "the file in use went before the restart"
timeout 120 wine wineboot -r </dev/null >/dev/null 2>&1 || fail "the restart did not end"
[ ! -e "$root/target/sub/data-a.txt" ] || fail "the file in use is still there after the restart"
echo "uninstall: a file in use gives 3010 and goes at the restart"

# Two products share server.dll: its count goes 2, 1, gone.
prepare shared
install a
install b
shared='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
[ "$(reg_value "$shared" 'C:\quiet\target\sub\server.dll')" = 0x2 ] ||
  fail "the count of server.dll after two installations is $(reg_value "$shared" 'C:\quiet\target\sub\server.dll')"
uninstall_quiet 'Uninstall Test A'
[ "$status" = 0 ] || fail "the uninstallation of A exited with $status: $(cat "$work/err")"
[ "$(reg_value "$shared" 'C:\quiet\target\sub\server.dll')" = 0x1 ] ||
  fail "the count of server.dll after A went is $(reg_value "$shared" 'C:\quiet\target\sub\server.dll')"
for name in server.dll b.txt data-b.txt; do
  [ -f "$root/target/sub/$name" ] || fail "B's $name went with A"
done
[ ! -e "$root/target/sub/a.txt" ] || fail "A's a.txt stays"
uninstall_quiet 'Uninstall Test B'
[ "$status" = 0 ] || fail "the uninstallation of B exited with $status: $(cat "$work/err")"
gone_folder
snapshot >"$work/after-shared"
diff "$work/before-shared" "$work/after-shared" >"$work/diff" || fail "the machine is not as before: $(cat "$work/diff")"
echo "uninstall: a library two products share stays with the second and goes with it, its count with it"
