#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A long random-play soak: the monkey (spotfive --headless --monkey SECONDS) plays one run per
# seed, the runs side by side, in the sanitizer build; then the figures of every run and of the
# whole soak (docs/soak.md).
#   scripts/soak.sh [SEEDS] [SECONDS]      e.g. scripts/soak.sh 24 15000   (about 10,000 games)
# SOAK_BUILD=DIR uses the spotfive of that build folder (default: the sanitize preset's
# build-sanitize/, configured and built when needed); SOAK_JOBS parallel runs (default: every
# core); SOAK_FIRST_SEED the first seed (default 1). Each run's report and log are kept in
# SOAK_OUT (default build-soak-<date>/). The seeds that once found something play too, each
# at least as long as it took to find it (REGRESSION_SEEDS below).
# A finding: an exception entry, an input lock closed over 10 s, a sanitizer report or a leak,
# resident memory at the end more than 5% above that after the first hundred games, a screen
# state that no run reached. Exit 1 when there was one.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-24}
seconds=${2:-15000}
case "$seeds$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/soak.sh [SEEDS] [SECONDS]" >&2; exit 2 ;;
esac
jobs=${SOAK_JOBS:-$(nproc 2>/dev/null || echo 2)}
first=${SOAK_FIRST_SEED:-1}
build=${SOAK_BUILD:-}
if [ -z "$build" ]; then
  scripts/deps.sh
  cmake --preset sanitize >/dev/null
  build=build-sanitize
fi
cmake --build "$build" -j "$jobs" --target spotfive >/dev/null
exe=$build/app/spotfive
out=${SOAK_OUT:-build-soak-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$out"
# Saved data on a memory file system when there is one: the soak measures the game, not the
# disk's syncs.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/spotfive-soak.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Leaks are looked for at the end of each run; a small quarantine keeps the allocator's own
# hoard from passing for growth of the game's memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16:malloc_context_size=20}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# seed:seconds of the runs that found a fault, kept so that the fault stays found: 123 left
# the input lock shut for good in the help after 59,809 s (a page's fade cut off by its view).
REGRESSION_SEEDS="123:60400"
runs=()
for ((seed = first; seed < first + seeds; seed++)); do runs+=("$seed:$seconds"); done
for r in $REGRESSION_SEEDS; do
  seed=${r%%:*} at_least=${r##*:} kept=0
  for i in "${!runs[@]}"; do
    if [ "${runs[$i]%%:*}" = "$seed" ]; then
      kept=1
      [ "$seconds" -lt "$at_least" ] && runs[$i]=$seed:$at_least
    fi
  done
  [ "$kept" = 1 ] || runs+=("$seed:$((seconds > at_least ? seconds : at_least))")
done

export exe out scratch
run_seed() {
  local seed=${1%%:*} seconds=${1##*:}
  set +e
  "$exe" --headless --monkey "$seconds" --seed "$seed" --lang en-US \
    --data-dir "$scratch/seed$seed" >"$out/seed$seed.report" 2>"$out/seed$seed.log"
  echo "exit $?" >>"$out/seed$seed.report"
  rm -rf "$scratch/seed$seed"
}
export -f run_seed
echo "soak: ${#runs[@]} seeds (from $first, and $REGRESSION_SEEDS), $seconds s of virtual time" \
  "each, $jobs at a time, $exe"
start=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_seed {}'
echo "soak: done in $(( $(date +%s) - start )) s; reports in $out/"

# The figures of each run, then of the soak.
found=0
printf '%6s %9s %7s %6s %6s %7s %5s %9s %9s %7s %s\n' seed seconds games won lost lock exc "rss@100" \
  "rss end" growth notes
declare -A reached=()
total_games=0 total_won=0 total_lost=0 longest=0 exceptions=0 total_seconds=0 left_closed=0
curve=""
for run in "${runs[@]}"; do
  seed=${run%%:*}
  r=$out/seed$seed.report
  l=$out/seed$seed.log
  games=$(sed -n 's/^monkey: games played \([0-9]*\).*/\1/p' "$r")
  won=$(sed -n 's/^monkey: games played [0-9]* (won \([0-9]*\).*/\1/p' "$r")
  lost=$(sed -n 's/^monkey: games played .*lost \([0-9]*\)).*/\1/p' "$r")
  lock=$(sed -n 's/^monkey: longest input lock \([0-9.]*\) s.*/\1/p' "$r")
  played=$(sed -n 's/^monkey: seed [0-9]*, \([0-9.]*\) s of virtual time.*/\1/p' "$r")
  exc=$(sed -n 's/^monkey: exception entries \([0-9]*\),.*/\1/p' "$r")
  memory=$(sed -n 's/^monkey: resident memory kB:\(.*\)/\1/p' "$r")
  at100=$(echo "$memory" | tr ' ' '\n' | sed -n 's/^100://p')
  end=$(echo "$memory" | tr ' ' '\n' | sed -n 's/^end://p')
  code=$(sed -n 's/^exit \([0-9]*\)/\1/p' "$r")
  for s in $(sed -n 's/^monkey: screen states reached [0-9]* of [0-9]*:\([^(]*\).*/\1/p' "$r"); do
    reached[$s]=1
  done
  notes=""
  [ "${code:-x}" = 0 ] || notes+=" exit ${code:-none}"
  [ -z "$games" ] && { notes+=" no report"; games=0; won=0; lost=0; lock=0; exc=0; }
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$l"; then
    notes+=" sanitizer report"
  fi
  [ "${exc:-0}" -gt 0 ] && notes+=" exceptions"
  if awk -v l="${lock:-0}" 'BEGIN { exit !(l > 10) }'; then
    notes+=" stuck lock"
    left_closed=$((left_closed + 1))
  fi
  growth="-"
  if [ -n "$at100" ] && [ -n "$end" ]; then
    growth=$(awk -v a="$at100" -v b="$end" 'BEGIN { printf "%+.1f%%", (b - a) * 100 / a }')
    awk -v a="$at100" -v b="$end" 'BEGIN { exit !(b > a * 1.05) }' && notes+=" memory grew"
  fi
  [ -n "$notes" ] && found=1
  printf '%6s %9s %7s %6s %6s %7s %5s %9s %9s %7s %s\n' "$seed" "${played:-0}" "$games" "$won" \
    "$lost" "${lock:-0}" "${exc:-0}" "${at100:--}" "${end:--}" "$growth" "${notes:-ok}"
  total_seconds=$(awk -v a="$total_seconds" -v b="${played:-0}" 'BEGIN { printf "%.1f", a + b }')
  total_games=$((total_games + games))
  total_won=$((total_won + won))
  total_lost=$((total_lost + lost))
  exceptions=$((exceptions + ${exc:-0}))
  longest=$(awk -v a="$longest" -v b="${lock:-0}" 'BEGIN { print (b > a ? b : a) }')
  [ "$seed" = "$first" ] && curve=$memory
  true
done
missing=""
for s in Splash Main Settings Help Levels Loading Game Pause Win Lose; do
  [ -n "${reached[$s]:-}" ] || missing+=" $s"
done
[ -n "$missing" ] && found=1
days=$(awk -v s="$total_seconds" 'BEGIN { printf "%.1f", s / 86400 }')
echo "soak: ${#runs[@]} seeds, $total_seconds s of game time ($days days), $total_games games" \
  "played (won $total_won, lost $total_lost), $exceptions exception entries"
echo "soak: input locks left closed (over 10 s): $left_closed; longest lock $longest s"
echo "soak: states reached $((10 - $(echo $missing | wc -w))) of 10${missing:+ (not:$missing)}"
echo "soak: memory curve of seed $first (games:kB):$curve"
if [ "$found" = 1 ]; then
  echo "soak: FINDINGS (see the notes above and the logs in $out/)"
  exit 1
fi
echo "soak: no findings"
