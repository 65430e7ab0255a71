#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Names the tests that the commits since a base lost without a word: each
# test of the base that HEAD no longer has, unless the message of a commit
# that took it out names it (a test that goes says so, and why). It counts
# nothing and sets no target. Usage:
#   scripts/lost-tests.sh [BASE [TIP]]      (TIP: HEAD unless given)
# A test is known by its name, found in what is committed:
#   in tests/CMakeLists.txt, the name given to vortane_test,
#     vortane_window_test or add_test(NAME ...), and each word of a list
#     that tests are made from (set(..._tests ...), set(..._cases ...),
#     foreach(case ...));
#   in tests/*.cpp, Suite.Name of each TEST, TEST_F and TEST_P;
#   in the scripts tests/**/*.sh, the words each check fails with (fail,
#     check_failed, eventually, eventually_or_report, stays, or the echo of
#     "|| { echo ...; exit 1; }"), up to the first $( or quote in them;
#   in web/test/*.mjs, the name given to each test().
# The base is BASE, else $VORTANE_LOST_TESTS_BASE, else the merge base of
# HEAD with main (origin/main, else main), or HEAD's first parent when HEAD
# is on main: what a merge lost is named on main too. Without a main (a
# single-branch clone of another branch) it is HEAD's first parent; without
# that either (a shallow clone of one commit) there is nothing to compare
# with, and it says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C # one order of names for sort and comm

cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT

has_commit() { git rev-parse -q --verify "$1^{commit}" >/dev/null 2>&1; }

# The tests of a commit, one "name<TAB>where" a line, sorted by name, in
# $cache/COMMIT.
tests_of() { # commit
  local file=$cache/$1
  [[ -f $file ]] && return 0
  {
    git show "$1:tests/CMakeLists.txt" 2>/dev/null | cmake_names || true
    git grep -o -E '^\s*TEST(_F|_P)?\(\s*\w+\s*,\s*\w+' "$1" -- 'tests/*.cpp' 2>/dev/null |
      sed -E 's/^[^:]*:([^:]*):\s*TEST(_F|_P)?\(\s*(\w+)\s*,\s*(\w+)/\3.\4\t\1/' || true
    git grep -o -E '(\b(fail|check_failed|eventually|eventually_or_report|stays)|\{ echo) "[^"]*' \
      "$1" -- 'tests/*.sh' 2>/dev/null | shell_names || true
    git grep -o -E "\btest\((['\"\`])[^'\"\`]*" "$1" -- 'web/test/*.mjs' 2>/dev/null |
      sed -E 's/^[^:]*:([^:]*):test\(.(.*)/\2\t\1/' || true
  } | sort -t $'\t' -k1,1 -u >"$file"
}
# From tests/CMakeLists.txt on standard input.
cmake_names() {
  awk '
    { sub(/#.*/, "") }
    { line = $0
      while (match(line, /(vortane_test|vortane_window_test)\([^ )]+|add_test\(NAME [^ )]+/)) {
        word = substr(line, RSTART, RLENGTH); sub(/.*[( ]/, "", word)
        line = substr(line, RSTART + RLENGTH)
        bare = word; gsub(/\$\{[^}]*\}/, "", bare)
        if (bare != "") print word "\ttests/CMakeLists.txt" } }
    /(set\([a-z_]+_(tests|cases)|foreach\(case) / { listing = 1; first = 1 }
    listing { n = split($0, words, /[ ()]+/)
      for (i = 1; i <= n; i++) {
        w = words[i]
        if (w == "" || w ~ /^(set|foreach|case)$/ || w ~ /\$/) continue
        if (first && w ~ /_(tests|cases)$/) { first = 0; continue }
        print w "\ttests/CMakeLists.txt" }
      first = 0
      if ($0 ~ /\)/) listing = 0 }'
}
# From git grep's "commit:path:match" lines of the scripts: the words up
# to the first $(, without the punctuation before it, and only words that
# hold more than variables.
shell_names() {
  sed -E 's/^[^:]*:([^:]*):[^"]*"([^"]*).*/\2\t\1/; s/\$\(.*\t/\t/; s/[ :,(]+\t/\t/' |
    awk -F'\t' '{ bare = $1; gsub(/\$\{[^}]*\}|\$[A-Za-z_0-9@*#?]+/, "", bare) } bare ~ /[A-Za-z]/'
}
names_of() { # commit
  tests_of "$1"
  cut -f1 "$cache/$1"
}
has_test() { # commit name
  tests_of "$1"
  awk -F'\t' -v n="$2" '$1 == n { found = 1; exit } END { exit !found }' "$cache/$1"
}

# The base to compare with, and what it is.
base=${1:-${VORTANE_LOST_TESTS_BASE:-}}
how="the base given"
tip=$(git rev-parse "${2:-HEAD}^{commit}")
if [[ -z $base ]]; then
  for ref in origin/main main; do
    has_commit "$ref" || continue
    fork=$(git merge-base "$tip" "$ref" 2>/dev/null) || continue
    if [[ $fork != "$tip" ]]; then
      base=$fork how="the merge base with $ref"
    elif has_commit "$tip^1"; then
      base=$tip^1 how="the first parent (it is on $ref)"
    fi
    break
  done
  if [[ -z $base ]] && has_commit "$tip^1"; then base=$tip^1 how="the first parent (no main here)"; fi
  if [[ -z $base ]]; then
    echo "lost tests: nothing to compare with (no main and no parent in this clone): not checked"
    exit 0
  fi
fi
has_commit "$base" || {
  echo "lost tests: the base $base is no commit of this clone" >&2
  exit 2
}
base=$(git rev-parse "$base^{commit}")

mapfile -t gone < <(comm -23 <(names_of "$base") <(names_of "$tip"))
echo "lost tests: $(git rev-parse --short "$tip") against $(git rev-parse --short "$base"), $how"
((${#gone[@]})) || exit 0

# The commits that took a test out: it is in their first parent and not
# in them (a merge that takes a branch's side over its first parent's
# takes out what that side lacks).
mapfile -t commits < <(git rev-list "$base..$tip")
silent=0
for name in "${gone[@]}"; do
  said="" removers=""
  for commit in "${commits[@]}"; do
    has_test "$commit" "$name" && continue
    has_commit "$commit^1" && has_test "$commit^1" "$name" || continue
    removers+=" $(git rev-parse --short "$commit")"
    # Line breaks in the message are spaces.
    grep -qiF -- "$(tr -s ' \t' ' ' <<<"$name")" <<<"$(git log -1 --format=%B "$commit" | tr -s ' \t\n' ' ')" &&
      said=1
  done
  [[ -z $said ]] || continue
  where=$(awk -F'\t' -v n="$name" '$1 == n { print $2; exit }' "$cache/$base")
  echo "lost test: '$name' ($where) went in${removers:- no commit of the range} without a word in its message" >&2
  silent=1
done
if ((silent)); then
  echo "lost tests: a commit that takes a test out names it in its message, and says why" >&2
  exit 1
fi
echo "lost tests: each test that went is named by the commit that took it out"
