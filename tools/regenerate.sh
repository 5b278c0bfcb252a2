#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the bundled level pack, the sprites and the sounds in assets/ and the web app's
# icons (platform/web/page/icons) with our own tools, then checks the pack. The normal build never does this; the generated files are committed.
# Usage: tools/regenerate.sh [BIN_DIR]
#   BIN_DIR holds spotfive-levels, spotfive-art and spotfive-sound; without it the tools are built
#   first in build-tools/ at the repository root.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-}"
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build-tools" -DSPOT_BUILD_TESTS=OFF -DSPOT_BUILD_BENCH=OFF > /dev/null
  cmake --build "$root/build-tools" -j"$(nproc)" --target spotfive-levels spotfive-art spotfive-sound
  bin="$root/build-tools/tools"
fi
jobs="$(nproc)"
rm -f "$root"/assets/levels/level_*_[ab].jpg "$root"/assets/levels/level_*.scene "$root/assets/data.xml"
"$bin/spotfive-levels" generate --out "$root/assets" --count 200 --seed 1 --jobs "$jobs" > /dev/null
rm -f "$root"/assets/sprites/*.png
"$bin/spotfive-art" --out "$root/assets/sprites"
icons="$root/platform/web/page/icons"
for size in 192 512; do
  "$bin/spotfive-art" --draw app_icon "$size" "$icons/icon-$size.png"
  "$bin/spotfive-art" --draw-maskable "$size" "$icons/icon-maskable-$size.png"
done
"$bin/spotfive-art" --draw app_icon 48 "$icons/favicon-48.png"
rm -f "$root"/assets/sounds/*.ogg "$root"/assets/sounds/*.wav
"$bin/spotfive-sound" --out "$root/assets/sounds"
"$bin/spotfive-levels" check --detect --curve "$root/assets" > /dev/null
