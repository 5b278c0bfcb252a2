#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file git tracks, in the comment form
# of the file's language, or checks that each has it:
#   scripts/spdx.sh [DIR]            add the line where it is missing (DIR: the source tree,
#                                    by default this script's)
#   scripts/spdx.sh --check [DIR]    list the files without it; exit 1 when there is one
# Source files: C and C++ (.h .hpp .c .cc .cpp), JavaScript (.js .mjs), CMake (CMakeLists.txt,
# .cmake), shell (.sh), Python (.py), HTML, CSS, each also as a template NAME.in, and programs
# without an extension that start with #!. The line goes first, or second after a #! line or
# an HTML doctype. Left out: the assets (assets/, under their own licence), the fuzzers'
# generated corpora (tests/fuzz/corpus/) and the CI's entry (.ci/). A file that has an SPDX
# line in its first three lines is left as it is.
# Exit 77: DIR is not a git checkout, so there is no list of tracked files to go by.
set -euo pipefail

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
root=${1:-"$(dirname "$0")/.."}
if [ $# -gt 1 ] || [ "${root#-}" != "$root" ]; then
  echo "usage: scripts/spdx.sh [--check] [DIR]" >&2
  exit 2
fi
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "spdx.sh: $root is not a git checkout: no tracked files to go by" >&2
  exit 77
fi
cd "$(git -C "$root" rev-parse --show-toplevel)"

licence="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment form of a file's line, or nothing for a file that is not source.
line_for() {
  local path=$1 name first
  name=${path##*/}
  name=${name%.in}
  case "$name" in
    CMakeLists.txt | *.cmake | *.sh | *.py) echo "# $licence" ;;
    *.h | *.hpp | *.c | *.cc | *.cpp | *.js | *.mjs) echo "// $licence" ;;
    *.html) echo "<!-- $licence -->" ;;
    *.css) echo "/* $licence */" ;;
    *.*) ;;
    *)
      IFS= read -r first <"$path" || true
      case "$first" in
        "#!"*node*) echo "// $licence" ;;
        "#!"*) echo "# $licence" ;;
      esac
      ;;
  esac
}

missing=()
changed=0
while IFS= read -r -d '' path; do
  case "$path" in
    assets/* | tests/fuzz/corpus/* | .ci/*) continue ;;
  esac
  [ -f "$path" ] && [ ! -L "$path" ] || continue
  line=$(line_for "$path")
  [ -n "$line" ] || continue
  if head -n 3 "$path" | grep -q "SPDX-License-Identifier:"; then
    continue
  fi
  if [ "$check" -eq 1 ]; then
    missing+=("$path")
    continue
  fi
  IFS= read -r first <"$path" || true
  after=0
  case "$first" in
    "#!"*) after=1 ;;
    "<!"[dD][oO][cC][tT][yY][pP][eE]*) after=1 ;;
  esac
  tmp=$(mktemp)
  if [ "$after" -eq 1 ]; then
    { printf '%s\n' "$first"; printf '%s\n' "$line"; tail -n +2 "$path"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$path"; } >"$tmp"
  fi
  cat "$tmp" >"$path"  # over the file itself, so its mode stays
  rm -f "$tmp"
  changed=$((changed + 1))
done < <(git ls-files -z)

if [ "$check" -eq 1 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "spdx.sh: ${#missing[@]} source files lack the line '$licence' at the top" \
         "(scripts/spdx.sh adds it):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  echo "spdx.sh: every tracked source file has its SPDX line"
else
  echo "spdx.sh: the SPDX line added to $changed files"
fi
