#!/bin/sh
# Builds everything and runs every test: the Windows build under Wine, the portable layers
# natively under the sanitizers; the shipped 32-bit build is compiled, and the checks of its
# programs that need no Wine (imports, manifest) run on it. Then each fuzz target
# runs for FUZZ_SECONDS (default 60) on its seed corpus; FUZZ_SECONDS=0 leaves fuzzing out.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# The compiler cache sees paths relative to the clone, so every clone of the same sources shares it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1

for preset in host win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
log=build/test-summary.log
: >"$log"
ctest --preset host -j "$jobs" 2>&1 | tee -a "$log" || true
ctest --preset win64 2>&1 | tee -a "$log" || true
ctest --preset win32 2>&1 | tee -a "$log" || true
if [ "${FUZZ_SECONDS:-60}" -gt 0 ]; then
  scripts/fuzz.sh "${FUZZ_SECONDS:-60}" || status=1
fi

# One closing line over the three test runs ("N tests failed out of M" per run, which counts a skipped
# test among the passed ones; each skipped test has a line "... Test #N: NAME ...***Skipped").
skipped_tests=$(sed -n 's/^ *[0-9][0-9]*\/[0-9][0-9]* Test  *#[0-9][0-9]*: \([^ ]*\) .*\*\*\*Skipped.*/\1/p' "$log")
skipped=$(printf '%s' "$skipped_tests" | grep -c . || true)
summary=$(sed -n 's/.* \([0-9][0-9]*\) tests failed out of \([0-9][0-9]*\).*/\1 \2/p' "$log" |
  awk -v skipped="$skipped" '{ failed += $1; total += $2; runs++ }
    END { printf "%d %d %d %d", total - failed - skipped, failed, skipped, runs }')
set -- $summary
[ "$4" -eq 3 ] && [ "$2" -eq 0 ] || status=1
# A test skips itself only where it cannot mount the small file system it needs, which root can:
# a skip in a run as root (as in CI) is a scenario that did not run where it should have.
if [ "$3" -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  echo "skipped although this run, as root, can run them: $(printf '%s\n' "$skipped_tests" | tr '\n' ' ')"
  status=1
fi
echo "$1 passed, $2 failed, $3 skipped"
exit $status
