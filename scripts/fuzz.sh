#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
shopt -s nullglob
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "== $name for ${secs}s"
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -max_len=65536 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
done
