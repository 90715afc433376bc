#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test: each test case in a process of
# its own, and each test program once more whole (ctest's *.whole entries).
#   ./test.sh             the ordinary build, into build/
#   ./test.sh --sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer, into
#                         build-sanitize/ (the benchmarks are left out: no pass runs them)
set -euo pipefail
cd "$(dirname "$0")"
dir=build
options=()
case "${1:-}" in
    "") ;;
    --sanitize)
        dir=build-sanitize
        options=(-DQUOR_SANITIZE=ON -DQUOR_BUILD_BENCH=OFF)
        # Every finding ends the test with its stack (leaks too: LeakSanitizer is on by default);
        # the build already makes undefined-behaviour findings fatal.
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
        # Leaks of system libraries the program cannot mend are listed there, each with its reason.
        export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0}"
        ;;
    *)
        echo "usage: ./test.sh [--sanitize]" >&2
        exit 2
        ;;
esac
. scripts/deps.sh
# shellcheck disable=SC2086
quor_install_missing $QUOR_BUILD_PACKAGES $QUOR_TEST_PACKAGES
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja -DQUOR_BUILD_TESTS=ON "${options[@]}"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
