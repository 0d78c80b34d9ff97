# The sanitizers' run-time options of the sanitizer build (sourced by test.sh and tools/fuzz.sh).
# Leaks are reported, except third-party ones listed in the suppressions file, matched by library: stacks
# are unwound the fast way (the slow unwinder deadlocks in Qt's threads), so they stop in Qt, which is
# built without frame pointers. Any report stops the program, which fails the test or the fuzzing run.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# intercept_tls_get_addr=0: the runtime's __tls_get_addr hook (clang 14) takes a thread-local block that
# malloc placed 16 bytes past a page boundary for an old glibc layout and reads a range from the two words
# before it; the leak check's thread then crashes at the process's end ("Tracer caught signal 11"), now
# and then, after a test passed. Without the hook the blocks are still found: glibc allocates them with
# malloc and keeps them in the thread's table, which the leak check scans.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers_dir/ubsan.supp"
# ThreadSanitizer (./test.sh --sanitize=thread): Qt is not built with it, so the accesses made inside Qt's
# libraries are left out; what Qt's locks, queues and thread ends hand over is made visible by the engine
# (core/base/utilities/cthreadsanitizerhandoffs.cpp); third-party reports are suppressed in tsan.supp.
tsan_options=ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1
export TSAN_OPTIONS="$tsan_options:suppressions=$sanitizers_dir/tsan.supp"
unset sanitizers_dir tsan_options
