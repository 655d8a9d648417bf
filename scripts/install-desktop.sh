#!/usr/bin/env bash
# Registers the program with the desktop for the current user: a menu entry
# that starts the staged program and its icon. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${TRAXO_BUILD_DIR:-$root/build}/stage
data=${XDG_DATA_HOME:-$HOME/.local/share}
if [ ! -x "$stage/bin/traxovados" ]; then
  echo "No program in $stage/bin; build it first with scripts/build.sh" >&2
  exit 1
fi
install -d "$data/applications" "$data/icons/hicolor/scalable/apps"
install -m 644 "$stage/share/icons/hicolor/scalable/apps/traxovados.svg" "$data/icons/hicolor/scalable/apps/"
# The entry starts the staged program by its full path.
sed "s|^Exec=.*|Exec=\"$stage/bin/traxovados\" %f|" "$stage/share/applications/traxovados.desktop" \
  > "$data/applications/traxovados.desktop"
chmod 644 "$data/applications/traxovados.desktop"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$data/applications" >/dev/null 2>&1 || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" >/dev/null 2>&1 || true
fi
echo "Registered TRAXOVADOS in $data/applications"
