#!/bin/bash
# For scripts/package-smoke.sh, inside xvfb-run: starts the installed desktop program with the
# arguments after TEXT and waits up to a minute for a window whose title holds TEXT, read from the X
# server. Ends the program it started; prints the window titles seen when TEXT does not come.
#   package-smoke-window.sh TEXT [ARGUMENT...]
wanted=$1
shift
traxovados "$@" &
program=$!
for _ in $(seq 120); do
  if xwininfo -root -tree | grep -qF -- "$wanted"; then
    kill "$program"
    exit 0
  fi
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
echo "windows:" >&2
xwininfo -root -tree | grep -E '^\s+0x[0-9a-f]+ "' >&2
kill "$program" 2>/dev/null
exit 1
