#!/bin/sh
# How much the shipped, 32-bit setup.exe carries over the product, which bench/run.sh cannot
# measure by running it (only 64-bit programs run here). Computed from the 32-bit build the way the
# build lays setup.exe out: the loading program, then setup.1 as the build makes it (ProjectBDE.exe
# and IDAPINST.DLL at level 9, made here by setuparc), then the product archive, of which only the
# directory is over the product (a 5-byte preamble and 172 bytes an entry, one per install file of
# the shipped project), then the 56-byte trailer.
#   bench/shipped-size.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
echo "Building the 32-bit programs and setuparc ..."
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(nproc)" --target TarvenicLoadProgram ProjectBDE idapinst >/dev/null
cmake --preset host >/dev/null
cmake --build --preset host -j "$(nproc)" --target setuparc >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
loader=build/win32/src/loader/TarvenicLoadProgram.exe
cp build/win32/src/engine/ProjectBDE.exe build/win32/src/dbengine/idapinst/IDAPINST.DLL "$work/"
(cd "$work" && "$root/build/host/tools/setuparc/setuparc" add setup.1 ProjectBDE.exe IDAPINST.DLL --level max >/dev/null)
entries=$(grep -c '^ *object [A-Za-z0-9_]*: TInstallFile$' src/project/ProjectBDE.txt)
size() { stat -c %s "$1"; }
over=$(($(size "$loader") + $(size "$work/setup.1") + 5 + 172 * entries + 56))
mb() { awk -v b="$1" 'BEGIN { printf "%.3f", b / 1048576 }'; }
printf '%-28s %9s bytes  %s MB\n' "TarvenicLoadProgram.exe" "$(size "$loader")" "$(mb "$(size "$loader")")"
printf '%-28s %9s bytes  %s MB\n' "ProjectBDE.exe" "$(size "$work/ProjectBDE.exe")" "$(mb "$(size "$work/ProjectBDE.exe")")"
printf '%-28s %9s bytes  %s MB\n' "IDAPINST.DLL" "$(size "$work/IDAPINST.DLL")" "$(mb "$(size "$work/IDAPINST.DLL")")"
printf '%-28s %9s bytes  %s MB\n' "setup.1 (the two, level 9)" "$(size "$work/setup.1")" "$(mb "$(size "$work/setup.1")")"
printf '%-28s %9s bytes  %s MB\n' "directory of $entries entries" "$((5 + 172 * entries))" "$(mb $((5 + 172 * entries)))"
printf '%-28s %9s bytes  %s MB (goal: at most 1 MB)\n' "setup.exe over the product" "$over" "$(mb "$over")"
