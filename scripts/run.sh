#!/bin/sh
# The program's whole job on this machine, nothing prepared by hand: installs the packages it
# needs, builds, prepares an author's machine in a Wine prefix, builds the distribution there with
# ProjectBDE.exe -b, and installs it on a fresh user's machine through setup.exe and the Russian
# wizard: on this display when $DISPLAY is set (a person clicks through it), else under an Xvfb
# of its own, driven by the UI robot with a picture of every page. Then it prints what was
# installed. Everything it makes is under build/win64/run.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
stage() {
  printf '\n== %s\n' "$*"
}
fail() {
  printf 'run.sh: %s\n' "$*" >&2
  exit 1
}

stage "Installing the Debian packages the build needs (only those missing)"
scripts/install-deps.sh

stage "Building the 64-bit programs (the shipped build is win32, but only 64-bit programs run here)"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target ProjectBDE TarvenicLoadProgram standin_engine uirobot

out=$root/build/win64/run
stage "Preparing the author's machine and building the distribution with ProjectBDE.exe -b"
tests/e2e/prepare.sh build/win64 "$out"

export WINEPREFIX="$out/user"
ROBOT=$root/build/win64/tools/uirobot/uirobot.exe
SHOOT=$root/cmake/window-screenshot.sh
SHOTS=$root/build/win64/screenshots
SHOT_NAME=run
work=$out/work
rm -rf "$work" && mkdir -p "$work"
# shellcheck source=SCRIPTDIR/../tests/e2e/wizard.sh
. "$root/tests/e2e/wizard.sh"
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${xvfb:-}" ] && cmake/xvfb.sh stop "$xvfb"
  return 0
}
trap cleanup EXIT

if [ -n "${DISPLAY:-}" ]; then
  stage "Starting setup.exe on a fresh user's machine, on your display $DISPLAY: click through the wizard"
  start_setup "$out/dist"
  finish_setup
  shots_note="No screenshots: you went through the wizard yourself."
else
  xvfb=$out/xvfb
  cmake/xvfb.sh start "$xvfb"
  DISPLAY=$(cat "$xvfb/display")
  export DISPLAY
  stage "Starting setup.exe on a fresh user's machine under Xvfb $DISPLAY; the UI robot goes through the wizard"
  start_setup "$out/dist"
  install_with_robot
  finish_setup
  shots_note="Screenshots of the wizard's pages: $SHOTS/run-*.png"
fi

stage "What was installed on the user's machine ($WINEPREFIX)"
report_installation
echo
echo "$shots_note"
