#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer build (tools/sanitize-build.sh: clang, AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs each for a bounded time on its seed corpus. Any crash, leak or
# sanitizer report fails the run; the input that caused it is written to
# build-sanitize/fuzz/reproducers/ as fuzz_<target>-crash-<hash> (or -leak-, -timeout-, -oom-).
#   tools/fuzz.sh [seconds per target]      (a whole number above 0; default 60)
#   tools/fuzz.sh --build                   builds them only
#   tools/fuzz.sh --help                    prints this text
# KESTROVA_WERROR=ON makes compiler warnings errors (test.sh passes it on in CI).
set -euo pipefail
cd "$(dirname "$0")/.."

# The comment above, without its marks.
usage() {
    sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
}

build=false
seconds=60
if [ $# -gt 1 ]; then
    echo "fuzz.sh: one argument at most, $# given (see tools/fuzz.sh --help)" >&2
    exit 2
elif [ "${1:-}" = --help ]; then
    usage
    exit
elif [ "${1:-}" = --build ]; then
    build=true
elif [ $# -eq 1 ]; then
    # libFuzzer takes 0 (or what it cannot read) as no time limit at all.
    if ! [[ "$1" =~ ^[0-9]{1,9}$ ]] || [ $((10#$1)) -eq 0 ]; then
        echo "fuzz.sh: '$1' is not a number of seconds above 0, --build or --help" >&2
        exit 2
    fi
    seconds=$((10#$1))
fi

# The fuzz folder's targets, with the engine they link.
tools/sanitize-build.sh fuzz/all
if [ "$build" = true ]; then
    exit
fi

source tools/sanitizers/options.sh
# One target per processor at a time (KESTROVA_JOBS limits it); each still runs its full time.
jobs=${KESTROVA_JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Reproducers stay in the build, out of the source tree; the run names those it wrote.
reproducers="build-sanitize/fuzz/reproducers"
mkdir -p "$reproducers"
touch "$logs/start"

fuzz_target() {
    local target=$1 work status=0
    # New inputs go to a scratch folder; the seeds in fuzz/corpus stay as committed.
    work=$(mktemp -d)
    "build-sanitize/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$reproducers/fuzz_$target-" \
        "$work" "fuzz/corpus/$target" >"$logs/$target" 2>&1 || status=$?
    echo "$status" >"$logs/$target.status"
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
for target in "${targets[@]}"; do
    [ "$(cat "$logs/$target.status")" -ne 0 ] || continue
    written=$(find "$reproducers" -name "fuzz_$target-*" -newer "$logs/start" | sort)
    if [ -n "$written" ]; then
        echo "fuzz_$target FAILED; its reproducer: ${written//$'\n'/ }"
    else
        echo "fuzz_$target FAILED without a reproducer (see its log above)"
    fi
done
exit "$status"
