#!/usr/bin/env bash
# Installs the Debian packages TRAXOVADOS needs, by purpose:
#   scripts/install-deps.sh             building and running the programs
#   scripts/install-deps.sh --tests     also the tests, benchmarks and the package's smoke test
#   scripts/install-deps.sh --package   also making the Debian package (scripts/package.sh)
# The options combine. Idempotent: packages already present are left alone, and the package index
# is refreshed once, only when something is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6: core, SQL with the Firebird and SQLite drivers, widgets, charts, SVG output of the graph program
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6sql6-sqlite qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl1-mesa-dev libxkbcommon-dev
  # Firebird 3 embedded engine, client library, headers and isql-fb (builds the template database)
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  # header-only numerics of the ensembles: Boost.Math's distributions (quantiles, binomial confidence
  # bounds) and Eigen's Cholesky factorisation for the rank correlations
  libboost-dev libeigen3-dev
)
test_packages=(
  # GoogleTest and GoogleMock; Google Benchmark for bench/
  libgtest-dev libgmock-dev libbenchmark-dev
  # locales: the sources the kernel and input-file tests make their decimal-comma locale from
  locales
  # a headless display: screenshots, the user guide's pictures, the package's smoke test
  xvfb xauth x11-utils
  # a single-node Slurm cluster (controller, node daemon, client programs) for the cluster tests
  slurm-wlm munge
  # the package's smoke test checks it (scripts/package-smoke.sh)
  lintian
  # clang and its libFuzzer and sanitizer runtimes for the fuzz targets under fuzz/ (built on request)
  clang-14 libclang-rt-14-dev
)
package_packages=(
  # dpkg-shlibdeps for the package's dependencies, help2man for the command-line program's man page
  dpkg-dev help2man
)

for option in "$@"; do
  case $option in
  --tests) packages+=("${test_packages[@]}") ;;
  --package) packages+=("${package_packages[@]}") ;;
  *)
    echo "usage: $0 [--tests] [--package]" >&2
    exit 2
    ;;
  esac
done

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
