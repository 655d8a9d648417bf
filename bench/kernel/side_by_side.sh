#!/usr/bin/env bash
# Times two commands in turn (A B A B ...) after one warm-up run each and prints the median CPU
# seconds (user + system) of each and the median of the ratios A/B pair by pair, so a comparison
# holds while the machine's speed drifts. Run it pinned, one at a time, e.g.
#   taskset -c 4-14 bench/kernel/side_by_side.sh 5 "old/kernel_bench" "build/bench-bin/kernel_bench"
# Usage: side_by_side.sh RUNS 'COMMAND A' 'COMMAND B' (each split into words as the shell splits them).
set -euo pipefail
runs=$1 a=$2 b=$3
times=$(mktemp)
trap 'rm -f "$times"' EXIT
cpu() { # the CPU seconds of one run of "$@", its output thrown away
  /usr/bin/time -o "$times" -f '%U %S' "$@" >/dev/null 2>&1
  awk '{ print $1 + $2 }' "$times"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# shellcheck disable=SC2086
cpu $a >/dev/null && cpu $b >/dev/null
as=() bs=() rs=()
for ((i = 0; i < runs; ++i)); do
  # shellcheck disable=SC2086
  ta=$(cpu $a) tb=$(cpu $b)
  as+=("$ta") bs+=("$tb") rs+=("$(awk -v x="$ta" -v y="$tb" 'BEGIN { print x / y }')")
done
echo "A: $a"
echo "B: $b"
echo "A CPU s, median of $runs: $(printf '%s\n' "${as[@]}" | median)  (runs: ${as[*]})"
echo "B CPU s, median of $runs: $(printf '%s\n' "${bs[@]}" | median)  (runs: ${bs[*]})"
echo "A/B, median of the pairs: $(printf '%s\n' "${rs[@]}" | median)"
