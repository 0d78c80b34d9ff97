#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   ./test.sh             debug build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
#   ./test.sh --sanitize=thread  ThreadSanitizer build in build-tsan/ (reports from Qt's own code, which is
#                         not built with it, are left out)
#   ./test.sh --peer      debug build in build/, then only the tests against real outside servers (label
#                         "peer": a parse-server from npm over PostgreSQL, installed into the build folder)
# The default run also fuzzes the readers of outside files for KESTROVA_FUZZ_SECONDS per target
# (default 60; 0 skips it). Warnings are errors when KESTROVA_WERROR=ON, which is the default in CI
# (CI=true); a developer's run only shows them.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${KESTROVA_WERROR:-}" ]; then
    if [ "${CI:-}" = true ]; then KESTROVA_WERROR=ON; else KESTROVA_WERROR=OFF; fi
fi
export KESTROVA_WERROR

build=build
extra=()
peer=false
if [ "${1:-}" = "--peer" ]; then
    peer=true
elif [ "${1:-}" = "--sanitize" ]; then
    build=build-sanitize
    extra=(-DKESTROVA_SANITIZE=ON)
    # Leaks are reported, except third-party ones listed in the suppressions file (full stacks are
    # needed to match them: Qt is built without frame pointers).
    export ASAN_OPTIONS=abort_on_error=1:fast_unwind_on_malloc=0
    export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [ "${1:-}" = "--sanitize=thread" ]; then
    build=build-tsan
    extra=(-DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
           -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread)
    # Qt is not built with the sanitizer: its accesses and its locks are invisible, so only accesses made
    # by the project's own code are checked (see tools/sanitizers/tsan.supp).
    export TSAN_OPTIONS="ignore_noninstrumented_modules=1:suppressions=$PWD/tools/sanitizers/tsan.supp"
fi

# Each phase prints one line with its wall time, so a slow phase shows in every log.
phase() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "######## phase $name: $((SECONDS - start)) s (exit $status) ########"
    return "$status"
}
phase setup tools/setup-deps.sh
phase configure cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_WERROR="$KESTROVA_WERROR" \
    "${extra[@]}"
phase build cmake --build "$build"

peer_tests() {
    # PostgreSQL from Debian; parse-server from npm into the build folder, kept there for later runs.
    # Without node 18.20.4 or later and npm the peer tests run as skipped, and say so.
    if [ "$(id -u)" -eq 0 ] && ! [ -x /usr/lib/postgresql/15/bin/initdb ]; then
        apt-get install -y -qq --no-install-recommends postgresql >/dev/null || return
    fi
    if bash tests/data/parse_peer.sh check "$build/tests/data/parse-peer"; then
        cmake --build "$build" --target parse_peer_install || return
    else
        echo "######## WARNING: the peer tests are SKIPPED (see the line above) ########" >&2
    fi
    (cd "$build" && KESTROVA_PEER=1 ctest --output-on-failure -L peer)
}

if [ "$peer" = true ]; then
    phase "peer tests" peer_tests
    exit
fi

if [ "$build" = build ] && [ "${KESTROVA_FUZZ_SECONDS:-60}" -gt 0 ]; then
    phase "fuzz build and fuzzing" tools/fuzz.sh "${KESTROVA_FUZZ_SECONDS:-60}"
fi

jobs=$(nproc)
cd "$build"
phase tests ctest --output-on-failure -j "$jobs" -LE "gui|peer"
# Tests that need a real window (label "gui") start a virtual X display each (tools/own-display.sh), so
# they run side by side too. (The listing is read whole first: with pipefail, grep -q closing the pipe
# early would fail the test.)
gui_tests=$(ctest -N -L gui)
if grep -q "Test *#" <<< "$gui_tests"; then
    phase "gui tests" ctest --output-on-failure -j "$jobs" -L gui
fi
