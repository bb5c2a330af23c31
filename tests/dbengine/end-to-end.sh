#!/bin/bash
# The engine group end to end, each machine a copy of the run's fresh prefix: the author's machine
# gets the stand-in engine 5.11 (tools/standin-engine/prepare-author-machine.sh) and builds the
# distribution; a machine without an engine and one with the older engine 5.0 install it; on
# each, the installed administrator must report the configuration the install left.
#
#   end-to-end.sh <build tree> <dbengine_e2e.exe> <fresh prefix>
#
# KEEP_WORK=1 keeps the prefixes and the distribution in the temporary directory for a look.
set -euo pipefail
build=$1
program=$2
template=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
work=$(mktemp -d)
cleanup() {
  for prefix in "$work"/author "$work"/fresh "$work"/upgrade; do
    if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
if [ -z "${KEEP_WORK:-}" ]; then trap cleanup EXIT; fi
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A copy of the run's fresh prefix.
machine() {
  cp -a "$template" "$work/$1"
  WINEPREFIX=$work/$1 wine wineboot </dev/null >/dev/null 2>&1
}
run() {
  local prefix=$1
  shift
  WINEPREFIX=$work/$prefix wine "$@" </dev/null
}
admin_report() {
  run "$1" 'C:\Program Files\Borland\Common Files\BDE\BDEADMIN.EXE' | tr -d '\r'
}
expect() {
  local report=$1 text=$2
  grep -qF -- "$text" <<<"$report" || fail "the report lacks \"$text\":
$report"
}

dist="Z:$(echo "$work/dist" | tr / '\\')"
mkdir -p "$work/dist"

machine author
WINEPREFIX=$work/author "$source_dir/tools/standin-engine/prepare-author-machine.sh" "$build/standin-engine/5.11"
run author "$program" build "$dist"
WINEPREFIX=$work/author wineserver -k || true

# A machine without an engine: the shipped configuration becomes its configuration.
machine fresh
run fresh "$program" install "$dist"
report=$(admin_report fresh)
echo "$report"
expect "$report" 'Engine directory: C:\PROGRAM FILES\BORLAND\COMMON FILES\BDE'
expect "$report" 'Configuration file: C:\Program Files\Borland\Common Files\BDE\idapi32.cfg'
expect "$report" '[System] VERSION = 5.11'
expect "$report" '[System] LANGUAGE = 0009'
expect "$report" 'Drivers: PARADOX, DBASE, ASCIIDRV, MSACCESS'
expect "$report" 'SQL Link settings: DB2, INFORMIX, INTRBASE, MSSQL, ORACLE, SYBASE'

# A machine with the older engine: upgraded in place, its settings kept, the new ones added.
machine upgrade
WINEPREFIX=$work/upgrade "$source_dir/tools/standin-engine/prepare-author-machine.sh" "$build/standin-engine/5.0"
run upgrade "$program" install "$dist"
report=$(admin_report upgrade)
echo "$report"
expect "$report" 'Configuration file: C:\PROGRAM FILES\BORLAND\COMMON FILES\BDE\IDAPI32.CFG'
expect "$report" '[System] VERSION = 5.0'
expect "$report" '[Driver PARADOX] LEVEL = 4'
expect "$report" '[Driver PARADOX] FILL FACTOR = 95'
expect "$report" 'Drivers: PARADOX, DBASE, ASCIIDRV, MSACCESS'
expect "$report" 'SQL Links: ORACLE, MSSQL, INTRBASE'
echo "end to end: passed"
