#!/usr/bin/env bash
# Records a scripted session of the SDL program and replays it headless:
# every picture must be as recorded. Then a recording with one picture
# changed must fail at that read.
#   record_replay_test.sh BUILD_FOLDER
set -euo pipefail
cd "$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

./test_session_scripted_record "$dir/session.txt"
reads=$(grep -c '^read ' "$dir/session.txt")
randoms=$(grep -c '^random ' "$dir/session.txt")
echo "recorded $reads reads, $randoms random numbers"
[[ $reads -ge 20 ]] || { echo "too few reads recorded"; exit 1; }
[[ $randoms -ge 5 ]] || { echo "the roll drew no random numbers"; exit 1; }
grep -q '^wait 40$' "$dir/session.txt" || { echo "no wait of the click loop recorded"; exit 1; }

out=$(./vortane-replay "$dir/session.txt")
echo "$out"
[[ $out == *"the program ended with 0" ]] || { echo "the replayed player did not leave through the exit panel"; exit 1; }

# The picture of read 15 changed: the replay must stop there.
awk '/^read / { if (++n == 15) { $5 = "0123456789abcdef" } } { print }' "$dir/session.txt" > "$dir/changed.txt"
if out=$(./vortane-replay "$dir/changed.txt"); then
  echo "a changed picture was not noticed: $out"
  exit 1
fi
echo "$out"
[[ $out == "read 15 of $reads: the picture differs"* ]] || { echo "not the read that was changed"; exit 1; }

# Reads that never see the left button: the About panel stays, and the
# pictures part from the recording where it went away.
awk '/^read / && $2 == 1 { $2 = 0 } { print }' "$dir/session.txt" > "$dir/no_clicks.txt"
if out=$(./vortane-replay "$dir/no_clicks.txt"); then
  echo "clicks that never came went unnoticed: $out"
  exit 1
fi
echo "$out"
