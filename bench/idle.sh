#!/usr/bin/env bash
# How much the game costs while nothing happens: runs the demo on the map in a
# window for a few seconds and prints the CPU share and wake-ups per second of
# the whole process and of each thread, from the process's own counters.
#
#   bench/idle.sh [BUILD_DIR] [SECONDS] [RUNS]     (defaults: build/release 10 3)
#
# Without a DISPLAY it starts its own Xvfb (a software-rendered X display).
# The audio goes to SDL's dummy device unless SDL_AUDIODRIVER says otherwise,
# so the synthesiser still renders in real time. Other work on the machine
# shows in the figures: compare runs made one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
seconds="${2:-10}"
runs="${3:-3}"
settle=3  # seconds for start-up and the first map frame
hz="$(getconf CLK_TCK)"

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/orvanta-gamedata" "$work/game"

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install -y xvfb)" >&2; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Per thread: "tid name cpu_ns voluntary_switches involuntary_switches". The
# processor time comes from schedstat, in nanoseconds: the tick-sampled times of
# /proc/PID/stat overcount a thread that wakes on the timer, as this one does.
sample_threads() {
  local pid=$1 task
  for task in /proc/"$pid"/task/*; do
    local tid=${task##*/} name ns vol invol
    name="$(tr ' ' '_' <"$task/comm")"
    ns="$(awk '{print $1}' "$task/schedstat")"
    vol="$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"
    invol="$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$task/status")"
    echo "$tid $name $ns $vol $invol"
  done
}

process_ticks() { sed 's/.*) //' /proc/"$1"/stat | awk '{print $12 + $13}'; }

printf "%-4s %-16s %8s %12s\n" run thread "cpu_%" "wakeups/s"
for run in $(seq "$runs"); do
  "$build/orvanta" "$work/game" --skip-intro >/dev/null 2>&1 &
  game_pid=$!
  sleep "$settle"
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early" >&2; exit 1; }
  before_cpu="$(process_ticks "$game_pid")"
  sample_threads "$game_pid" >"$work/before"
  sleep "$seconds"
  after_cpu="$(process_ticks "$game_pid")"
  sample_threads "$game_pid" >"$work/after"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  pid=$game_pid
  game_pid=""
  # Threads present at both samples, grouped by name without its number; the
  # main thread is the one whose id is the process id.
  LC_ALL=C join <(LC_ALL=C sort "$work/before") <(LC_ALL=C sort "$work/after") |
    awk -v s="$seconds" -v run="$run" -v main="$pid" '
    {
      group = $2
      if ($1 == main) group = "main thread"
      else sub(/[-$:]?[0-9]+$/, "", group)
      cpu[group] += ($7 - $3) / 1e9 / s * 100
      wake[group] += ($8 - $4) / s
      total_cpu += ($7 - $3) / 1e9 / s * 100
      total_wake += ($8 - $4) / s
    }
    END {
      printf "%-4s %-16s %8.1f %12.0f\n", run, "main thread", cpu["main thread"], wake["main thread"]
      for (g in cpu) if (g != "main thread") printf "%-4s %-16s %8.1f %12.0f\n", run, g, cpu[g], wake[g]
      printf "%-4s %-16s %8.1f %12.0f\n", run, "(process)", total_cpu, total_wake
    }'
  awk -v s="$seconds" -v hz="$hz" -v run="$run" -v b="$before_cpu" -v a="$after_cpu" \
    'BEGIN { printf "%-4s %-16s %8.1f\n", run, "(tick-sampled)", (a - b) / hz / s * 100 }'
done
