#!/usr/bin/env bash
# Sets up what running needs on a fresh machine, builds only the programs (no tests), and starts the
# desktop program from the staging tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" traxo_programs
exec "${TRAXO_BUILD_DIR:-$root/build}/stage/bin/traxovados" "$@"
