#!/usr/bin/env bash
# Installs what the browser build and its check need on top of scripts/setup.sh: Debian's
# emscripten, node's acorn for emcc's tools, Chromium for the headless check, and a deb-src
# line so scripts/web-sdl.sh can fetch Debian's SDL2 source package. As root it does this
# itself; otherwise it prints the commands to run.
set -euo pipefail
packages=(emscripten node-acorn chromium python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sources=/etc/apt/sources.list.d/vestral-block-src.sources
need_src=1
grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/ && need_src=0
if [ ${#missing[@]} -eq 0 ] && [ "$need_src" -eq 0 ]; then
  exit 0
fi
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -gt 0 ] && echo "Missing packages: ${missing[*]}; install them with: sudo apt-get install -y --no-install-recommends ${missing[*]}"
  [ "$need_src" -eq 1 ] && echo "No deb-src line: add one for '$suite' (for example in $sources) and run sudo apt-get update"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ "$need_src" -eq 1 ]; then
  cat >"$sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi
apt-get update -qq
[ ${#missing[@]} -gt 0 ] && apt-get install -y -qq --no-install-recommends "${missing[@]}"
exit 0
