#!/usr/bin/env bash
# Builds SDL2 for WebAssembly from Debian's own source package and installs it into a cache
# outside the work tree, keyed by its version; prints the install prefix on its last line.
# A second run with the same version finds the cache and does nothing.
set -euo pipefail
version="${VB_WEB_SDL_VERSION:-2.26.5+dfsg-1}"
cache_root="${VB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vestral-block-web}"
prefix="$cache_root/sdl2-${version}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vb-web-sdl.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "web-sdl: fetching the SDL2 source package $version" >&2
if ! apt-get source --download-only "libsdl2=$version" >&2 2>"$work/apt.err"; then
  cat "$work/apt.err" >&2
  echo "web-sdl: cannot fetch the source package; scripts/setup-web.sh adds the deb-src line it needs" >&2
  exit 1
fi
orig=$(ls libsdl2_*.orig.tar.* | head -n1)
mkdir src && tar -xf "$orig" -C src --strip-components=1

jobs="${VB_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
echo "web-sdl: configuring SDL2 for WebAssembly (slow: each check runs the compiler)" >&2
emcmake cmake -S src -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }
echo "web-sdl: building SDL2" >&2
cmake --build build -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
rm -rf "$prefix.partial"
cmake --install build >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
touch "$prefix.partial/.complete"
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
