#!/usr/bin/env bash
# Sets up what the tests need on a fresh machine, builds everything, and runs every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRAXO_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --tests
# A build folder configured before the test packages arrived (scripts/run.sh) looks for them again.
if [ -f "$build/CMakeCache.txt" ]; then cmake "$build" >/dev/null; fi
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
