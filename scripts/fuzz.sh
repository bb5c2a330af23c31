#!/bin/sh
# Builds the libFuzzer targets (the fuzz preset: clang with AddressSanitizer and UBSan) and runs
# each for a bounded time on its seed corpus. A finding stops the run with a non-zero exit and
# leaves the input that caused it in BUILD/findings/TARGET/.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]    (default 60; FUZZ_BUILD_DIR overrides build/fuzz)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
targets="ArchiveFuzz PeVersionFuzz ProjectTextFuzz StringTableFuzz EngineConfigFuzz DistributionFuzz InstallRecordFuzz
  LoaderFuzz"

scripts/install-deps.sh
cmake --preset fuzz -B "$build" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$(nproc)" --target $targets ArchiveFuzzSeeds

# Seeds: archives and volume sets made by the archive component, the PE images of the archive
# tests, the shipped project text, a small string table, tiny self-extracting setups and a file
# list, registry values of an installation record, and a self-extracting setup around a small
# archive. The fuzzers add what they find to the same directories.
corpus=$build/corpus
mkdir -p "$corpus/ArchiveFuzz" "$corpus/PeVersionFuzz" "$corpus/ProjectTextFuzz" "$corpus/StringTableFuzz" \
  "$corpus/EngineConfigFuzz" "$corpus/DistributionFuzz" "$corpus/InstallRecordFuzz" "$corpus/LoaderFuzz"
"$build/tests/fuzz/ArchiveFuzzSeeds" "$corpus/ArchiveFuzz" "$corpus/LoaderFuzz"
cp "$build"/tests/archive/version_fixtures/*.dll "$build"/tests/archive/version_fixtures/*.exe \
  "$corpus/PeVersionFuzz/"
cp src/project/*.txt "$corpus/ProjectTextFuzz/"
cp tests/fuzz/seeds/StringTable.txt "$corpus/StringTableFuzz/"
cp tests/fuzz/seeds/EngineConfig.cnf "$corpus/EngineConfigFuzz/"
# Near the size limit, many short sections and many short keys: reading them must stay cheap.
awk 'BEGIN { printf "[System]\r\n"; for (i = 0; i < 75000; i++) printf "k%06d = \r\n", i }' \
  >"$corpus/EngineConfigFuzz/many-keys.cnf"
awk 'BEGIN { for (i = 0; i < 50000; i++) printf "[Alias a%06d]\r\n", i }' >"$corpus/EngineConfigFuzz/many-sections.cnf"
cp tests/fuzz/seeds/Distribution/* "$corpus/DistributionFuzz/"
cp tests/fuzz/seeds/InstallRecord/* "$corpus/InstallRecordFuzz/"

status=0
for target in $targets; do
  mkdir -p "$build/findings/$target"
  log=$build/findings/$target.log
  # A single allocation of more than 512 MB from inputs of a few KB is a length field trusted.
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$build/findings/$target/" "$corpus/$target" >"$log" 2>&1; then
    echo "$target: $(grep '^Done' "$log")"
  else
    echo "$target: FINDING (see $log and $build/findings/$target/)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status
