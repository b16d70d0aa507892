#!/usr/bin/env bash
# Runs the Windows build's test suite under Wine (CTest's emulator is
# scripts/windows/wine-run.sh), on a virtual X display of its own so that
# Wine can make the windows the system's dialogs and platform need.
#   run-tests.sh [BUILD]     (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build-windows}
QT_PREFIX=$(sed -n 's/^TARVIK_WINDOWS_QT:[A-Z]*=//p' "$BUILD/CMakeCache.txt")

export TARVIK_WINEPREFIX=${TARVIK_WINEPREFIX:-$PWD/$BUILD/wineprefix}
# Make the prefix once, before tests start side by side.
scripts/windows/wine-run.sh "$QT_PREFIX" cmd /c exit 0 > /dev/null 2>&1 || true

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$BUILD" --output-on-failure --timeout 600 -j "$(nproc)" || status=$?
WINEPREFIX=$TARVIK_WINEPREFIX wineserver -k 2> /dev/null || true
exit "$status"
