#!/usr/bin/env bash
# Takes the pictures of the user guide (docs/getting-started.md) anew: the journey test walks a new
# user's way through the real program under Xvfb and saves a picture of each step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRAXO_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" ui_journey_tests
TRAXO_GUIDE_PICTURES="$root/docs/getting-started" QT_QPA_PLATFORM=xcb \
  TRAXO_STAGE_DIR="$build/stage" TRAXO_SOURCE_DIR="$root" \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/journey/bin/ui_journey_tests" --gtest_filter='JourneyTest.*'
