#!/usr/bin/env bash
# Installs every Debian package that building, testing and running TRAXOVADOS needs.
# Idempotent: packages already present are left alone, and the package index is
# refreshed once, only when something is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6: core, SQL with the Firebird and SQLite drivers, widgets, charts, SVG output of the graph program
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6sql6-sqlite qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl1-mesa-dev libxkbcommon-dev
  # Firebird 3 embedded engine, client library, headers and isql-fb
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  # tests and benchmarks; locales: the sources the kernel tests make their decimal-comma locale from
  libgtest-dev libgmock-dev libbenchmark-dev locales
  # headless display for the desktop program's screenshots and offscreen tests
  xvfb xauth
  # a single-node Slurm cluster (controller, node daemon, client programs) for the cluster tests
  slurm-wlm munge
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
