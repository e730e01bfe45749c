#!/usr/bin/env bash
# Builds SDL2 for WebAssembly from Debian's own source package and installs it into a cache
# outside the work tree, keyed by its version; prints the install prefix on its last line.
# A second run with the same version finds the cache and does nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="${VB_WEB_SDL_VERSION:-2.26.5+dfsg-1}"
cache_root="${VB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vestral-block-web}"
prefix="$cache_root/sdl2-${version}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each step's wall time goes to stderr, so a CI log shows where the time went.
t0=$EPOCHREALTIME
lap() { awk -v a="$t0" -v b="$EPOCHREALTIME" -v w="$1" 'BEGIN { printf "web-sdl: %s took %.1f s\n", w, b - a }' >&2; t0=$EPOCHREALTIME; }

work="$(mktemp -d "${TMPDIR:-/tmp}/vb-web-sdl.XXXXXX")"
# VB_WEB_SDL_KEEP=1 keeps the unpacked source and SDL's build tree (its logs) for a look.
if [ "${VB_WEB_SDL_KEEP:-0}" = 1 ]; then echo "web-sdl: keeping $work" >&2; else trap 'rm -rf "$work"' EXIT; fi
cd "$work"
echo "web-sdl: fetching the SDL2 source package $version" >&2
if ! apt-get source --download-only "libsdl2=$version" >&2 2>"$work/apt.err"; then
  cat "$work/apt.err" >&2
  echo "web-sdl: cannot fetch the source package; scripts/setup-web.sh adds the deb-src line it needs" >&2
  exit 1
fi
orig=$(ls libsdl2_*.orig.tar.* | head -n1)
mkdir src && tar -xf "$orig" -C src --strip-components=1
lap "fetching and unpacking"

jobs="${VB_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
# SDL's configure asks the compiler about ~160 headers, functions and flags one at a time,
# which takes minutes. The answers only depend on SDL's and emscripten's versions, so
# web/sdl-configure-checks.cmake holds them, taken from a full configure with these same
# versions, and seeds CMake's cache: the configure then takes seconds and writes the same
# SDL_config.h. With other versions (or VB_WEB_SDL_SEED=0) SDL asks the compiler again.
emcc_version="$(emcc -dumpversion)"
checks="$root/web/sdl-configure-checks.cmake"
seed=()
if [ "${VB_WEB_SDL_SEED:-1}" = 1 ] && [ -f "$checks" ] &&
   head -n 1 "$checks" | grep -qxF "# SDL2 $version, emcc $emcc_version"; then
  seed=(-C "$checks")
  echo "web-sdl: configuring SDL2 for WebAssembly (its compiler checks from $(basename "$checks"))" >&2
else
  echo "web-sdl: configuring SDL2 for WebAssembly (slow: each check runs the compiler)" >&2
fi
emcmake cmake "${seed[@]}" -S src -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }
lap "configuring"
# A full configure leaves its answers beside the installed SDL, ready to become the seed for
# these versions (copy it over web/sdl-configure-checks.cmake).
write_checks() {
  echo "# SDL2 $version, emcc $emcc_version"
  echo "# SDL's configure checks for WebAssembly (scripts/web-sdl.sh writes this after a full configure)."
  sed -n -E 's/^((HAVE_[A-Za-z0-9_]+)|STDC_HEADERS|LIBC_IS_GLIBC):INTERNAL=(.*)$/set(\1 "\3" CACHE INTERNAL "")/p' build/CMakeCache.txt |
    LC_ALL=C sort
}
echo "web-sdl: building SDL2" >&2
cmake --build build -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
lap "building"
rm -rf "$prefix.partial"
cmake --install build >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
[ ${#seed[@]} -eq 0 ] && write_checks >"$prefix.partial/sdl-configure-checks.cmake"
touch "$prefix.partial/.complete"
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
