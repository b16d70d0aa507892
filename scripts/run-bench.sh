#!/usr/bin/env bash
# Builds the program and the benchmarks (optimised, RelWithDebInfo) into their
# own folder and prints one table. Start-up and memory run on an X server
# (xvfb-run when there is one, else the offscreen platform).
#   scripts/run-bench.sh [build folder]
# BENCH_RUNS sets how many start-ups of each program are timed (default 21).
set -euo pipefail
BUILD="${1:-build-bench}"
cd "$(dirname "$0")/.."

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_BENCH=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" >/dev/null

# The preview needs a printer: the tests' private CUPS server with its PDF
# printer, stopped again at the end.
CUPS_DIR="/tmp/tarvik-cups-bench-$(id -u)"
bash scripts/test-printer.sh start "$CUPS_DIR" >/dev/null
trap 'bash scripts/test-printer.sh stop "$CUPS_DIR" >/dev/null' EXIT
export CUPS_SERVER="$CUPS_DIR/cups.sock"

if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1920x1080x24" python3 scripts/bench_table.py "$BUILD"
else
  QT_QPA_PLATFORM=offscreen python3 scripts/bench_table.py "$BUILD"
fi
