#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into its own folder and runs it. Any sanitizer report fails the run.
set -euo pipefail
BUILD="${1:-build-asan}"
cd "$(dirname "$0")/.."

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_SANITIZE=ON
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"

# Qt itself is not instrumented; leaks that truly belong to system libraries
# are listed in scripts/lsan.supp, never leaks of our own code.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
