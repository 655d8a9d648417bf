#!/usr/bin/env bash
# Configures and builds TRAXOVADOS into build/ (Ninja). Extra arguments go to ninja.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRAXO_BUILD_DIR:-$root/build}
launcher=()
if command -v ccache >/dev/null; then
  # Shares compiled objects between checkouts side by side (worktrees, clean clones).
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=1
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}"
fi
cmake --build "$build" -- "$@"
