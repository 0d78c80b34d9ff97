#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   ./test.sh             debug build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/ (clang:
#                         the build the fuzz targets come from, tools/sanitize-build.sh)
#   ./test.sh --sanitize=thread  ThreadSanitizer build in build-tsan/ (clang, tools/sanitize-build.sh
#                         --thread; Qt is not built with it, see tools/sanitizers/tsan.supp)
#   ./test.sh --peer      debug build in build/, then only the tests against real outside servers (label
#                         "peer": a parse-server from npm over PostgreSQL and a firebase-server from npm,
#                         both installed into the build folder)
# The default run also fuzzes the readers of outside files for KESTROVA_FUZZ_SECONDS per target
# (default 60; 0 skips it). Warnings are errors when KESTROVA_WERROR=ON, which is the default in CI
# (CI=true); a developer's run only shows them. KESTROVA_JOBS limits the build's and the gui tests'
# parallel jobs (default: the build tool's choice and the number of processors); the other tests run
# twice as many (KESTROVA_TEST_JOBS sets that number alone). Every mode runs the whole suite, the gui
# tests too, and fails when any test failed.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${KESTROVA_WERROR:-}" ]; then
    if [ "${CI:-}" = true ]; then KESTROVA_WERROR=ON; else KESTROVA_WERROR=OFF; fi
fi
export KESTROVA_WERROR

build=build
extra=()
peer=false
sanitize=false
if [ "${1:-}" = "--peer" ]; then
    peer=true
elif [ "${1:-}" = "--sanitize" ] || [ "${1:-}" = "--sanitize=thread" ]; then
    sanitize=true
    if [ "$1" = "--sanitize=thread" ]; then
        build=build-tsan
        extra=(--thread)
    else
        build=build-sanitize
    fi
    source tools/sanitizers/options.sh
fi

# Each phase prints one line with its wall time, so a slow phase shows in every log.
phase() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "######## phase $name: $((SECONDS - start)) s (exit $status) ########"
    return "$status"
}
# CTest writes its log (Testing/Temporary/LastTest.log in the build folder) anew on every run: each phase
# that runs tests keeps a copy named after it (LastTest-<phase>.log beside it).
keep_test_log() {
    local log="Testing/Temporary/LastTest.log" kept="Testing/Temporary/LastTest-${1// /-}.log"
    if [ -f "$log" ]; then
        cp "$log" "$kept"
        echo "######## log of phase $1: $build/$kept ########"
    fi
}
phase setup tools/setup-deps.sh
if [ "$sanitize" = true ]; then
    # The sanitizer build configures itself (tools/sanitize-build.sh); in CI the fuzzing before it built
    # the engine there already.
    configure=(tools/sanitize-build.sh "${extra[@]}")
    phase "sanitizer build" "${configure[@]}"
else
    configure=(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_WERROR="$KESTROVA_WERROR"
               "${extra[@]}")
    phase configure "${configure[@]}"
    phase build cmake --build "$build" ${KESTROVA_JOBS:+-j "$KESTROVA_JOBS"}
fi
# A second configure with nothing changed leaves nothing to build: generated files are written only when
# their text changes, so no compile or link step runs again.
"${configure[@]}" >/dev/null
pending=$(cmake --build "$build" -- -n)
if ! grep -q "no work to do" <<< "$pending"; then
    echo "A second configure left work to do in $build:" >&2
    head -20 <<< "$pending" >&2
    exit 1
fi

peer_tests() {
    # PostgreSQL from Debian; parse-server and firebase-server from npm into the build folder, kept there
    # for later runs.
    # Without node 18.20.4 or later and npm the peer tests run as skipped, and say so.
    if [ "$(id -u)" -eq 0 ] && ! [ -x /usr/lib/postgresql/15/bin/initdb ]; then
        apt-get install -y -qq --no-install-recommends postgresql >/dev/null || return
    fi
    if bash tests/data/parse_peer.sh check "$build/tests/data/parse-peer"; then
        cmake --build "$build" --target parse_peer_install || return
    else
        echo "######## WARNING: the parse-server peer test is SKIPPED (see the line above) ########" >&2
    fi
    if bash tests/data/realtime_peer.sh check "$build/tests/data/realtime-peer"; then
        cmake --build "$build" --target realtime_peer_install || return
    else
        echo "######## WARNING: the realtime tree peer test is SKIPPED (see the line above) ########" >&2
    fi
    local status=0
    (cd "$build" && KESTROVA_PEER=1 ctest --output-on-failure -L peer) || status=$?
    (cd "$build" && keep_test_log "peer tests")
    return "$status"
}

if [ "$peer" = true ]; then
    phase "peer tests" peer_tests
    exit
fi

if [ "$build" = build ] && [ "${KESTROVA_FUZZ_SECONDS:-60}" -gt 0 ]; then
    phase "fuzz build" tools/fuzz.sh --build
    phase fuzzing tools/fuzz.sh "${KESTROVA_FUZZ_SECONDS:-60}"
fi

jobs=${KESTROVA_JOBS:-$(nproc)}
# The tests without a display spend much of their time waiting (on their servers, the programs they
# start, the disk), so two run per processor. The gui tests keep the processors busy (rendering, the web
# engine): one per processor; more only stretch each one.
test_jobs=${KESTROVA_TEST_JOBS:-$((2 * jobs))}
cd "$build"
# A failure of the first part does not stop the run: the gui tests run as well, and the exit says whether
# anything failed.
status=0
prefix=
if [ "$sanitize" = true ]; then
    prefix="sanitizer "
fi
phase "${prefix}tests" ctest --output-on-failure -j "$test_jobs" -LE "gui|peer" || status=1
keep_test_log "${prefix}tests"
# Tests that need a real window (label "gui") start a virtual X display each (tools/own-display.sh), so
# they run side by side too. (The listing is read whole first: with pipefail, grep -q closing the pipe
# early would fail the test.)
gui_tests=$(ctest -N -L gui)
if grep -q "Test *#" <<< "$gui_tests"; then
    phase "${prefix}gui tests" ctest --output-on-failure -j "$jobs" -L gui || status=1
    keep_test_log "${prefix}gui tests"
fi
exit "$status"
