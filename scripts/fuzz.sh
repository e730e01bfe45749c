#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
cmake --preset fuzz >/dev/null
shopt -s nullglob
# Only the fuzz targets and what they need, not the whole game a second time.
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"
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
