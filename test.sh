#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   ./test.sh             debug build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"

build=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    build=build-sanitize
    extra=(-DKESTROVA_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

tools/setup-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${extra[@]}"
cmake --build "$build"

jobs=$(nproc)
cd "$build"
# Tests that need a real window (label "gui") run under a virtual X server.
ctest --output-on-failure -j "$jobs" -LE gui
if ctest -N -L gui | grep -q "Test *#"; then
    xvfb-run -a ctest --output-on-failure -L gui
fi
