#!/usr/bin/env bash
# CPU and memory of a running game under Xvfb at 1280x720: the share of one core the whole
# process used (all its threads, from /proc), its resident memory and its peak, measured over
# a window after a warm-up.
#   bench/play_cpu.sh [--warmup S] [--window S] -- COMMAND [ARG ...]
# Prints: cpu_percent=... rss_mb=... peak_mb=... threads=...
set -euo pipefail
warmup=4
window=10
while [[ $# -gt 0 ]]; do
  case "$1" in
    --warmup) warmup="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: $0 [--warmup S] [--window S] -- COMMAND [ARG ...]" >&2; exit 2; }

measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended during the warm-up" >&2; return 1; fi
  local hz; hz=$(getconf CLK_TCK)
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  local t0 s0 t1 s1
  t0=$(ticks); s0=$(date +%s.%N)
  sleep "$window"
  t1=$(ticks); s1=$(date +%s.%N)
  local rss peak threads
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" -v rss="$rss" -v peak="$peak" -v th="$threads" \
    'BEGIN { printf "cpu_percent=%.1f rss_mb=%.1f peak_mb=%.1f threads=%d\n", 100 * (b - a) / hz / (e - s), rss / 1024, peak / 1024, th }'
}

if [[ -n "${DISPLAY:-}" ]]; then
  measure "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" --warmup "$warmup" --window "$window" -- "$@"
fi
