#!/bin/sh
# Builds everything and runs every test: the Windows build under Wine, the portable layers
# natively under the sanitizers; the shipped 32-bit build is compiled too.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

for preset in host win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
ctest --preset host -j "$jobs" || status=1
ctest --preset win64 || status=1
exit $status
