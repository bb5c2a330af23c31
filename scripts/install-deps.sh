#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
set -e
packages="cmake ninja-build g++ googletest mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  libz-mingw-w64-dev wine wine64 xvfb x11-utils x11-apps fonts-liberation imagemagick python3 python3-pyftpdlib python3-pefile clang-format
  clang libclang-rt-14-dev zlib1g-dev ccache openssl osslsigncode"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
fi
