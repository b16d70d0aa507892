#!/usr/bin/env bash
# Runs the whole test suite of a build folder.
set -euo pipefail
BUILD="${1:-build}"
cd "$(dirname "$0")/.."
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
