#!/usr/bin/env bash
# Sets everything up on a fresh machine, builds, and starts the program from the staging tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${TRAXO_BUILD_DIR:-$root/build}/stage/bin/traxovados" "$@"
