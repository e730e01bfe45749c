#!/usr/bin/env bash
# Builds the game for the browser: build/web/ holds index.html, vestral-block.js, .wasm and
# .data (the levels, catalogues and fonts). Serve that folder over HTTP and open index.html;
# index.html?level=1-1&autoplay=1 lets the bot play a level.
# Needs Debian's emscripten (scripts/setup-web.sh installs it); SDL2 for WebAssembly is built
# once from Debian's source package and cached outside the work tree (scripts/web-sdl.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if ! command -v emcc >/dev/null || ! command -v emcmake >/dev/null; then
  echo "web.sh: emscripten is missing; run scripts/setup-web.sh" >&2
  exit 1
fi
jobs="${VB_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
export VB_WEB_JOBS="$jobs"

t0=$EPOCHREALTIME
lap() { awk -v a="$t0" -v b="$EPOCHREALTIME" -v w="$1" 'BEGIN { printf "web.sh: %s took %.1f s\n", w, b - a }' >&2; t0=$EPOCHREALTIME; }
prefix="$("$root/scripts/web-sdl.sh" | tail -n 1)"
lap "SDL2 for WebAssembly"
mkdir -p "$root/build"
obj="$root/build/web-obj"
out="$root/build/web"
emcmake cmake -S "$root" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE="${VB_WEB_BUILD_TYPE:-Release}" \
  -DVB_TESTS=OFF -DVB_BENCH=OFF -DVB_WEB_SDL_PREFIX="$prefix" >"$obj.configure.log" 2>&1 ||
  { tail -n 40 "$obj.configure.log" >&2; exit 1; }
lap "configuring"
cmake --build "$obj" -j"$jobs"
lap "building the game"

rm -rf "$out"
mkdir -p "$out"
# The page's loading bar needs the download sizes up front (a gzip-serving host hides them).
sed -e "s/@WASM_SIZE@/$(stat -c %s "$obj/vestral-block.wasm")/" -e "s/@DATA_SIZE@/$(stat -c %s "$obj/vestral-block.data")/" \
  "$root/web/index.html" >"$out/index.html"
cp "$obj/vestral-block.js" "$obj/vestral-block.wasm" "$obj/vestral-block.data" \
  "$obj/vestral-block-music.js" "$obj/vestral-block-music.wasm" "$out/"
echo "web.sh: built $out"
for f in "$out"/*; do
  printf '  %-20s %9d bytes, %9d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
