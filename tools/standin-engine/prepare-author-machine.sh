#!/bin/bash
# Makes a Wine prefix the machine a setup project with the database engine group is edited and
# built on: a stand-in engine set (made by the build in build/<preset>/standin-engine/<set>)
# installed where the shipped project takes its files from, with the registry values the group
# reads there.
#
#   WINEPREFIX=<prefix> tools/standin-engine/prepare-author-machine.sh <standin-set-directory>
#
# Files: the engine directory C:\Program Files\Borland\Common Files\BDE (with the configuration
# IDAPI32.CFG the installed engine uses), the toolkit directory C:\Program Files\Tarvenic32\Version35
# (IDAPI32.CNF, SQL_LIC.DAT, IDAPINST.DLL and the marker the toolkit is found by), GDS32.DLL in the
# system directories, INTERBAS.MSG in C:\Program Files\Borland\IntrBase.
# Registry (in both views, so that the 64-bit test build and the 32-bit shipped build see it):
# "DLLPATH", "RESOURCE" and "CONFIGFILE01" of the engine, "BLAPIPATH" of the language drivers,
# the InterBase root, the SQL Link settings of the shipped project, and the development
# environment's library search path with the toolkit directory.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1/bde" ] || [ ! -d "$1/toolkit" ]; then
  echo "usage: WINEPREFIX=<prefix> $0 <standin-set-directory>" >&2
  exit 2
fi
: "${WINEPREFIX:?WINEPREFIX must name the prefix to prepare}"
set_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
drive_c=$WINEPREFIX/drive_c

engine="$drive_c/Program Files/Borland/Common Files/BDE"
toolkit="$drive_c/Program Files/Tarvenic32/Version35"
interbase="$drive_c/Program Files/Borland/IntrBase"
mkdir -p "$engine" "$toolkit" "$interbase"
cp -p "$set_dir"/bde/* "$engine/"
cp -p "$set_dir/toolkit/IDAPI32.CNF" "$engine/IDAPI32.CFG"
cp -p "$set_dir"/toolkit/* "$toolkit/"
cp -p "$set_dir"/interbase/* "$interbase/"
for system in system32 syswow64; do
  if [ -d "$drive_c/windows/$system" ]; then cp -p "$set_dir/system/GDS32.DLL" "$drive_c/windows/$system/"; fi
done

registry=$(mktemp --suffix=.reg)
trap 'rm -f "$registry"' EXIT
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  for view in 'Software' 'Software\Wow6432Node'; do
    printf '[HKEY_LOCAL_MACHINE\\%s\\Borland\\Database Engine]\r\n' "$view"
    printf '"DLLPATH"="C:\\\\PROGRAM FILES\\\\BORLAND\\\\COMMON FILES\\\\BDE"\r\n'
    printf '"RESOURCE"="0009"\r\n'
    printf '"CONFIGFILE01"="C:\\\\PROGRAM FILES\\\\BORLAND\\\\COMMON FILES\\\\BDE\\\\IDAPI32.CFG"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\%s\\Borland\\BLW32]\r\n' "$view"
    printf '"BLAPIPATH"="C:\\\\PROGRAM FILES\\\\BORLAND\\\\COMMON FILES\\\\BDE"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\%s\\Borland\\InterBase\\CurrentVersion]\r\n' "$view"
    printf '"RootDirectory"="C:\\\\Program Files\\\\Borland\\\\IntrBase\\\\"\r\n\r\n'
  done
  printf '[HKEY_CURRENT_USER\\Software\\Tarvenic\\Library]\r\n'
  printf '"SearchPath"="C:\\\\Program Files\\\\Tools\\\\Lib;C:\\\\Program Files\\\\Tarvenic32\\\\Version35"\r\n\r\n'
  tail -n +2 "$here/data/sql-links.reg"
} > "$registry"
wine regedit /S "$(winepath -w "$registry")"
