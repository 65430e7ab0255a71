#!/usr/bin/env bash
# Installs the built game into a temporary prefix and starts the installed
# game as its desktop entry would, with SDL's offscreen video driver.
#   install_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/vortane.desktop"
[[ -f "$entry" ]] || fail "no desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
[[ -x "$exec_line" ]] || fail "Exec=$exec_line is not the installed game"
for f in VORTANE2.VGA VORTANE2.SHP; do [[ -f "$path_line/$f" ]] || fail "$f is not in Path=$path_line"; done
[[ -f "$prefix/share/icons/hicolor/64x64/apps/vortane.png" ]] || fail "no icon"

# Started in its data folder, the game comes up and waits behind its first
# panel for a click that nobody makes: still running when the timeout ends it.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
code=0
(cd "$path_line" && timeout 3 "$exec_line") 2>"$prefix/stderr" || code=$?
[[ $code -eq 124 ]] || fail "the installed game ended with code $code: $(cat "$prefix/stderr")"
[[ ! -s "$prefix/stderr" ]] || fail "the installed game complained: $(cat "$prefix/stderr")"

# Started anywhere else, it says which file it cannot open.
code=0
(cd "$prefix" && timeout 3 "$exec_line") 2>"$prefix/stderr" || code=$?
grep -q "Can't open picture file for reading" "$prefix/stderr" || fail "no message for the missing picture file"
echo "1 passed, 0 failed"
