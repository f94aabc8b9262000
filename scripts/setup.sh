#!/bin/sh
# Installs what the build and the tests need on Debian 12. Does nothing when all of it is there.
# Run as root (make and make test call it through sudo when needed).
set -eu

need=""
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

dpkg --print-foreign-architectures | grep -qx i386 || need="$need arch"
for p in wine wine32:i386 wine64 g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev \
         cmake make googletest \
         openjdk-17-jdk-headless xvfb xauth zip python3 procps locales; do
  have_pkg "$p" || need="$need $p"
done
[ -z "$need" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing:$need -- run 'sudo scripts/setup.sh' (or make as root)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
case "$need" in *arch*) dpkg --add-architecture i386 ;; esac
apt-get update -q
apt-get install -y -q --no-install-recommends \
  wine wine32:i386 wine64 g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev \
  cmake make googletest \
  openjdk-17-jdk-headless xvfb xauth zip python3 procps locales
