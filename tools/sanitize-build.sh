#!/usr/bin/env bash
# Configures and builds a sanitizer build with clang. The default one, in build-sanitize/, has
# AddressSanitizer and UndefinedBehaviorSanitizer and the libFuzzer targets beside the programs and the tests:
# one build serves the fuzzing (tools/fuzz.sh builds only the engine and the targets) and the suite under the
# sanitizers (./test.sh --sanitize builds the rest on the same objects). With --thread it is the
# ThreadSanitizer build in build-tsan/ (./test.sh --sanitize=thread), without the fuzz targets, which need
# AddressSanitizer.
#   tools/sanitize-build.sh [--thread] [target...]      (default: everything)
# KESTROVA_WERROR=ON makes compiler warnings errors; KESTROVA_JOBS limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-sanitize
mode=(-DKESTROVA_FUZZ=ON -DKESTROVA_SANITIZE_THREAD=OFF)
if [ "${1:-}" = --thread ]; then
    build=build-tsan
    mode=(-DKESTROVA_FUZZ=OFF -DKESTROVA_SANITIZE_THREAD=ON)
    shift
fi
# The build runs some of its programs (kestrova-tool makes the bundled resources): they run under the
# sanitizers' options and suppressions as the tests do.
source tools/sanitizers/options.sh
compiler=$(command -v clang++) || { echo "sanitize-build: clang++ is missing (tools/setup-deps.sh)" >&2; exit 1; }
# A little optimisation and line tables only: the reports keep their files and lines, while the objects and
# the links stay far smaller than with full debugging information. A folder configured with another
# compiler is configured anew (CMake starts its cache afresh when the compiler changes).
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" "${mode[@]}" \
    -DKESTROVA_WERROR="${KESTROVA_WERROR:-OFF}" >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build" ${KESTROVA_JOBS:+-j "$KESTROVA_JOBS"} "${targets[@]}"
