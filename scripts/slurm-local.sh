#!/usr/bin/env bash
# A single-node Slurm on this machine for the tests and benchmarks: munged,
# slurmctld and slurmd run as the calling user with every file (configuration,
# key, sockets, state, spool, logs) under one folder, never in /etc or /var.
#
#   scripts/slurm-local.sh start STATE_DIR   # starts the daemons, waits until the node takes jobs
#   scripts/slurm-local.sh stop STATE_DIR    # cancels what is left, stops the daemons of STATE_DIR
#   scripts/slurm-local.sh status STATE_DIR  # exit 0 when the node takes jobs
#
# Clients find the cluster through SLURM_CONF=STATE_DIR/slurm.conf. Each state
# folder gets its own ports, so two checkouts can run their tests side by side.
# Exit code 77 (skip) when the Slurm or munge programs are missing, except with
# CI=true, where that is a failure like any other.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop|status STATE_DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
action=$1
mkdir -p "$2"
state=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
conf=$state/slurm.conf
export SLURM_CONF=$conf
# Ports from the folder's name: 20000..39998, the node daemon on the next one.
port=$((20000 + ($(printf '%s' "$state" | cksum | cut -d' ' -f1) % 10000) * 2))
# Sockets live in a short folder of their own: a socket's path may not exceed 107 bytes.
run=/tmp/traxo-slurm-$port

# The daemons sit in /usr/sbin, which a plain user's PATH may lack.
PATH=$PATH:/usr/sbin:/sbin

log() { echo "slurm-local: $*" >&2; }

pid_of() {
  local file=$state/$1.pid
  [ -s "$file" ] || return 1
  local pid
  pid=$(cat "$file")
  kill -0 "$pid" 2>/dev/null || return 1
  echo "$pid"
}

stop_daemon() {
  local name=$1 pid
  pid=$(pid_of "$name") || { rm -f "$state/$name.pid"; return 0; }
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    log "$name ($pid) did not stop on TERM; killing it"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$state/$name.pid"
}

node_ready() {
  [ -f "$conf" ] || return 1
  local node_state
  node_state=$(sinfo --noheader --format=%t 2>/dev/null | head -n 1) || return 1
  case $node_state in
  idle | mix | alloc) return 0 ;;
  *) return 1 ;;
  esac
}

stop_all() {
  if pid_of slurmctld >/dev/null; then
    # Tasks still running are ended through the cluster, so no job step outlives its daemons.
    scancel --full --quiet --user="$(id -un)" 2>/dev/null || true
    for _ in $(seq 50); do
      [ -z "$(squeue --noheader --states=all --format=%i 2>/dev/null | head -n 1)" ] && break
      squeue --noheader --states=R,CG,PD --format=%i 2>/dev/null | grep -q . || break
      sleep 0.2
    done
  fi
  stop_daemon slurmd
  stop_daemon slurmctld
  stop_daemon munged
  rm -rf "$run"
}

start_all() {
  for program in munged slurmctld slurmd sbatch; do
    if ! command -v "$program" >/dev/null; then
      if [ "${CI:-}" = true ]; then
        log "$program is missing; scripts/install-deps.sh installs slurm-wlm and munge"
        exit 1
      fi
      log "$program is missing (install slurm-wlm and munge); the Slurm tests are skipped"
      exit 77
    fi
  done
  stop_all # a run that was killed may have left daemons of this folder

  local host cpus user
  host=$(hostname -s)
  cpus=$(nproc)
  user=$(id -un)

  mkdir -p "$state/munge" "$state/slurmctld" "$run/slurmd"
  chmod 700 "$state/munge" "$run"
  if [ ! -s "$state/munge/munge.key" ]; then
    dd if=/dev/urandom of="$state/munge/munge.key" bs=1024 count=1 status=none
  fi
  chmod 400 "$state/munge/munge.key"
  munged --force --socket="$run/munge.socket" --key-file="$state/munge/munge.key" \
    --pid-file="$state/munged.pid" --log-file="$state/munge/munged.log" --seed-file="$state/munge/munged.seed"

  sed -e "s|@STATE@|$state|g" -e "s|@RUN@|$run|g" -e "s|@HOST@|$host|g" -e "s|@CPUS@|$cpus|g" -e "s|@USER@|$user|g" \
    -e "s|@CTLD_PORT@|$port|g" -e "s|@SLURMD_PORT@|$((port + 1))|g" -e "s|@PARTITION@|traxo|g" \
    "$root/packaging/slurm/slurm.conf.in" >"$conf"
  # -c: no jobs from an earlier start of this folder.
  slurmctld -c -f "$conf"
  slurmd -f "$conf"

  for _ in $(seq 150); do
    if node_ready; then
      log "node $host with $cpus CPUs takes jobs (SLURM_CONF=$conf)"
      return 0
    fi
    # A node left down by an earlier start is brought back.
    scontrol update nodename="$host" state=resume 2>/dev/null || true
    sleep 0.2
  done
  log "the node did not come up within 30 s; the logs are in $state"
  tail -n 20 "$state/slurmctld.log" "$state/slurmd.log" "$state/munge/munged.log" >&2 || true
  stop_all
  exit 1
}

case $action in
start) start_all ;;
stop) stop_all ;;
status) node_ready ;;
*) usage ;;
esac
