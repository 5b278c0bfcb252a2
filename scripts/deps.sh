#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs to build, run and test.
# As root it runs apt-get itself; otherwise it prints the exact command to run.
#   scripts/deps.sh           what scripts/test.sh and scripts/play.sh need
#   scripts/deps.sh --fuzz    and clang with libFuzzer, for the fuzz build (scripts/fuzz.sh)
#   scripts/deps.sh --package and lintian, Debian's checker of the package (scripts/package.sh)
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libjpeg62-turbo-dev libpng-dev
  libsqlite3-dev sqlite3 libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libfontconfig-dev libcairo2-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
  desktop-file-utils appstream groff-base
)
if [ "${1:-}" = "--fuzz" ]; then
  # Debian 12's clang is clang 14; libFuzzer is in its runtime package, which is only recommended.
  PACKAGES+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = "--package" ]; then
  PACKAGES+=(lintian)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $cmd
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi
