#!/usr/bin/env bash
# Configures and builds the sanitizer build in build-sanitize/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the libFuzzer targets beside the programs and the tests. One build serves the
# fuzzing (tools/fuzz.sh builds only the engine and the targets) and the suite under the sanitizers
# (./test.sh --sanitize builds the rest on the same objects).
#   tools/sanitize-build.sh [target...]      (default: everything)
# KESTROVA_WERROR=ON makes compiler warnings errors; KESTROVA_JOBS limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-sanitize
# The build runs some of its programs (kestrova-tool makes the bundled resources): they run under the
# sanitizers' options and suppressions as the tests do.
source tools/sanitizers/options.sh
compiler=$(command -v clang++) || { echo "sanitize-build: clang++ is missing (tools/setup-deps.sh)" >&2; exit 1; }
# A little optimisation and line tables only: the reports keep their files and lines, while the objects and
# the links stay far smaller than with full debugging information. A folder configured with another
# compiler is configured anew (CMake starts its cache afresh when the compiler changes).
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" -DKESTROVA_FUZZ=ON \
    -DKESTROVA_WERROR="${KESTROVA_WERROR:-OFF}" >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build" ${KESTROVA_JOBS:+-j "$KESTROVA_JOBS"} "${targets[@]}"
