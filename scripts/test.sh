#!/usr/bin/env bash
# Installs what is missing, builds everything from nothing and runs every test: first in the
# normal build (build/), then again under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/).
#   scripts/test.sh              both builds
#   scripts/test.sh --quick      the normal build only
#   scripts/test.sh --sanitize   the sanitizer build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
presets=(default sanitize)
case "${1:-}" in
  "") ;;
  --quick) presets=(default) ;;
  --sanitize) presets=(sanitize) ;;
  *) echo "usage: scripts/test.sh [--quick | --sanitize]" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
