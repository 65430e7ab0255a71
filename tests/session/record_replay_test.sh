#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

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
[[ $(grep -c '^card$' "$dir/session.txt") -eq 1 ]] || { echo "the keys card asked for with K is not recorded once"; exit 1; }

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

# The keys card left out: the replay shows no card where the recording did.
grep -v '^card$' "$dir/session.txt" > "$dir/no_card.txt"
if out=$(./vortane-replay "$dir/no_card.txt"); then
  echo "a keys card that never showed went unnoticed: $out"
  exit 1
fi
echo "$out"
[[ $out == *"the picture differs"* ]] || { echo "the missing card was not seen in the picture"; exit 1; }

# Reads that never see the left button: the About panel stays, and the
# pictures part from the recording where it went away.
awk '/^read / && $2 == 1 { $2 = 0 } { print }' "$dir/session.txt" > "$dir/no_clicks.txt"
if out=$(./vortane-replay "$dir/no_clicks.txt"); then
  echo "clicks that never came went unnoticed: $out"
  exit 1
fi
echo "$out"

# A window closed in the middle of play: the program's end follows the
# last read, and the replay has given every answer there is.
awk '/^read / { n++ } n < 100' "$dir/session.txt" > "$dir/closed.txt"
echo "end 0" >> "$dir/closed.txt"
out=$(./vortane-replay "$dir/closed.txt") || { echo "a window closed: $out"; exit 1; }
echo "$out"
[[ $out == "replayed 99 reads, every picture as recorded; the recording ends there, where its program ended with 0" ]] ||
  { echo "a window closed: not replayed to its end"; exit 1; }

# Crafted files: each is refused before anything is played, with one line
# on standard error that names the line and what is wrong, and exit code 2.
first_random=$(grep -n -m1 '^random ' "$dir/session.txt" | cut -d: -f1)
first_read=$(grep -n -m1 '^read ' "$dir/session.txt" | cut -d: -f1)
first_wait=$(grep -n -m1 '^wait ' "$dir/session.txt" | cut -d: -f1)
crafted=(
  "$first_random|s/^random .*/random -4/|the random number must be a number from 0 to 2147483647, not '-4'"
  "$first_wait|s/^wait .*/wait -5/|the wait must be"
  "2|s/^clock .*/clock -1/|the clock must be"
  "$first_read|s/^read .*/read -1 -1 -1 0123456789abcdef/|the buttons must be"
  "$first_read|s/\$/ junk/|junk after the event: 'junk'"
  "$first_read|s/ [0-9a-f]*\$/ 0x23456789abcdef/|the picture hash must be 16 hex digits"
  "$first_read|s/ [0-9a-f]*\$/ +123456789abcdef/|the picture hash must be 16 hex digits"
  "$first_read|s/ [0-9a-f]*\$/ -123456789abcdef/|the picture hash must be 16 hex digits"
  "3|s/^seed .*/& 1/|junk after the event: '1'"
)
for case in "${crafted[@]}"; do
  IFS='|' read -r line edit reason <<< "$case"
  sed "${line}${edit}" "$dir/session.txt" > "$dir/crafted.txt"
  status=0
  ./vortane-replay "$dir/crafted.txt" > "$dir/out" 2> "$dir/err" || status=$?
  said=$(cat "$dir/err")
  [[ $status -eq 2 && ! -s $dir/out && $(wc -l < "$dir/err") -eq 1 &&
     $said == "vortane-replay: $dir/crafted.txt:$line: $reason"* ]] ||
    { echo "line $line edited by $edit: exit $status, said: $said $(cat "$dir/out")"; exit 1; }
  echo "refused: $said"
done

# Line ends of DOS and Windows are line ends.
sed 's/$/\r/' "$dir/session.txt" > "$dir/crlf.txt"
out=$(./vortane-replay "$dir/crlf.txt") || { echo "CRLF: $out"; exit 1; }
[[ $out == *"the program ended with 0" ]] || { echo "CRLF: $out"; exit 1; }

# Nothing to replay, or nothing readable, is no success: each named with
# its reason, and a FIFO with no writer refused at once.
mkfifo "$dir/fifo"
unreadable=(
  "/tmp|cannot read /tmp (Is a directory)"
  "$dir/missing.txt|cannot read $dir/missing.txt (No such file or directory)"
  "$dir/fifo|cannot read $dir/fifo (not a regular file)"
  "/dev/null|cannot read /dev/null (not a regular file)"
)
for case in "${unreadable[@]}"; do
  IFS='|' read -r file reason <<< "$case"
  status=0
  out=$(timeout 10 ./vortane-replay "$file" 2>&1) || status=$?
  [[ $status -eq 2 && $out == "vortane-replay: $reason" ]] || { echo "$file: exit $status, said: $out"; exit 1; }
  echo "refused: $out"
done
head -4 "$dir/session.txt" | grep -v '^read' > "$dir/no_reads.txt"
status=0
out=$(./vortane-replay "$dir/no_reads.txt" 2>&1) || status=$?
[[ $status -eq 2 && $out == *"holds no mouse read"* ]] || { echo "no reads: $status $out"; exit 1; }

# A recording cut in the middle of a line plays up to its last whole read.
# (The cut goes into the line after the 4000th byte's, wherever the
# recording's lines end: a cut on a line's end would be no cut.)
lines=$(head -c 4000 "$dir/session.txt" | wc -l)
{ head -n "$lines" "$dir/session.txt"; sed -n "$((lines + 1))p" "$dir/session.txt" | head -c 3; } > "$dir/cut.txt"
whole=$(grep -c '^read ' <(head -n "$(($(wc -l < "$dir/cut.txt")))" "$dir/cut.txt"))
out=$(./vortane-replay "$dir/cut.txt") || { echo "cut: $out"; exit 1; }
echo "$out"
[[ $out == "replayed $whole reads, every picture as recorded; the recording was cut short in line "* ]] ||
  { echo "cut: not replayed to its last whole read"; exit 1; }

# A recorder that cannot write says so at once, plays on and fails at the
# end: onto a full device, and onto a file that the file system stops.
status=0
./test_session_scripted_record /dev/full 2> "$dir/err" || status=$?
cat "$dir/err"
[[ $status -ne 0 ]] || { echo "a recording onto /dev/full ended with 0"; exit 1; }
grep -q '^vortane-record: cannot write /dev/full (No space left on device); the game plays on' "$dir/err" ||
  { echo "the failed write was not reported"; exit 1; }
# The file size limit ends no write by a signal: it is a write error.
status=0
(ulimit -f 4; exec ./test_session_scripted_record "$dir/limited.txt") 2> "$dir/err" || status=$?
cat "$dir/err"
[[ $status -eq 2 && $(stat -c %s "$dir/limited.txt") -eq 4096 ]] || { echo "the cut recording: exit $status"; exit 1; }
grep -q "^vortane-record: cannot write $dir/limited.txt (File too large); the game plays on" "$dir/err" ||
  { echo "the file size limit was not reported"; exit 1; }
out=$(./vortane-replay "$dir/limited.txt") || { echo "the cut recording: $out"; exit 1; }
echo "$out"
[[ $out == *"the recording was cut short in line "* || $out == *"before the program's end" ]] ||
  { echo "the replay did not say the recording was cut"; exit 1; }

# A file system that fills up (4 KiB of tmpfs, where the system lets a
# user mount one in a namespace of its own).
mkdir "$dir/small"
if unshare -r -m true 2>/dev/null; then
  status=0
  # shellcheck disable=SC2016 # expanded by the inner shell
  unshare -r -m bash -c 'mount -t tmpfs -o size=4k tmpfs "$1" && ./test_session_scripted_record "$1/session.txt" &&
    exit 0; status=$?; cp "$1/session.txt" "$2"; exit "$status"' _ "$dir/small" "$dir/full.txt" 2> "$dir/err" ||
    status=$?
  cat "$dir/err"
  [[ $status -ne 0 ]] || { echo "a recording onto a full file system ended with 0"; exit 1; }
  grep -q 'vortane-record: cannot write .* (No space left on device); the game plays on' "$dir/err" ||
    { echo "the full file system was not reported"; exit 1; }
  out=$(./vortane-replay "$dir/full.txt") || { echo "the recording on a full file system: $out"; exit 1; }
  echo "$out"
  [[ $out == *"the recording was cut short in line "* || $out == *"before the program's end" ]] ||
    { echo "the replay did not say the recording was cut"; exit 1; }
else
  echo "no tmpfs of our own can be mounted here: the full file system is left to the file size limit above"
fi

# The recorder writes over no data file of the game's and no file that is
# not a session; each stays as it was, and the refusal says why.
mkdir "$dir/play"
cp VORTANE2.VGA "$dir/play/"
echo "my notes" > "$dir/notes.txt"
refused=(
  "$dir/play/VORTANE2.VGA|VORTANE2.VGA|it is named as one of the game's data files"
  "$dir/play/vortane2.shp||it is named as one of the game's data files"
  "$dir/notes.txt|$dir/notes.txt.orig|it holds something else than a recorded session"
)
cp "$dir/notes.txt" "$dir/notes.txt.orig"
for case in "${refused[@]}"; do
  IFS='|' read -r file original reason <<< "$case"
  status=0
  out=$(./test_session_scripted_record "$file" 2>&1) || status=$?
  [[ $status -eq 2 && $out == "will not write over $file: $reason" ]] || { echo "$file: exit $status, said: $out"; exit 1; }
  if [[ -n $original ]]; then
    cmp -s "$file" "$original" || { echo "$file was changed"; exit 1; }
  else
    [[ ! -e $file ]] || { echo "$file was made"; exit 1; }
  fi
  echo "refused: $out"
done

# Without the data files the replay names the one it missed, as the game does.
mkdir "$dir/empty"
status=0
out=$(cd "$dir/empty" && "$OLDPWD/vortane-replay" "$dir/session.txt") || status=$?
echo "$out"
[[ $status -eq 1 && $out == *"the program said: Can't open picture file for reading" ]] ||
  { echo "the missing data file was not named"; exit 1; }

# With standard error closed, the recorder's messages and the game's do
# not go into the recording, which took its number once.
status=0
(cd "$dir/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 30 "$OLDPWD/vortane-record" "$dir/closed.txt" 2>&-) ||
  status=$?
[[ $status -eq 3 && $(cat "$dir/closed.txt") == $'vortane-session 1\nend 3' ]] ||
  { echo "standard error closed: exit $status, recorded: $(cat "$dir/closed.txt")"; exit 1; }

# A file that is there and empty holds no session to keep, and where the
# name is a FIFO that something reads or a device, the recording goes into
# it: each takes the recording of a game that ended at once, without its
# data files. (The FIFO's reader keeps what came through.)
mkfifo "$dir/record_fifo"
: > "$dir/was_empty.txt"
targets=(
  "$dir/was_empty.txt|$dir/was_empty.txt"
  "$dir/record_fifo|$dir/from_fifo.txt"
  "/dev/null|"
)
for case in "${targets[@]}"; do
  IFS='|' read -r target kept <<< "$case"
  reader=""
  if [[ -p $target ]]; then
    timeout 20 cat "$target" > "$kept" &
    reader=$!
  fi
  status=0
  (cd "$dir/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 10 "$OLDPWD/vortane-record" "$target") \
    > "$dir/out" 2>&1 || status=$?
  [[ -z $reader ]] || wait "$reader" || true
  [[ $status -eq 3 ]] || { echo "a recording into $target: exit $status, said: $(cat "$dir/out")"; exit 1; }
  [[ -z $kept || $(cat "$kept") == $'vortane-session 1\nend 3' ]] ||
    { echo "a recording into $target: recorded $(cat "$kept")"; exit 1; }
  echo "recorded into $target"
done
echo "every crafted, cut and failed recording handled"
