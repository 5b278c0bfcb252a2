#!/usr/bin/env bash
# Installs what is missing, builds everything from nothing and runs every test.
#   scripts/test.sh              the normal build (build/)
#   scripts/test.sh --sanitize   the same tests under ASan and UBSan (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
