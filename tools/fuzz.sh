#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for a bounded time on its seed corpus. Any crash, leak or sanitizer report fails the run.
#   tools/fuzz.sh [seconds per target]      (default 60)
# KESTROVA_WERROR=ON makes compiler warnings errors (test.sh passes it on in CI).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_FUZZ=ON \
    -DKESTROVA_BUILD_TESTS=OFF -DKESTROVA_WERROR="${KESTROVA_WERROR:-OFF}" >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in document document_xml package import preview lottie converter; do
    # New inputs go to a scratch folder; the seeds in fuzz/corpus stay as committed.
    work=$(mktemp -d)
    echo "fuzz_$target: ${seconds}s"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" "fuzz/corpus/$target" 2>&1 | tail -n 12
    rm -rf "$work"
done
