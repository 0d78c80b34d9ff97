# The sanitizers' run-time options of the sanitizer build (sourced by test.sh and tools/fuzz.sh).
# Leaks are reported, except third-party ones listed in the suppressions file, matched by library: stacks
# are unwound the fast way (the slow unwinder deadlocks in Qt's threads), so they stop in Qt, which is
# built without frame pointers. Any report stops the program, which fails the test or the fuzzing run.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers_dir/ubsan.supp"
unset sanitizers_dir
