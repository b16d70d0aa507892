#!/usr/bin/env bash
# Installs what the Windows build needs beside scripts/bootstrap.sh's
# packages: the mingw-w64 cross-compilers, Wine to run the results, and the
# tools to unpack Debian's source package of Qt. The source package comes
# from the same archive as the binary packages: a list of its sources is
# added beside the system's own when there is none.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/bootstrap.sh

PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 dpkg-dev xz-utils patch unzip
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

updated=no
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
   ! grep -qs '^deb-src' /etc/apt/sources.list; then
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    grep -q '^Types: deb$' "$list" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" |
      $SUDO tee "/etc/apt/sources.list.d/tarvik-src-$(basename "$list")" > /dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/tarvik-src.list > /dev/null
  fi
  $SUDO apt-get update -qq
  updated=yes
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows bootstrap: installing ${missing[*]}"
  [ "$updated" = yes ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
