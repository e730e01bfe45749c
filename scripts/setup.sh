#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# As root it runs apt-get itself; otherwise it prints the one command to run.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libstb-dev nlohmann-json3-dev libgl1-mesa-dri libegl1
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-play fonts-bebas-neue fonts-dejavu-core
  desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
