#!/usr/bin/env bash
# Builds the Debian package of the game: a release build in build-package/, installed under
# /usr by CPack, its library dependencies found by dpkg-shlibdeps. The .deb lands in out/.
#   scripts/package.sh            build and package
#   scripts/package.sh --test     and run the install tree's tests (tests/packaging) first
# JOBS=N limits the parallel compiles (default: every core).
# Install it with: sudo apt-get install ./out/spotfive_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: scripts/package.sh [--test]" >&2; exit 2 ;;
esac
scripts/deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-package
tests=OFF
[ "$run_tests" -eq 1 ] && tests=ON
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPOT_BUILD_BENCH=OFF \
  -DSPOT_BUILD_TESTS="$tests" -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j "$jobs"
if [ "$run_tests" -eq 1 ]; then
  ctest --test-dir "$build" -L packaging --output-on-failure
fi
mkdir -p out
rm -f out/spotfive_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$PWD/out" >/dev/null
rm -rf out/_CPack_Packages
deb=$(ls out/spotfive_*.deb)
echo "$deb: $(du -h "$deb" | cut -f1)"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Installed-Size
