#!/usr/bin/env bash
# make windows: cross-builds Tarvik for 64-bit Windows and writes
# build-windows/tarvik-<version>-windows-x64.zip.
#
# The Qt it links against is built once from Debian's source package of
# qt6-base (scripts/windows/build-qt.sh) and kept in the cache folder
# TARVIK_WINDOWS_CACHE (default ~/.cache/tarvik-windows), outside the clone:
# the first run takes long, later runs (and later clones on the machine)
# find it there.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-windows}
# A run without HOME (some CI runners) finds the user's home folder itself.
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
CACHE=${TARVIK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvik-windows}
JOBS=${JOBS:-$(nproc)}

bash scripts/windows/bootstrap.sh
QT_PREFIX=$(JOBS=$JOBS bash scripts/windows/build-qt.sh "$CACHE" | tail -n 1)
echo "build-windows: Qt for Windows in $QT_PREFIX"

cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh;$QT_PREFIX" \
  -DTARVIK_WINDOWS_QT="$QT_PREFIX"
cmake --build "$BUILD" -j "$JOBS"
(cd "$BUILD" && cpack -G ZIP > cpack.log)
ls -l "$BUILD"/tarvik-*-windows-x64.zip
