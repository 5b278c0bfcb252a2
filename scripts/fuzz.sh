#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes every target of tests/fuzz for SECONDS each (default 60) on all cores, starting from
# the committed corpora and dictionaries, and prints the executions and findings of each.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 600 image prefs
# FUZZ_JOBS sets the number of parallel workers (default: every core); FUZZ_RUNS stops a target
# once it has run that many inputs (SECONDS still bounds it). Builds the fuzz preset
# (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/. New inputs
# go to build-fuzz/fuzz/corpus/TARGET, findings (crash-*, leak-*, timeout-*, oom-*) to
# build-fuzz/fuzz/findings/TARGET, the output of each run to build-fuzz/fuzz/logs/TARGET.log.
# A finding: a crash, a sanitizer report, a leak, an input running over 1 s, an allocation over
# 256 MB or a process over 2 GB. Exit 1 when there was one.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
runs=${FUZZ_RUNS:--1}
# A small quarantine: freed memory is still poisoned for the next few MB of allocations, which
# catches a use after free within an input, and SQLite and the JSON reader, which allocate at
# every step, run about twice as fast as with the default of 256 MB.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
# FUZZ_BUILD=0 fuzzes the build as it is, so that several runs can share it side by side.
if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  scripts/deps.sh --fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# The dictionary of each target's format, and the longest input worth trying.
dictionary() {
  case "$1" in
    scene | translations | promo_settings | switch_state | host_message) echo json ;;
    catalogue) echo xml ;;
    *) echo "$1" ;;
  esac
}
max_len() {
  case "$1" in
    # Past every limit of the scene loader (nesting, counts) and past a store of 32 small pages.
    scene | prefs) echo 16384 ;;
    image) echo 65536 ;;
    catalogue | translations) echo 32768 ;;
    host_message) echo 70000 ;;  # past the bridge's own limit of 64 KiB
    command_line) echo 1024 ;;
    *) echo 8192 ;;
  esac
}

out=build-fuzz/fuzz
rows=()
total_findings=0
for t in "${targets[@]}"; do
  bin=build-fuzz/tests/fuzz/fuzz_$t
  [ -x "$bin" ] || { echo "no fuzz target '$t'" >&2; exit 2; }
  mkdir -p "$out/corpus/$t" "$out/findings/$t/earlier" "$out/logs"
  # Findings of earlier runs are kept apart, so that the count is this run's.
  find "$out/findings/$t" -maxdepth 1 -type f -exec mv -t "$out/findings/$t/earlier" {} +
  log=$out/logs/$t.log
  echo "== fuzz_$t for ${seconds}s on $jobs workers"
  start=$(date +%s)
  # Fork mode keeps going after a finding and counts every one.
  "$bin" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -runs="$runs" \
    -max_total_time="$seconds" -timeout=1 -malloc_limit_mb=256 -rss_limit_mb=2048 \
    -max_len="$(max_len "$t")" -dict="tests/fuzz/dict/$(dictionary "$t").dict" \
    -artifact_prefix="$out/findings/$t/" \
    "$out/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1 || true
  elapsed=$(($(date +%s) - start))
  execs=$(grep -Eo '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  findings=$(find "$out/findings/$t" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  total_findings=$((total_findings + findings))
  rows+=("$(printf '%-18s %14s %9s %9s %9s' "$t" "${execs:-0}" "$elapsed" "$findings" "$corpus")")
done

echo
printf '%-18s %14s %9s %9s %9s\n' target executions seconds findings corpus
for row in "${rows[@]}"; do echo "$row"; done
[ "$total_findings" -eq 0 ] || { echo "findings are in $out/findings/" >&2; exit 1; }
