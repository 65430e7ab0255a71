#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/lost-tests.sh on a fixture repository of a few tests of each
# kind: a test taken out without a word is named, one whose commit names
# it is not; what a merge on main lost is named; a shallow clone of one
# commit and a clone of one branch without main do not fail for want of
# history.
#   lost_tests_test.sh
set -euo pipefail

guard=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lost-tests.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export GIT_AUTHOR_NAME=fixture GIT_AUTHOR_EMAIL=fixture@example.org GIT_COMMITTER_NAME=fixture
export GIT_COMMITTER_EMAIL=fixture@example.org GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
repo=$work/repo
git init -q -b main "$repo"
cd "$repo"
mkdir -p scripts tests/session web/test
cp "$guard" scripts/
printf '%s\n' 'vortane_test(test_keys LIBS game' '  SOURCES keys_test.cpp)' \
  'add_test(NAME session_record_replay COMMAND session/record_replay_test.sh)' \
  'set(window_tests roll_pictures' '                 chord)' >tests/CMakeLists.txt
printf '%s\n' 'TEST(Keys, FiveIsDieFive) {}' 'TEST_F(Keys, TabFromTheFarCorner) {}' >tests/keys_test.cpp
# shellcheck disable=SC2016 # the lines of a script, not expanded here
printf '%s\n' 'fail "the FIFO was taken: $(cat "$out")"' \
  '[[ $status -eq 2 ]] || { echo "the file size limit was not reported"; exit 1; }' >tests/session/record_replay_test.sh
printf '%s\n' "test('a damaged download is named', async () => {});" >web/test/page.test.mjs
git add . && git commit -q -m "The tests"
guard_says() { # expected exit code, then the command's arguments
  local expected=$1
  shift
  status=0
  scripts/lost-tests.sh "$@" >"$work/out" 2>&1 || status=$?
  [[ $status -eq $expected ]] || fail "exit $status, not $expected: $(cat "$work/out")"
}

# Each kind of test taken out on a branch, first without a word, then with
# the commit naming it.
cases=(
  "tests/keys_test.cpp|/FiveIsDieFive/d|Keys.FiveIsDieFive"
  "tests/keys_test.cpp|/TabFromTheFarCorner/d|Keys.TabFromTheFarCorner"
  "tests/CMakeLists.txt|s/ chord)/)/|chord"
  "tests/CMakeLists.txt|/session_record_replay/d|session_record_replay"
  "tests/session/record_replay_test.sh|/FIFO/d|the FIFO was taken"
  "tests/session/record_replay_test.sh|/size limit/d|the file size limit was not reported"
  "web/test/page.test.mjs|/damaged/d|a damaged download is named"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file edit name <<<"$case"
  git checkout -q -b work main
  sed -i "$edit" "$file"
  git commit -q -am "Tidy the tests"
  guard_says 1
  grep -qF "lost test: '$name' ($file) went in $(git rev-parse --short HEAD) without a word" "$work/out" ||
    fail "$name went unnamed: $(cat "$work/out")"
  [[ $(grep -c '^lost test:' "$work/out") -eq 1 ]] || fail "more than $name named: $(cat "$work/out")"
  git commit -q --amend -m "Tidy the tests" -m "$name goes: another test holds what it held."
  guard_says 0
  echo "named, then excused: $name"
  git checkout -q main
  git branch -q -D work
done

# A commit that changes no test, and a test added: nothing is named.
git checkout -q -b work main
echo 'TEST(Keys, OneIsDieOne) {}' >>tests/keys_test.cpp
git commit -q -am "One more test"
guard_says 0
git checkout -q main

# On main, a merge that took the branch's side of a file lost a test that
# main had added meanwhile: named, against the merge's first parent.
echo 'TEST(Keys, RIsTheCup) {}' >>tests/keys_test.cpp
git commit -q -am "The cup's key"
git merge -q --no-commit work >/dev/null 2>&1 || true
git show work:tests/keys_test.cpp >tests/keys_test.cpp
git add tests/keys_test.cpp
git commit -q -m "Merge one more test"
guard_says 1
grep -qF "lost test: 'Keys.RIsTheCup' (tests/keys_test.cpp) went in $(git rev-parse --short HEAD)" "$work/out" ||
  fail "the test the merge lost went unnamed: $(cat "$work/out")"
echo "named on main: what the merge lost"

# Clones with little history: one commit alone compares nothing and
# passes; a branch alone, without main, is compared with its parent.
git clone -q --depth 1 "file://$repo" "$work/shallow"
cp "$guard" "$work/shallow/scripts/"
(cd "$work/shallow" && guard_says 0)
grep -q "nothing to compare with" "$work/out" || fail "a clone of one commit: $(cat "$work/out")"
echo "a clone of one commit: nothing to compare, no failure"
git clone -q --single-branch -b work "$repo" "$work/branch"
(cd "$work/branch" && guard_says 0)
grep -q "the first parent (no main here)" "$work/out" || fail "a clone of one branch: $(cat "$work/out")"
echo "a clone of one branch: compared with its parent"
echo "1 passed, 0 failed"
