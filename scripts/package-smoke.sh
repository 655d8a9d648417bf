#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (scripts/package.sh), checks it with lintian,
# installs it with apt-get, moves this checkout's build trees aside and, as a new user with an empty
# home folder, creates a database, generates and calculates one groundwater run, writes its report
# and a graph, and starts the desktop program under Xvfb up to the first-start choice. Then removes
# the package and checks that none of its files is left. Do not build in this checkout meanwhile:
# its build trees are away while the installed programs run. Needs root (or sudo) for apt-get and the
# temporary user. Exits non-zero, naming the step, on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

fail() {
  echo "package-smoke: FAILED: $*" >&2
  exit 1
}
step() { echo "package-smoke: $*"; }

"$root/scripts/install-deps.sh" --tests --package
deb=$("$root/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"
step "package $deb"

step "lintian"
lintian_out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q '^E: ' <<<"$lintian_out"; then fail "lintian reports errors"; fi

work=$(mktemp -d /tmp/traxo-smoke.XXXXXX)
chmod 755 "$work"
user=traxosmoke$$
aside=()
cleanup() {
  set +e
  for tree in "${aside[@]}"; do
    if [ -e "$tree" ]; then
      # Something wrote into the tree's place meanwhile (a build started during the smoke test).
      echo "package-smoke: $tree was made anew meanwhile; the moved tree is $root/.smoke-aside-$(basename "$tree")" >&2
    else
      mv "$root/.smoke-aside-$(basename "$tree")" "$tree"
    fi
  done
  if id "$user" >/dev/null 2>&1; then $SUDO userdel "$user" 2>/dev/null; fi
  $SUDO rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' traxovados 2>/dev/null | grep -q 'install ok installed'; then
  step "removing the traxovados installed before"
  $SUDO apt-get remove -y -qq traxovados >/dev/null
fi
step "apt-get install $deb"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
dpkg -L traxovados >"$work/files.txt"

step "nothing installed refers to the build tree"
for tree in "$root"/build*; do
  [ -d "$tree" ] || continue
  mv "$tree" "$root/.smoke-aside-$(basename "$tree")"
  aside+=("$tree")
done
while read -r file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  if grep -qF "$root/build" "$file"; then fail "$file names the build tree $root/build"; fi
  if readelf -d "$file" >/dev/null 2>&1 && readelf -d "$file" | grep -qE 'RPATH|RUNPATH'; then
    fail "$file carries a run path: $(readelf -d "$file" | grep -E 'RPATH|RUNPATH')"
  fi
done <"$work/files.txt"
ldd /usr/bin/traxovados /usr/bin/traxovados-cli | grep -q 'not found' && fail "a library of the programs is missing"
[ "$(stat -c %a /usr/share/traxovados/DatabaseTemplate/VadosDB.fdb)" = 644 ] || fail "the template is not mode 0644"

# A new user with nothing but an empty home folder.
home=$work/home
$SUDO useradd --home-dir "$home" --create-home --shell /bin/bash "$user"
as_user() {
  (cd "$home" && $SUDO runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$home" USER="$user" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    TMPDIR="$home/tmp" LANG=C.UTF-8 "$@")
}
as_user mkdir -p -m 700 "$home/tmp"
db=$home/study.fdb
cli() { as_user traxovados-cli --database "$db" "$@"; }

step "traxovados-cli create-database"
as_user traxovados-cli create-database "$db" || fail "create-database"
step "traxovados-cli wizard groundwater (Maize at Cork)"
generated=$(cli wizard groundwater --crops Maize --locations Cork --substance SAMPLIFEN \
  --application-scheme SOIL_EMG-1 --repeat-interval 1) || fail "wizard groundwater: $generated"
echo "$generated"
project=$(sed -n 's/^Generated 1 runs in project \([0-9]*\)$/\1/p' <<<"$generated")
[ -n "$project" ] || fail "wizard groundwater generated not exactly one run: $generated"
run=$(cli runs --project "$project" | awk -F'\t' 'NR == 2 { print $1 }')
[ -n "$run" ] || fail "runs --project $project lists no run"
cli select --all --project "$project" >/dev/null || fail "select --all"
step "traxovados-cli calculate --cores 1 (run $run)"
# Its own "N passed, M failed" line stays in a log: CI's output ends with the test suite's.
cli calculate --project "$project" --cores 1 >"$work/calculate.log" 2>&1 ||
  { cat "$work/calculate.log"; fail "calculate"; }
grep -qx '1 passed, 0 failed' "$work/calculate.log" || { cat "$work/calculate.log"; fail "calculate: the run did not pass"; }
step "traxovados-cli report"
cli report "$run" --html "$home/report.htm" >/dev/null || fail "report"
[ -s "$home/report.htm" ] || fail "report wrote no page"
step "traxovados-cli graph --png"
cli graph "$run" system_waterbal --png "$home/wb.png" >/dev/null || fail "graph"
[ "$(head -c 4 "$home/wb.png" | tail -c 3)" = PNG ] || fail "graph wrote no PNG picture"

# The desktop program under Xvfb as the new user, with aFolder as its home.
install -m 755 "$root/scripts/package-smoke-window.sh" "$work/window.sh"
desktop() {
  local folder=$1
  shift
  (cd "$folder" && $SUDO runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$folder" USER="$user" \
    XDG_CONFIG_HOME="$folder/.config" XDG_DATA_HOME="$folder/.local/share" XDG_CACHE_HOME="$folder/.cache" \
    XDG_RUNTIME_DIR="$folder/tmp" TMPDIR="$folder/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$work/window.sh" "$@")
}

step "traxovados under Xvfb with an empty home reaches \"First time use...\""
fresh=$work/fresh
$SUDO install -d -m 700 -o "$user" "$fresh" "$fresh/tmp"
desktop "$fresh" '"First time use..."' ||
  fail "the desktop program did not reach \"First time use...\" (asked for the substance library, or ended)"
step "traxovados FILE.fdb opens that database"
desktop "$home" "Database: $db" "$db" || fail "traxovados \"$db\" did not open the database"

step "apt-get remove traxovados"
$SUDO apt-get remove -y -qq traxovados >/dev/null || fail "apt-get remove"
left=()
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # Shared folders (/usr/share/icons, ...) stay; the package's own go.
    case $path in *traxovados*) [ -e "$path" ] && left+=("$path") ;; esac
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$work/files.txt"
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
step "passed"
