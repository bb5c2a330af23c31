#!/bin/sh
# Builds the Windows program and runs it under Wine, in the prefix of the build tree.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)"
exec cmake/wine-run.sh build/win64/src/engine/ProjectBDE.exe "$@"
