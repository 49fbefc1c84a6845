#!/usr/bin/env bash
# Builds the program and its tests and runs every test: once as released, once under
# AddressSanitizer with UndefinedBehaviorSanitizer, and the threaded tests once more under
# ThreadSanitizer; then a short run of the fuzz targets of the puzzle readers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs="$(nproc)"
suppressions="$PWD/tests/sanitizers"

build() {  # build DIR [cmake options...]
    local dir="$1"
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" --parallel "$jobs"
}

build build/test
ctest --test-dir build/test --output-on-failure

build build/asan -DSUDOKU_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0" \
    ctest --test-dir build/asan --output-on-failure

# Qt's own event dispatcher instead of GLib's: GLib is not instrumented and its wake-up
# descriptors, shared with Qt's D-Bus thread, cannot be told apart from races.
# A test that starts a child process of itself forks a threaded program; the child runs exec
# at once, so ThreadSanitizer's refusal of threads after such a fork does not apply.
build build/tsan -DSUDOKU_SANITIZE=thread
QT_NO_GLIB=1 \
TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0" \
    ctest --test-dir build/tsan --output-on-failure --label-regex threads

# A fixed number of inputs for each, from the seeds in tests/fuzz/corpus; scripts/fuzz.sh
# SECONDS runs them longer.
scripts/fuzz.sh --smoke
