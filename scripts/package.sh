#!/usr/bin/env bash
# Makes the Debian package of the programs: configures build-package/ (no tests), builds the
# programs, and has CPack write traxovados_<version>_<arch>.deb there; prints the file's path.
# Install it with: sudo apt-get install ./build-package/traxovados_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRAXO_PACKAGE_DIR:-$root/build-package}
"$root/scripts/install-deps.sh" --package
. "$root/scripts/lib/ccache.sh"
# The build type of scripts/build.sh, so compiled objects are shared through ccache; cpack strips.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_INSTALL_PREFIX=/usr -DTRAXO_BUILD_TESTS=OFF -DTRAXO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target traxo_programs
rm -f "$build"/traxovados_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/traxovados_*.deb)
echo "$deb"
