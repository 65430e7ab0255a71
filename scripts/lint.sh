#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The project's lint, as CI runs it: clang-format, clang-tidy and shellcheck
# over every tracked source and script, reuse lint over every file (each
# names its copyright and licence, in its header or in .reuse/dep5), and the
# tests that the commits since main took out without a word
# (scripts/lost-tests.sh). Usage:
#   scripts/lint.sh [BUILD_DIR]      (default build-lint; configured here)
# Needs clang-format, clang-tidy, shellcheck and reuse (scripts/ensure-deps.sh lint).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-lint}
jobs=${JOBS:-$(nproc)}
failed=()

# What it checks is a clone's tracked files: an unpacked source archive has
# no list of them.
# shellcheck source=clone.sh
source "$root/scripts/clone.sh"
if ! clone_top "$root"; then
  echo "lint: $root is not the top of a git clone; make lint checks a clone's tracked files" >&2
  exit 2
fi
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)

echo "== clang-format (${#sources[@]} files)"
clang-format --dry-run --Werror "${sources[@]}" || failed+=(clang-format)

echo "== clang-tidy"
# The compile commands of the native build; the browser's and the Windows
# build's own files are the same sources under other defines.
# Its log stays in the build folder: the lint leaves the tree as it was.
mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$build/configure.log" 2>&1 ||
  {
    cat "$build/configure.log" >&2
    exit 1
  }
# Every file of the compile commands is the project's own (SDL is not built here).
if ! run-clang-tidy -quiet -p "$build" -j "$jobs" >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u >&2 || cat "$build/clang-tidy.log" >&2
  failed+=(clang-tidy)
fi

echo "== shellcheck (${#scripts[@]} scripts)"
shellcheck -x "${scripts[@]}" || failed+=(shellcheck)

echo "== reuse lint"
reuse_report=$(reuse lint 2>&1) || {
  echo "$reuse_report" >&2
  failed+=(reuse)
}

echo "== lost tests"
scripts/lost-tests.sh || failed+=(lost-tests)

if ((${#failed[@]})); then
  echo "lint: ${failed[*]} found problems (see above)" >&2
  exit 1
fi
echo "lint: clean"
