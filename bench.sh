#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-release/) and prints their tables: each compares the
# engine with a baseline measured in the same run and marks a missed target with MISSED.
#   ./bench.sh                    all benchmarks
#   ./bench.sh bench_document     only the named programs (bench_document, bench_package, bench_styles,
#                                 bench_catalogue, bench_csv_import, bench_xml_import, bench_rules,
#                                 bench_intake, bench_editing, bench_content_model, bench_geometry, bench_player,
#                                 bench_item_map, bench_tree_menus, bench_structure, bench_scripts,
#                                 bench_editor_selection, bench_editor_clipboard,
#                                 bench_inspector, bench_editor_rules,
#                                 bench_inspector_refresh, bench_lottie, bench_canvas_drag,
#                                 bench_responsiveness)
# bench_player starts the player and a bare Qt Quick program, bench_canvas_drag and bench_responsiveness
# the editor, on a display (under Xvfb when there is none).
# Google Benchmark flags go through BENCH_FLAGS (e.g. BENCH_FLAGS=--benchmark_repetitions=9); its
# progress lines are kept in build-release/bench/<program>.log.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup-deps.sh libbenchmark-dev
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BUILD_BENCH=ON \
    -DKESTROVA_BUILD_TESTS=OFF >/dev/null
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
    programs=(bench_document bench_package bench_styles bench_catalogue bench_csv_import bench_xml_import
              bench_rules bench_intake bench_editing bench_content_model bench_geometry bench_player
              bench_item_map bench_tree_menus bench_structure bench_scripts
              bench_editor_selection bench_editor_clipboard
              bench_inspector bench_editor_rules
              bench_inspector_refresh bench_lottie bench_canvas_drag bench_responsiveness)
fi
cmake --build build-release --target "${programs[@]}"

status=0
for program in "${programs[@]}"; do
    runner=()
    if { [ "$program" = bench_player ] || [ "$program" = bench_canvas_drag ] \
             || [ "$program" = bench_responsiveness ]; } && [ -z "${DISPLAY:-}" ]; then
        runner=(xvfb-run -a)
    fi
    # shellcheck disable=SC2086 # BENCH_FLAGS holds several words
    "${runner[@]}" "build-release/bench/$program" ${BENCH_FLAGS:-} 2>"build-release/bench/$program.log" \
        || status=1
done
exit $status
