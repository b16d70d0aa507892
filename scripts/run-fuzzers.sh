#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a
# bounded time, FUZZ_SECONDS (default 60), starting from its seed corpus in
# fuzz/corpus/<name>/. New inputs go to <build>/corpus/<name>/, anything that
# fails to <build>/artifacts/<name>/. Any crash, hang, leak or sanitizer
# report fails the run.
#   scripts/run-fuzzers.sh [build folder] [fuzzer names...]
set -euo pipefail
BUILD="${1:-build-fuzz}"
shift || true
SECONDS_EACH="${FUZZ_SECONDS:-60}"
cd "$(dirname "$0")/.."

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVIK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target fuzzers

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for dir in fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for name in "${names[@]}"; do
  exe="$BUILD/fuzz/fuzz_$name"
  work="$BUILD/corpus/$name"
  artifacts="$BUILD/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz_$name for ${SECONDS_EACH}s"
  if ! "$exe" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$name" \
      >"$BUILD/fuzz_$name.log" 2>&1; then
    echo "fuzz_$name FAILED; see $BUILD/fuzz_$name.log and $artifacts/"
    tail -n 40 "$BUILD/fuzz_$name.log"
    status=1
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE' "$BUILD/fuzz_$name.log" || true
  fi
done
exit $status
