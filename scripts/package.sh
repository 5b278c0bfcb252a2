#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of the game: a release build in build-package/, installed under
# /usr by CPack, their library dependencies found by dpkg-shlibdeps. The .debs land in out/:
# spotfive (the game) and spotfive-tools (the authoring tools).
#   scripts/package.sh            build and package
#   scripts/package.sh --test     and run the install tree's tests (tests/packaging) first, and
#                                 Debian's checker, lintian, on the packages (it must report
#                                 neither an error nor a warning)
# JOBS=N limits the parallel compiles (default: every core).
# Install them with: sudo apt-get install ./out/spotfive_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: scripts/package.sh [--test]" >&2; exit 2 ;;
esac
scripts/deps.sh
if [ "$run_tests" -eq 1 ]; then
  # lintian is only the checker's: without it (and without root to install it) the packages
  # are still made, and the check is skipped with a message.
  scripts/deps.sh --package || true
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-package
tests=OFF
[ "$run_tests" -eq 1 ] && tests=ON
# Debian's own flags for packages, with every hardening (fortified functions, stack protector,
# read-only relocations bound at start), as dpkg-buildpackage would set them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPOT_BUILD_BENCH=OFF \
  -DSPOT_BUILD_TESTS="$tests" -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$jobs"
if [ "$run_tests" -eq 1 ]; then
  ctest --test-dir "$build" -L packaging --output-on-failure
fi
mkdir -p out
rm -f out/spotfive_*.deb out/spotfive-tools_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$PWD/out" >/dev/null
rm -rf out/_CPack_Packages
debs=(out/spotfive_*.deb out/spotfive-tools_*.deb)
for deb in "${debs[@]}"; do
  echo "$deb: $(du -h "$deb" | cut -f1)"
  dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends Installed-Size
done
if [ "$run_tests" -eq 1 ]; then
  if command -v lintian >/dev/null; then
    # Every tag of the error and warning levels fails the check (info and pedantic tags are
    # printed, not counted). lintian's notice about running as root is left out.
    report=$(lintian --display-info "${debs[@]}" 2>&1 |
             grep -v "running with root privileges is not recommended" || true)
    [ -n "$report" ] && echo "$report"
    if echo "$report" | grep -q "^[EW]: "; then
      echo "lintian: the packages have errors or warnings (above)" >&2
      exit 1
    fi
    echo "lintian: no error and no warning on ${debs[*]}"
  else
    echo "SKIPPED: lintian is missing: the packages are not checked (Debian package lintian;" \
         "scripts/deps.sh --package installs it)"
  fi
fi
