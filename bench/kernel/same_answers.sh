#!/usr/bin/env bash
# The nine standard groundwater runs (Maize, DEMOXAL and DEMOXAL-M1, 1901-1926) simulated by two kernels,
# and their answers compared by compare_answers.py. Three comparisons:
#   old against new;
#   old against itself at half its ThetaTol: how far the answers move with a change of the solver's
#     tolerance alone;
#   at the automatically irrigated locations, old against new with the old kernel's own irrigation gifts
#     read from a file: an automatic gift falls on the day the head at the tensiometer crosses its
#     threshold, so any change of the heads, however small, can move a gift to another day.
# The runs are made as a user makes them, with the command-line program of the build's stage in a home
# folder of their own.
# Usage: same_answers.sh OLD_VADOSMODEL NEW_VADOSMODEL [FOLDER]   (exit 0 when old and new agree)
set -euo pipefail
old=$(realpath "$1") new=$(realpath "$2")
folder=$(realpath -m "${3:-$(mktemp -d)}")
here=$(cd "$(dirname "$0")" && pwd)
cli=${TRAXO_CLI:-$here/../../build/stage/bin/traxovados-cli}
locations=(Cork Uppsala DeBilt Poznan Graz Rennes Szeged Valladolid Badajoz)

mkdir -p "$folder/home"
export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config XDG_DATA_HOME=$folder/home/.local/share
db=$folder/standard.fdb
[[ -e $db ]] || "$cli" create-database "$db" >/dev/null
project=$("$cli" --database "$db" --yes wizard groundwater --crops Maize \
  --locations "$(IFS=,; echo "${locations[*]}")" --substance DEMOXAL --application-scheme SOIL_EMG-1 \
  --repeat-interval 1 | sed -n 's/^Generated [0-9]* runs in project \([0-9]*\)$/\1/p')

# One input folder per location: the run's input file and the side files written beside it.
"$cli" --database "$db" runs --project "$project" | tail -n +2 | while IFS=$'\t' read -r id _ name _; do
  location=${name#Maize-}
  mkdir -p "$folder/input/$location"
  "$cli" --database "$db" input-file "$id" --output "$folder/input/$location/$id.qvd" >/dev/null
done

# case KERNEL CASE LOCATION [sed expression]: a copy of the location's input folder, edited, run.
case_folder() {
  local kernel=$1 case=$2 location=$3 edit=${4:-}
  local dir=$folder/$case/$location
  rm -rf "$dir" && mkdir -p "$dir" && cp "$folder/input/$location"/* "$dir/"
  local qvd=("$dir"/*.qvd)
  [[ -z $edit ]] || sed -i -e "$edit" "${qvd[0]}"
  echo "$kernel ${qvd[0]}"
}
# shellcheck disable=SC2016 # the inner shell expands them
run_all() { # runs the "KERNEL QVD" lines of stdin, as many at once as there are cores
  xargs -P "$(nproc)" -L 1 sh -c 'cd "$(dirname "$1")" && "$0" "$1" >stdout.txt 2>&1 || echo "failed: $1" >&2'
}

daily_irrigation='s/^[A-Za-z]*\( *OptDelTimPrn\)/Day\1/; s/^No\( *print_FlvLiqIrr\)/Yes\1/; s/^Yes\( *OptDelOutFiles\)/No\1/'
for location in "${locations[@]}"; do
  case_folder "$old" old "$location"
  case_folder "$new" new "$location"
  half=$(awk '$2 == "ThetaTol" { print $1 / 2 }' "$folder/input/$location"/*.qvd)
  case_folder "$old" old-half-tol "$location" "s/^[0-9.eE+-]*\( *ThetaTol\)/$half\1/"
  if grep -q '_AUTO *OptIrr' "$folder/input/$location"/*.qvd; then
    case_folder "$old" old-irrigation-days "$location" "$daily_irrigation"
  fi
done | run_all

# The old kernel's gifts (day by day from the cumulative irrigation it printed) as an irrigation file,
# and both kernels run with it instead of the automatic irrigation.
for days in "$folder"/old-irrigation-days/*/; do
  [[ -d $days ]] || continue
  location=$(basename "$days")
  gifts=$folder/input-same-irrigation/$location
  rm -rf "$gifts" && mkdir -p "$gifts" && cp "$folder/input/$location"/* "$gifts/"
  awk '$3 == "FlvLiqIrr" { mm = ($4 - last) * 1000; last = $4; if (mm > 1e-6) printf "%s %.10g\n", $2, mm }' \
    "$days"/*.out | { echo "table IrrTab (mm)"; cat; echo "end_table"; } >"$gifts/OLD_GIFTS.irr"
  sed -i -e 's/^\([A-Z]*\)_AUTO\( *OptIrr\)/\1\2\nOLD_GIFTS         IrrigationData/' "$gifts"/*.qvd
done
for gifts in "$folder"/input-same-irrigation/*/; do
  [[ -d $gifts ]] || continue
  location=$(basename "$gifts")
  for kernel in old new; do
    dir=$folder/$kernel-same-irrigation/$location
    rm -rf "$dir" && mkdir -p "$dir" && cp "$gifts"/* "$dir/"
    qvd=("$dir"/*.qvd)
    [[ $kernel == old ]] && echo "$old ${qvd[0]}" || echo "$new ${qvd[0]}"
  done
done | run_all

echo "Runs in $folder"
python3 "$here/compare_answers.py" "$folder"
