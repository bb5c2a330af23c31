#!/bin/bash
# The setup program against raw zlib under the same Wine, side by side in one run on the same
# bytes, for two projects: the shipped one with the stand-in engine files, and a generated one of
# 5,000 small and 20 large files. For each it measures, as whole programs under Wine:
#   build    ProjectBDE.exe -b (the generated project through the engine's setup fixture, which
#            takes its project from project.txt)  against  raw_zlib deflate of the same members,
#            level 9, one thread
#   install  setup.exe -q into a fresh prefix  against  raw_zlib inflate of the same streams into
#            files; an empty program start shows Wine's fixed cost on its own
#   digest   raw_zlib sha256 of the same streams: what the installer's check of the archives
#            against the setup's manifest costs at most, beside the inflate it guards
#   memory   the peak working set of each, against the largest member
#   size     setup.exe against the sum of the raw level 9 streams of its members
# The members are the files the build put into its archives (read back with setuparc), so both
# sides work on exactly the same bytes.
#
# NSIS, the peer product, is the third column: makensis builds a setup.exe of the same product
# members (zlib, one stream per file, like our archives) that puts each where our installation
# put it (bench/nsis-script.py), and it is installed silently (/S /D=C:\) into a fresh prefix.
# makensis is installed here when missing; a run that cannot build or install the NSIS side says
# why and still prints ours.
#
#   bench/run.sh [RUNS]      (RUNS: repetitions of each timing, the best is kept; default 3)
#
# BENCH_SMALL_FILES (default 5000) sets the number of small files of the generated project.
#
# It builds what it needs in build/win64 and works in a temporary directory of its own.
set -euo pipefail
runs=${1:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win64
# A compiler cache speeds the build up where one is installed; it is not needed.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
fi
"$root/scripts/install-deps.sh"
build_log=$(mktemp)
if ! (cd "$root" && cmake --preset win64 && cmake --build --preset win64 -j "$(nproc)" --target ProjectBDE \
  TarvenicLoadProgram standin_engine engine_setup_fixture setuparc raw_zlib) >"$build_log" 2>&1; then
  tail -n 40 "$build_log" >&2
  printf 'bench: the build failed (above)\n' >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
work=$(mktemp -d)
prefixes=()
cleanup() {
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  printf 'bench: %s\n' "$*" >&2
  exit 1
}

# makensis, for the NSIS column. Only the benchmark uses it, so it is not among the packages of
# the build and the tests. nsis_why says why there is no NSIS side.
nsis_why=
if ! command -v makensis >/dev/null 2>&1; then
  printf 'bench: installing nsis\n' >&2
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nsis; } >"$work/apt" 2>&1 ||
    ! command -v makensis >/dev/null 2>&1; then
    nsis_why="nsis could not be installed: $(tail -n 1 "$work/apt")"
  fi
fi

# calc EXPRESSION [DECIMALS]: the value of an arithmetic expression with fractions (awk's).
calc() {
  awk "BEGIN { printf \"%.${2:-6}f\", ($1) }"
}
# sum: the sum of the numbers on standard input, one a line.
sum() {
  awk '{ s += $1 } END { printf "%d", s }'
}

# new_prefix DIR: a copy of the clean prefix with a wineserver that stays until the end, so that
# no measurement pays for starting one.
"$root/cmake/wine-prefix.sh" create "$work/clean"
new_prefix() {
  cp -a "$work/clean" "$1"
  prefixes+=("$1")
  (WINEPREFIX=$1 wineserver -p </dev/null >/dev/null 2>&1 &)
  WINEPREFIX=$1 wine wineboot </dev/null >/dev/null 2>&1
}

# prefix_pids PREFIX PATTERN: the processes whose command line matches PATTERN and that run in
# the Wine prefix PREFIX; programs of the same names in other prefixes (other tests or builds on
# the machine) are not this run's.
prefix_pids() {
  local pid
  for pid in $(pgrep -f -i -- "$2" || true); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -q -x -F "WINEPREFIX=$1" && echo "$pid"
  done
  return 0
}

# measure PATTERN COMMAND...: runs COMMAND, waits for every program of the prefix to end, and sets
# seconds and peak_kb: the wall time and the highest peak resident set of the processes whose
# command line matches PATTERN, sampled while they run. The prefix is the one COMMAND names with
# env WINEPREFIX=..., else WINEPREFIX.
measure() {
  local pattern=$1 sampler peaks=$work/peaks start end prefix=$WINEPREFIX argument
  shift
  for argument in "$@"; do
    case $argument in WINEPREFIX=*) prefix=${argument#WINEPREFIX=} ;; esac
  done
  : >"$peaks"
  (
    while :; do
      for pid in $(prefix_pids "$prefix" "$pattern"); do
        grep -s '^VmHWM' "/proc/$pid/status" | awk '{print $2}' >>"$peaks" || true
      done
      sleep 0.1
    done
  ) &
  sampler=$!
  start=$(date +%s.%N)
  "$@" </dev/null >"$work/out" 2>&1 || fail "$* failed: $(cat "$work/out")"
  # A loading program ends before its installer; the installation ends when the prefix is idle.
  while [ -n "$(prefix_pids "$prefix" "$pattern")" ]; do sleep 0.02; done
  end=$(date +%s.%N)
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  seconds=$(calc "$end - $start" 3)
  peak_kb=$(sort -n "$peaks" | tail -1)
  peak_kb=${peak_kb:-0}
}

# best PATTERN SETUP COMMAND...: the fastest of $runs runs, SETUP (a function) run before each.
best() {
  local pattern=$1 setup=$2 best_seconds= best_peak=0
  shift 2
  for _ in $(seq "$runs"); do
    "$setup"
    measure "$pattern" "$@"
    if [ -z "$best_seconds" ] || [ "$(calc "$seconds < $best_seconds" 0)" = 1 ]; then
      best_seconds=$seconds
    fi
    [ "$peak_kb" -gt "$best_peak" ] && best_peak=$peak_kb
  done
  seconds=$best_seconds
  peak_kb=$best_peak
}

# The author's machine: the stand-in engine where the shipped project takes it from, the loading
# program in the toolkit directory, the programs with BUILD.INF beside them.
author=$work/author
new_prefix "$author"
export WINEPREFIX=$author
"$root/tools/standin-engine/prepare-author-machine.sh" "$build/standin-engine/5.11" >/dev/null
drive=$author/drive_c
cp "$build/src/loader/TarvenicLoadProgram.exe" "$drive/Program Files/Tarvenic32/Version35/"
cp "$build/bench/raw_zlib.exe" "$build/tools/setuparc/setuparc.exe" "$drive/"
mkdir -p "$drive/shipped" "$drive/generated/source"
cp "$build/src/engine/ProjectBDE.exe" "$drive/shipped/ProjectBDE.exe"
printf 'C:\\shipped\\build\r\n' >"$drive/shipped/BUILD.INF"
cp "$build/tests/engine/engine_setup_fixture.exe" "$drive/generated/Setup.exe"
printf 'C:\\generated\\build\r\n' >"$drive/generated/BUILD.INF"

# The generated project: 5,000 small files (1 to 8 KB) and 20 large ones (4 MB each), text and
# structured binary data that compresses about 3:1, in three groups (an archive carries at most
# 2,000 unique identifiers).
python3 - "$drive/generated" "${BENCH_SMALL_FILES:-5000}" <<'PY'
import os, random, sys
root = sys.argv[1]
small = int(sys.argv[2])
rng = random.Random(20)
words = [b"Database ", b"Engine ", b"driver ", b"configuration ", b"alias ", b"\r\n", b"SQL ", b"table "]
def content(size):
    out = bytearray()
    while len(out) < size:
        if rng.random() < 0.6:
            out += rng.choice(words)
        else:
            out += bytes(rng.randrange(48) for _ in range(24))
    return bytes(out[:size])
block = content(1 << 20)
files = [("small%04d.txt" % i, content(rng.randrange(1024, 8192))) for i in range(small)]
# Large files from shifted copies of one block, so making them stays quick.
for i in range(20):
    data = bytearray()
    while len(data) < 4 << 20:
        start = rng.randrange(len(block) // 2)
        data += block[start:start + rng.randrange(4096, 65536)]
    files.append(("large%02d.bin" % i, bytes(data[:4 << 20])))
groups = [files[g:g + 1700] for g in range(0, len(files), 1700)]
text = ["object Form1: TForm1", "  Width = 696", "  Height = 480", "  Caption = 'Generated'",
        "  object Install1: TInstall", "    AutoMaximizeWindow = False", "    UseLoadingProgram = True",
        "    PresetupFiles.Strings = (", "      'C:\\generated\\project.txt')", "  end"]
for g, members in enumerate(groups, 1):
    os.makedirs(os.path.join(root, "source", "g%d" % g), exist_ok=True)
    text += ["  object Group%d: TInstallFileGroup" % g, "    ArchiveFileType = psContainerArchiveFile",
             "    Container = Install1", "  end"]
    for n, (name, data) in enumerate(members, 1):
        with open(os.path.join(root, "source", "g%d" % g, name), "wb") as f:
            f.write(data)
        text += ["  object F%d_%d: TInstallFile" % (g, n), "    Container = Group%d" % g,
                 "    ArchiveFileType = psContainerArchiveFile", "    FileName = '%s'" % name,
                 "    IncludeFromDir = 'C:\\generated\\source\\g%d'" % g, "    DestDirType = nil",
                 "    DestDir = 'C:\\Generated\\g%d'" % g, "    OverwriteMode = owAlways",
                 "    UniqueID = %d" % n, "  end"]
text.append("end")
with open(os.path.join(root, "project.txt"), "w", newline="\r\n") as f:
    f.write("\n".join(text) + "\n")
PY

# The user's machine, made anew before each installation.
user=$work/user
fresh_user() {
  if [ -d "$user" ]; then WINEPREFIX=$user wineserver -k 2>/dev/null || true; rm -rf "$user"; fi
  cp -a "$work/clean" "$user"
  (WINEPREFIX=$user wineserver -p </dev/null >/dev/null 2>&1 &)
  WINEPREFIX=$user wine wineboot </dev/null >/dev/null 2>&1
  cp "$setup_exe" "$user/drive_c/setup.exe"
  cp "$build/bench/raw_zlib.exe" "$user/drive_c/"
  rm -rf "$author/drive_c/inflated"
}
prefixes+=("$user")
fresh_build() { rm -rf "$drive/$name/build" "$drive/streams" "$drive/inflated"; }
nothing() { :; }

# The NSIS side of project $name, run after our installation (whose prefix shows where each member
# goes). It sets nsis_build_s, nsis_build_kb, nsis_size (the 64-bit installer), nsis32_size (the
# 32-bit one, built for its size only), the stub and header bytes makensis reports (nsis_stub,
# nsis_code, nsis32_stub), nsis_install_s, nsis_install_kb and nsis_layout; whatever it could not
# measure stays empty, and nsis_note says why.
nsis64=$work/nsis-setup.exe nsis32=$work/nsis32-setup.exe
fresh_nsis_build() { rm -f "$nsis64" "$nsis32"; }
fresh_nsis_user() {
  fresh_user
  cp "$nsis64" "$user/drive_c/nsis-setup.exe"
}
# makensis_error LOG: the last lines of what makensis said, on one line.
makensis_error() { grep -v '^ *$' "$1" | tail -n 3 | tr -s ' \n' ' ' | sed 's/ $//'; }
# makensis_bytes LOG PART: the stored bytes of a part of the installer that makensis reports
# ("EXE header size", "Install code").
makensis_bytes() { awk -F '[:/]' -v part="$2" '$1 == part { gsub(/ /, "", $2); print $2 }' "$1"; }
nsis_side() {
  local script64=$work/$name.nsi script32=$work/$name-x86.nsi layout=$work/$name.layout timed why64=
  nsis_build_s='' nsis_build_kb='' nsis_size='' nsis32_size='' nsis_install_s='' nsis_install_kb=''
  nsis_stub='' nsis_code='' nsis32_stub=''
  nsis_layout='' nsis_note=$nsis_why
  [ -z "$nsis_why" ] || return 0
  if ! python3 "$root/bench/nsis-script.py" script "$drive/members" "$user/drive_c" "$work/clean/drive_c" \
    amd64-unicode "$nsis64" "$script64" "$layout" >"$work/nsis-out" 2>&1; then
    nsis_note="no NSIS script: $(tail -n 1 "$work/nsis-out")"
    return 0
  fi
  nsis_layout=$(cat "$work/nsis-out")
  sed -e 's/^Target .*/Target x86-unicode/' -e "s|^OutFile .*|OutFile \"$nsis32\"|" "$script64" >"$script32"
  fresh_nsis_build
  # The 64-bit stub (Stubs/zlib-amd64-unicode) is what lets the NSIS installation run here.
  if makensis "$script64" >"$work/nsis-out" 2>&1; then
    timed=$script64
    nsis_stub=$(makensis_bytes "$work/nsis-out" 'EXE header size')
    nsis_code=$(makensis_bytes "$work/nsis-out" 'Install code')
  else
    why64="makensis could not build a 64-bit installer ($(makensis_error "$work/nsis-out"))"
  fi
  if makensis "$script32" >"$work/nsis-out" 2>&1; then
    nsis32_size=$(stat -c %s "$nsis32")
    nsis32_stub=$(makensis_bytes "$work/nsis-out" 'EXE header size')
    timed=${timed:-$script32}
  elif [ -z "$why64" ]; then
    nsis_note="makensis could not build a 32-bit installer ($(makensis_error "$work/nsis-out"))"
  else
    nsis_note="$why64; nor a 32-bit one ($(makensis_error "$work/nsis-out"))"
    return 0
  fi
  best makensis fresh_nsis_build makensis -V2 "$timed"
  nsis_build_s=$seconds nsis_build_kb=$peak_kb
  if [ -n "$why64" ]; then
    nsis_note="$why64: 32-bit programs cannot run on this machine, so there is no NSIS install time (its build time is the 32-bit installer's)"
    return 0
  fi
  nsis_size=$(stat -c %s "$nsis64")
  # One installation outside the timing, checked member by member, so that the timed ones are
  # known to install everything.
  fresh_nsis_user
  local status=0
  env WINEPREFIX="$user" wine 'C:\nsis-setup.exe' /S "/D=C:\\" </dev/null >"$work/nsis-out" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    nsis_note="the NSIS installer failed (exit status $status): $(tail -n 1 "$work/nsis-out")"
    return 0
  fi
  while [ -n "$(prefix_pids "$user" nsis-setup)" ]; do sleep 0.02; done
  if ! python3 "$root/bench/nsis-script.py" check "$layout" "$user/drive_c" >"$work/nsis-out" 2>&1; then
    nsis_note="the NSIS installation is not complete: $(tail -n 1 "$work/nsis-out")"
    return 0
  fi
  best nsis-setup fresh_nsis_user env WINEPREFIX="$user" wine 'C:\nsis-setup.exe' /S "/D=C:\\"
  nsis_install_s=$seconds nsis_install_kb=$peak_kb
}

printf '%-10s %-8s %10s %10s %8s %10s %10s %10s %10s %10s %8s %8s\n' project what setup_s raw_s ratio setup_MB raw_MB \
  largest_MB nsis_s nsis_ratio vs_nsis nsis_MB >"$work/table"
report() {
  printf '%s\n' "$*" >>"$work/table"
}

for name in shipped generated; do
  program=ProjectBDE.exe
  [ "$name" = generated ] && program=Setup.exe
  export WINEPREFIX=$author
  best "$program" fresh_build wine "C:\\$name\\$program" -b
  build_s=$seconds build_kb=$peak_kb
  setup_exe=$drive/$name/build/setup.exe
  [ -f "$setup_exe" ] || fail "the $name build left no setup.exe: $(ls -R "$drive/$name/build" | head)"
  # The members, as the archives hold them: those setup.exe carries (the installer's setup.1 and
  # the product's archive) under members\inside, any other archive under members\<its name>.
  rm -rf "$drive/members"
  wine 'C:\setuparc.exe' extract "C:\\$name\\build\\setup.exe" 'C:\members\inside' </dev/null >/dev/null 2>&1 ||
    fail "setuparc could not extract the $name setup.exe"
  for archive in "$drive/$name/build"/*.1; do
    archive=$(basename "$archive")
    [ -e "$drive/members/inside/$archive" ] && continue
    wine 'C:\setuparc.exe' extract "C:\\$name\\build\\$archive" "C:\\members\\$archive" </dev/null >/dev/null 2>&1 ||
      fail "setuparc could not extract $archive"
  done
  best raw_zlib nothing wine 'C:\raw_zlib.exe' deflate 'C:\members' 'C:\streams'
  deflate_s=$seconds deflate_kb=$peak_kb
  read -r members bytes streams largest < <(sed -E 's/[a-z_]+=//g' "$work/out" | awk '{print $1, $2, $3, $4}')

  best "setup.exe|$program|ProjectBDE" fresh_user env WINEPREFIX="$user" wine 'C:\setup.exe' -q
  install_s=$seconds install_kb=$peak_kb
  nsis_side
  best raw_zlib fresh_user env WINEPREFIX="$author" wine 'C:\raw_zlib.exe' inflate 'C:\streams' 'C:\inflated'
  inflate_s=$seconds inflate_kb=$peak_kb
  best raw_zlib nothing env WINEPREFIX="$author" wine 'C:\raw_zlib.exe' sha256 'C:\streams'
  digest_s=$seconds
  best raw_zlib nothing env WINEPREFIX="$user" wine 'C:\raw_zlib.exe' empty
  empty_s=$seconds

  size=$(stat -c %s "$setup_exe")
  mb() { calc "$1 / 1048576" 2; }
  ratio() { calc "$1 / $2" 2; }
  # The NSIS columns of a row: its time, raw / NSIS, NSIS / ours, its peak; "-" where not measured.
  nsis_columns() {
    if [ -z "$2" ]; then
      printf '%10s %10s %8s %8s' - - - -
    else
      printf '%10.2f %10s %8s %8s' "$2" "$(ratio "$3" "$2")" "$(ratio "$2" "$1")" "$(mb $(($4 * 1024)))"
    fi
  }
  report "$(printf '%-10s %-8s %10.2f %10.2f %8s %10s %10s %10s %s' "$name" build "$build_s" "$deflate_s" \
    "$(ratio "$deflate_s" "$build_s")" "$(mb $((build_kb * 1024)))" "$(mb $((deflate_kb * 1024)))" "$(mb "$largest")" \
    "$(nsis_columns "$build_s" "$nsis_build_s" "$deflate_s" "$nsis_build_kb")")"
  report "$(printf '%-10s %-8s %10.2f %10.2f %8s %10s %10s %10s %s' "$name" install "$install_s" "$inflate_s" \
    "$(ratio "$inflate_s" "$install_s")" "$(mb $((install_kb * 1024)))" "$(mb $((inflate_kb * 1024)))" "$(mb "$largest")" \
    "$(nsis_columns "$install_s" "$nsis_install_s" "$inflate_s" "$nsis_install_kb")")"
  # The installer's check of the archives beside setup.exe hashes each one once: at most every
  # stream once, measured as a whole program like the inflate it guards.
  report "$(printf '%-10s digest   SHA-256 of every stream %.2f s (empty program start included), inflate %.2f s' \
    "$name" "$digest_s" "$inflate_s")"
  per_file_ms=$(calc "($install_s - $inflate_s) * 1000 / $members" 3)
  report "$(printf '%-10s members %s, %s bytes; empty program start %.2f s; install overhead per member %.3f ms' \
    "$name" "$members" "$bytes" "$empty_s" "$per_file_ms")"
  # setup.exe against the raw streams of the product's members it carries; what is over is the
  # loading program, the installer's archive setup.1 and the archive directories.
  product=$(find "$drive/streams/inside" -path '*/setup.1' -prune -o -type f -printf '%s\n' | sum)
  installer=$(find "$drive/streams/inside/setup.1" -type f -printf '%s\n' | sum)
  report "$(printf '%-10s setup.exe %s MB; raw streams of the product members in it %s MB, of setup.1 %s MB; over the product: %s MB' \
    "$name" "$(mb "$size")" "$(mb "$product")" "$(mb "$installer")" "$(mb $((size - product)))")"
  # NSIS carries every product member, also those of archives that our build puts beside setup.exe.
  all_product=$(find "$drive/streams" -path '*/inside/setup.1' -prune -o -type f -printf '%s\n' | sum)
  [ -z "$nsis_layout" ] || report "$(printf '%-10s NSIS script: %s' "$name" "$nsis_layout")"
  # NSIS's own zlib streams are not byte for byte raw_zlib's, so its size over the raw streams is
  # given beside what makensis reports for its stub and header.
  if [ -n "$nsis_size" ]; then
    report "$(printf '%-10s NSIS setup.exe %s MB (64-bit); raw streams of the product members in it %s MB; over the product: %s MB (stub and header %s bytes, install code %s bytes); ours over: %sx NSIS'"'"'s' \
      "$name" "$(mb "$nsis_size")" "$(mb "$all_product")" "$(calc "($nsis_size - $all_product) / 1048576" 3)" \
      "$nsis_stub" "$nsis_code" \
      "$( [ "$nsis_size" -gt "$all_product" ] && calc "($size - $product) / ($nsis_size - $all_product)" 1 || echo -)")"
  fi
  if [ -n "$nsis32_size" ]; then
    report "$(printf '%-10s NSIS setup.exe %s MB (32-bit, as the shipped build; not run); over the product: %s MB (stub and header %s bytes)' \
      "$name" "$(mb "$nsis32_size")" "$(calc "($nsis32_size - $all_product) / 1048576" 3)" "$nsis32_stub")"
  fi
  [ -z "$nsis_note" ] || report "$(printf '%-10s NSIS: %s' "$name" "$nsis_note")"
done
echo "ratio: raw time / setup time (1.00 = as fast as raw zlib); MB: peak working set"
echo "nsis_s: makensis (a native program, not under Wine) and the NSIS installer (/S, under Wine);"
echo "nsis_ratio: raw time / NSIS time; vs_nsis: NSIS time / setup time (1.00 = as fast as NSIS)"
echo "The shipped 32-bit setup.exe's size over the product: bench/shipped-size.sh"
cat "$work/table"
