#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything from nothing and runs every test: first in the
# normal build (build/), then again under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/), then the browser's build (build-web/, scripts/web.sh) played in headless
# Chromium (tests/web).
#   scripts/test.sh              all three
#   scripts/test.sh --quick      the normal build only
#   scripts/test.sh --sanitize   the sanitizer build only
#   scripts/test.sh --web        the browser's build and its test only
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(default sanitize)
web=1
case "${1:-}" in
  "") ;;
  --quick) presets=(default); web=0 ;;
  --sanitize) presets=(sanitize); web=0 ;;
  --web) presets=() ;;
  *) echo "usage: scripts/test.sh [--quick | --sanitize | --web]" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
if [ "${#presets[@]}" -gt 0 ]; then
  scripts/deps.sh
fi
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
if [ "$web" = 1 ]; then
  echo "== web build"
  scripts/web.sh
  echo "== web test"
  if ! command -v npm > /dev/null; then
    if [ "$(id -u)" = 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs npm
    else
      echo "the web test needs npm: sudo apt-get install --no-install-recommends nodejs npm" >&2
      exit 1
    fi
  fi
  # puppeteer-core from npm, as package-lock.json pins it; it drives Debian's chromium and
  # never downloads a browser of its own.
  if [ ! -d tests/web/node_modules/puppeteer-core ] ||
     [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
  # The same command as the ctest test web_game; here a skip is a failure: the build is there.
  status=0
  node tests/web/web_test.js build-web build-web-test || status=$?
  if [ "$status" -ne 0 ]; then
    echo "the web test failed (exit $status)" >&2
    exit 1
  fi
fi
