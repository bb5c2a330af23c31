#!/bin/sh
# A net distribution end to end: a project of the given distribute type is built with -b, the net
# archives and "filelist.lst" are put on the local HTTP or FTP server of the net tests, and the
# installer, started as the loading program starts it (-e and -s naming the self-extracting
# setup), fetches the files: they arrive byte for byte. While the server sends the archive slowly,
# the copy window shows its download: the archive's name, the transfer picture and the file bar
# part of the way. Then one archive is taken off the server: the next installation ends badly with
# the net error's text.
#   web-test.sh dtWeb|dtTraditionalNet ipHTTP|ipFTP FIXTURE SETUPARC LOADER UIROBOT
#   (CLEAN_WINEPREFIX: the run's fresh prefix; NET_SERVERS_DIR: the running servers)
set -eu
type=$1
protocol=$2
FIXTURE=$3
SETUPARC=$4
LOADER=$5
robot=$6
# Large enough that its download, at the slow server's pace, lasts a few seconds.
BIG_FILE_SIZE=1000000
. "$(dirname "$0")/distribution-support.sh"

case $protocol in
  ipHTTP) served="$NET_SERVERS_DIR/www" port=$(cat "$NET_SERVERS_DIR/http.port") ;;
  ipFTP) served="$NET_SERVERS_DIR/ftp" port=$(cat "$NET_SERVERS_DIR/ftp.port") ;;
  *) fail "unknown protocol $protocol" ;;
esac
directory="dist-$type-$protocol"
# In dtTraditionalNet only the files marked Net are fetched: b.bin and c.txt; a.txt travels
# inside setup.exe. dtWeb fetches every file.
net_file=""
[ "$type" = dtTraditionalNet ] && net_file="    Net = True
"
prepare_author "$(cat <<PROJECT
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Distribution'
  object Install1: TInstall
    AutoMaximizeWindow = False
    DistributeType = $type
    NetLocation = Server
    PresetupFiles.Strings = (
      'C:\author\project.txt')
  end
  object Server: TNetInstallLocation
    LoginInformation.Directory = '/$directory'
    LoginInformation.Hostname = '127.0.0.1:$port'
    LoginInformation.Protocol = $protocol
  end
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
$(copy_window)
$(install_file FileA a.txt 1 'C:\target')
$(install_file FileB b.bin 2 'C:\target' "$net_file")
$(install_file FileC c.txt 3 'C:\target' "$net_file")
end
PROJECT
)"
build_distribution

# The net archive directory: the host name and the directory, made safe as file names.
net=$(find "$build" -name filelist.lst -printf '%h\n')
[ -n "$net" ] || fail "the build wrote no filelist.lst: $(ls -R "$build")"
wine "$SETUPARC" filelist "$(winepath -w "$net/filelist.lst")" >"$work/filelist.out" 2>&1 ||
  fail "filelist.lst does not read: $(cat "$work/filelist.out")"
listed=$(cut -f1 "$work/filelist.out" | tr -d '\r' | tr '\n' ' ')
# The list names every file the build compressed, the local ones too.
[ "$listed" = "FileA FileB FileC " ] || fail "filelist.lst lists: $listed"
if [ "$type" = dtWeb ]; then
  [ ! -f "$build/files.1" ] || fail "a web build left a files.1"
else
  wine "$SETUPARC" list 'C:\build\setup.exe' | tr -d '\r' | grep -A1 '^# files.1' | grep -q 'a.txt' ||
    fail "the local file does not travel in setup.exe"
fi
rm -rf "${served:?}/$directory"
mkdir -p "$served/$directory"
cp "$net"/* "$served/$directory/"
# The server sends the files of this directory slowly, so that the download can be watched.
: >"$served/$directory/SLOW"

# install DIR: the installer from setup.1 unpacked into DIR, as the loading program starts it.
install() {
  unpack_setup "$1"
  timeout 150 wine "$1\\setup.1\\Setup.exe" -esetup.exe '-sC:\build' </dev/null >"$work/install.out" 2>&1 &
  pid=$!
}
# downloading LISTING: the copy window's controls (as the robot lists them) show the download of
# Group1.1 under way: the archive's name on the file line, the transfer picture shown beside the
# unpacking one, and the file bar (the first) moved; over HTTP, which announces the archive's
# size, part of the way. (Over FTP the size is what the server had ready when asked, so the bar
# may stand full from the first block on.)
full_bar_allowed=0
[ "$protocol" = ipFTP ] && full_bar_allowed=1
downloading() {
  awk -F '\t' -v full_allowed=$full_bar_allowed '
    $1 ~ /TTranslateLabel$/ && $2 == "visible" && $4 == "\"Group1.1\"" { named = 1 }
    $1 ~ /TImage$/ { pictures++; if ($2 == "visible") shown++ }
    $1 ~ /msctls_progress32$/ && bars++ == 0 { split($5, bar, " "); position = bar[2] + 0 }
    END { exit !(named && pictures == 2 && shown == 2 && position > 0 && (position < 100 || full_allowed)) }' "$1"
}
copying='Copying installation files'
install 'C:\load1'
# The copy window is looked at until it shows the download; the installer ending first fails.
: >"$work/copy.txt"
until downloading "$work/copy.txt"; do
  if ! kill -0 $pid 2>/dev/null; then
    [ -s "$work/copy.txt" ] || fail "no copy window came while the archives were fetched"
    fail "the copy window never showed the download of Group1.1; it last showed: $(cat "$work/copy.txt")"
  fi
  if wine "$robot" --timeout 5 list "$copying" >"$work/copy.raw" 2>&1; then
    tr -d '\r' <"$work/copy.raw" >"$work/copy.txt"
  fi
done
wait $pid && status=0 || status=$?
[ "$status" = 0 ] || fail "the installation exited with $status: $(cat "$work/install.out")"
same_files 'C:\target'
echo "$type over $protocol: built, fetched with the download in the copy window, installed byte for byte"

# Without the group's archive on the server, the installation ends badly with the net error,
# shown in a box that the robot reads and closes.
rm -rf "$drive_c/target"
wine reg delete 'HKLM\SOFTWARE\Tarvenic' /f >/dev/null 2>&1 || true
rm "$served/$directory/Group1.1"
install 'C:\load2'
listing=$(wine "$robot" --timeout 90 list Setup click Setup OK 2>&1) || fail "no box for the missing archive: $listing"
wait $pid && status=0 || status=$?
case $protocol in
  ipHTTP) missing_text='Could not find the file Group1.1 on the server' ;;
  ipFTP) missing_text='Cannot open file Group1.1 on server. Error message ERROR_INTERNET_EXTENDED_ERROR.' ;;
esac
printf '%s\n' "$listing" | grep -F -q "$missing_text" || fail "the box said: $listing"
[ "$status" = 67 ] || fail "the bad end exited with $status, not 1603 (67)"
[ ! -f "$drive_c/target/b.bin" ] || fail "a file of the missing archive was installed"
rm -rf "${served:?}/$directory"
echo "$type over $protocol: a missing archive ends the installation with the net error"
