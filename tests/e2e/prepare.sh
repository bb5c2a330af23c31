#!/bin/sh
# Prepares the machines of an end-to-end installation of the shipped setup: the author's machine,
# the distribution built there, and a fresh user's machine to install it on. Shared by
# scripts/run.sh and the end-to-end tests, which copy the user prefix for each scenario.
#
#   tests/e2e/prepare.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR  a 64-bit build tree in which ProjectBDE, TarvenicLoadProgram and standin_engine are
#            built (build/win64).
# OUT_DIR    made or emptied; receives
#   author/      the author's Wine prefix: the stand-in engine 5.11 at the project's source
#                directories (tools/standin-engine/prepare-author-machine.sh), the toolkit
#                directory with the loading program, ProjectBDE.exe with BUILD.INF beside it in
#                C:\Projects\BDE; its wineserver is stopped
#   dist/        the distribution that `ProjectBDE.exe -b` built (setup.exe, setup.1, files.1, ...)
#   user/        a fresh user's Wine prefix without any engine, drawing through X11 into a
#                1024 x 768 virtual desktop (for a person's display or Xvfb); its wineserver is
#                stopped
#   build.log    what the build printed
# Environment: BASE_PREFIX, a quiet prefix made by cmake/wine-prefix.sh create, copied instead of
# making a new one (OUT_DIR/base) when given. Prints one line per stage; exits non-zero with the
# reason on the standard error stream when a stage fails.
set -eu
if [ $# -ne 2 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
fail() {
  printf 'prepare: %s\n' "$*" >&2
  exit 1
}
stop_prefix() {
  [ -d "$1" ] && WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  [ -d "$1" ] && WINEPREFIX=$1 wineserver -w 2>/dev/null || true
}

program=$build/src/engine/ProjectBDE.exe
loader=$build/src/loader/TarvenicLoadProgram.exe
standin=$build/standin-engine/5.11
for needed in "$program" "$loader" "$standin/toolkit/IDAPINST.DLL"; do
  [ -f "$needed" ] || fail "$needed is missing: build ProjectBDE, TarvenicLoadProgram and standin_engine first"
done

for old in author user dist; do
  stop_prefix "$out/$old"
  rm -rf "${out:?}/$old"
done
base=${BASE_PREFIX:-$out/base}
if [ ! -f "$base/system.reg" ]; then
  echo "prepare: creating a new Wine prefix ($base)"
  "$source_dir/cmake/wine-prefix.sh" create "$base"
fi

echo "prepare: the author's machine: stand-in engine 5.11, toolkit directory, ProjectBDE.exe and BUILD.INF"
export WINEPREFIX="$out/author"
cp -a "$base" "$WINEPREFIX"
wine wineboot </dev/null >/dev/null 2>&1
"$source_dir/tools/standin-engine/prepare-author-machine.sh" "$standin" </dev/null ||
  fail "the author's machine could not be prepared"
drive=$WINEPREFIX/drive_c
cp "$loader" "$drive/Program Files/Tarvenic32/Version35/TarvenicLoadProgram.exe"
mkdir -p "$drive/Projects/BDE"
cp "$program" "$drive/Projects/BDE/ProjectBDE.exe"
printf 'C:\\Projects\\BDE\\Distribution\r\n' >"$drive/Projects/BDE/BUILD.INF"

echo "prepare: building the distribution: ProjectBDE.exe -b"
timeout 300 wine 'C:\Projects\BDE\ProjectBDE.exe' -b </dev/null >"$out/build.log" 2>&1 ||
  fail "the build failed: $(cat "$out/build.log")"
timeout 60 wineserver -w || true
[ -s "$drive/Projects/BDE/Distribution/setup.exe" ] ||
  fail "the build wrote no setup.exe: $(ls "$drive/Projects/BDE/Distribution" 2>&1)"
cp -a "$drive/Projects/BDE/Distribution" "$out/dist"
stop_prefix "$WINEPREFIX"

echo "prepare: a fresh user's machine"
"$source_dir/cmake/wine-prefix.sh" create-x11 "$out/user" "$base"
stop_prefix "$out/user"
echo "prepare: distribution in $out/dist: $(cd "$out/dist" && ls | tr '\n' ' ')"
