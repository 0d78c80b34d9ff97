#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer build (tools/sanitize-build.sh: clang, AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs each for a bounded time on its seed corpus. Any crash, leak or
# sanitizer report fails the run.
#   tools/fuzz.sh [seconds per target]      (default 60)
#   tools/fuzz.sh --build                   builds them only
# KESTROVA_WERROR=ON makes compiler warnings errors (test.sh passes it on in CI).
set -euo pipefail
cd "$(dirname "$0")/.."

# The fuzz folder's targets, with the engine they link.
tools/sanitize-build.sh fuzz/all
if [ "${1:-}" = --build ]; then
    exit
fi
seconds="${1:-60}"

source tools/sanitizers/options.sh
# One target per processor at a time (KESTROVA_JOBS limits it); each still runs its full time.
jobs=${KESTROVA_JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

fuzz_target() {
    local target=$1 work status=0
    # New inputs go to a scratch folder; the seeds in fuzz/corpus stay as committed.
    work=$(mktemp -d)
    "build-sanitize/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 "$work" "fuzz/corpus/$target" >"$logs/$target" 2>&1 || status=$?
    rm -rf "$work"
    return "$status"
}

status=0
running=0
targets=(document document_xml package import preview lottie converter)
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_target "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
for target in "${targets[@]}"; do
    echo "fuzz_$target: ${seconds}s"
    tail -n 12 "$logs/$target"
done
exit "$status"
