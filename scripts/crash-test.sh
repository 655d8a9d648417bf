#!/usr/bin/env bash
# The kill tests at many random moments (a fixed seed): kill -9 of traxovados-cli while it imports,
# generates 50 runs, calculates (input files and kernels), archives and copies a working copy back;
# after each kill the database must open, pass check-database and hold its invariants.
#   scripts/crash-test.sh [MOMENTS]    # kills per scenario, 20 by default (the test suite runs 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRAXO_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" crash_tests
TRAXO_CRASH_MOMENTS=${1:-20} ctest --test-dir "$build" -L crash --output-on-failure -V | grep -E "KILLS|OK|FAILED|Failure|tests passed"
