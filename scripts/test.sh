#!/usr/bin/env bash
# Builds everything (release, warnings as errors) and runs the whole test suite, checks the
# installed copy and the Debian package, then runs the suite again under address +
# undefined sanitizers and each fuzz target for a short, bounded time. --quick runs only the
# first suite. With VB_PRUNE_BUILDS=1 (CI sets it) each build folder is removed once its
# stage has passed, so a small disk holds the run.
set -euo pipefail
cd "$(dirname "$0")/.."
asan=1; fuzz=1
for a in "$@"; do
  case "$a" in
    --quick) asan=0; fuzz=0 ;;
    *) echo "unknown option: $a (use --quick)"; exit 2 ;;
  esac
done
jobs=$(nproc)
prune() {
  if [ "${VB_PRUNE_BUILDS:-0}" = 1 ]; then
    rm -rf "$1"
    echo "test.sh: $1 removed (VB_PRUNE_BUILDS=1); $(df -h --output=avail . | tail -n 1 | tr -d ' ') free"
  fi
}
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
# The installed copy and the Debian package (on CI, as root, the package is installed too).
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  scripts/install-check.sh --apt build/ci
else
  scripts/install-check.sh build/ci
fi
prune build/ci
if [ $asan -eq 1 ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
  prune build/asan
fi
if [ $fuzz -eq 1 ]; then
  scripts/fuzz.sh 30
  prune build/fuzz
fi
