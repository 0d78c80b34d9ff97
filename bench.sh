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
#                                 bench_responsiveness, bench_editor_start)
# bench_player starts the player and a bare Qt Quick program, bench_canvas_drag, bench_responsiveness and
# bench_editor_start the editor, on a display (under Xvfb when there is none).
# Google Benchmark flags go through BENCH_FLAGS (e.g. BENCH_FLAGS=--benchmark_repetitions=9); its
# progress lines are kept in build-release/bench/<program>.log, the table's rows (tab-separated) in
# build-release/bench/<program>.rows.
# The run ends with a summary: each program's exit and time, then every row that missed its target. The
# exit is 1 when a program failed or a row missed.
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
              bench_inspector_refresh bench_lottie bench_canvas_drag bench_responsiveness bench_editor_start)
fi
cmake --build build-release --target "${programs[@]}"

# Tab-separated lines printed as a table in the form of the programs' own.
print_table() {
    awk -F'\t' '{
        for (i = 1; i <= NF; ++i) {
            cell[NR, i] = $i
            if (length($i) > width[i]) width[i] = length($i)
        }
        if (NF > fields) fields = NF
    }
    END {
        for (r = 1; r <= NR; ++r) {
            line = ""
            for (i = 1; i <= fields; ++i) line = line sprintf("| %-" width[i] "s ", cell[r, i])
            sub(/ +$/, "", line)
            print line
        }
    }'
}

# One line per program: its name, exit, time and what its rows say.
program_lines() {
    local program code rows total missed noun result
    printf 'program\texit\ttime\tresult\n'
    for program in "${programs[@]}"; do
        code=${codes[$program]}
        rows="build-release/bench/$program.rows"
        total=0
        missed=0
        if [ -f "$rows" ]; then
            total=$(awk 'END { print NR }' "$rows")
            missed=$(awk -F'\t' '$7 == "MISSED" { ++n } END { print n + 0 }' "$rows")
        fi
        noun=rows
        [ "$total" -ne 1 ] || noun=row
        if [ "$missed" -gt 0 ]; then
            result="$missed of $total $noun MISSED"
        elif [ "$total" -gt 0 ]; then
            result="$total $noun ok"
        else
            result="no rows"
        fi
        # A program exits 1 when a row missed; any other failure is its own.
        if [ "$code" -ne 0 ] && { [ "$missed" -eq 0 ] || [ "$code" -ne 1 ]; }; then
            result="FAILED (see build-release/bench/$program.log); $result"
        fi
        printf '%s\t%s\t%s s\t%s\n' "$program" "$code" "${seconds[$program]}" "$result"
    done
}

# Every missed row: program, measure, size, the figure (with the engine's and the baseline's times where
# the row has them) and the target.
missed_lines() {
    local program rows
    for program in "${programs[@]}"; do
        rows="build-release/bench/$program.rows"
        [ -f "$rows" ] || continue
        awk -F'\t' -v program="$program" '$7 == "MISSED" {
            figure = $5
            if ($3 != "") figure = figure " (engine " $3 ", " $4 ")"
            printf "%s\t%s\t%s\t%s\t%s\n", program, $1, $2, figure, $6
        }' "$rows"
    done
}

status=0
declare -A codes seconds
for program in "${programs[@]}"; do
    runner=()
    if { [ "$program" = bench_player ] || [ "$program" = bench_canvas_drag ] \
             || [ "$program" = bench_responsiveness ] || [ "$program" = bench_editor_start ]; } \
           && [ -z "${DISPLAY:-}" ]; then
        runner=(xvfb-run -a)
    fi
    rows="build-release/bench/$program.rows"
    rm -f "$rows"
    start=$SECONDS
    code=0
    # shellcheck disable=SC2086 # BENCH_FLAGS holds several words
    KESTROVA_BENCH_ROWS="$PWD/$rows" "${runner[@]}" "build-release/bench/$program" ${BENCH_FLAGS:-} \
        2>"build-release/bench/$program.log" || code=$?
    [ "$code" -eq 0 ] || status=1
    codes[$program]=$code
    seconds[$program]=$((SECONDS - start))
done

echo
echo "######## summary ########"
program_lines | print_table
echo
missed=$(missed_lines)
if [ -n "$missed" ]; then
    echo "Rows that missed their target:"
    { printf 'program\tmeasure\tsize\tfigure\ttarget\n'; echo "$missed"; } | print_table
    status=1
else
    echo "No row missed its target."
fi
exit $status
