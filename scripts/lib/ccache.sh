# Sourced by the build scripts: when ccache is present, sets `launcher` to the CMake options that
# compile through it and shares its objects between checkouts side by side (worktrees, clean clones).
# Precompiled headers are cached too: ccache then needs to be told that their definitions and time
# stamps are checked by the compiler itself.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
