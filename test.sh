#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
# shellcheck disable=SC2086
quor_install_missing $QUOR_BUILD_PACKAGES $QUOR_TEST_PACKAGES
jobs=$(nproc)
cmake -S . -B build -G Ninja -DQUOR_BUILD_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
