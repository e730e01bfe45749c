#!/usr/bin/env bash
# Builds the game (release) and launches it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vestral-block
exec build/release/vestral-block "$@"
