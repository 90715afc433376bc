#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program; the arguments go to the
# program (./run.sh match.qor opens that competition).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
. scripts/deps.sh
# shellcheck disable=SC2086
quor_install_missing $QUOR_BUILD_PACKAGES
# A first configure leaves the tests out (their packages come with test.sh); a build tree that
# test.sh made keeps them.
if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
else
    cmake -S . -B build -G Ninja -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j "$(nproc)" --target quor
# Relative file names are meant from where run.sh was called.
cd "$OLDPWD"
exec "$here/build/bin/quor" "$@"
