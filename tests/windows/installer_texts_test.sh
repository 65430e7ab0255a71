#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows installer says and shows, read from inside it: NSIS keeps
# its pages' texts and its files in one LZMA stream after its first header.
#   - the licence page shows the GPL as information: no "I Agree" button,
#     nothing to accept, and it says so;
#   - no stock text of NSIS's pages (the welcome page's advice to close other
#     programs, the finish page's reboot);
#   - the licence and the finish pages name the source archive;
#   - the welcome and finish pages' picture is the art tool's, not NSIS's.
#   installer_texts_test.sh SETUP.exe VERSION BITMAP
set -euo pipefail
setup=$1
version=$2
bitmap=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The first header: flags, 0xDEADBEEF, "NullsoftInst", two sizes; then the
# stream, its five bytes of LZMA properties first (what xz's .lzma format
# has, before a size that is not known here).
python3 - "$setup" "$work/stream" <<'UNPACK' || fail "cannot read the installer's stream"
import lzma, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(b'\xef\xbe\xad\xdeNullsoftInst')
if at < 4:
    sys.exit('no NSIS header in ' + sys.argv[1])
stream = data[at + 24:]
open(sys.argv[2], 'wb').write(lzma.LZMADecompressor(format=lzma.FORMAT_ALONE).decompress(
    stream[:5] + b'\xff' * 8 + stream[5:]))
UNPACK
# Its texts are UTF-16.
strings -e l -n 4 "$work/stream" >"$work/texts"

for stock in "I Agree" "I &Agree" "accept the agreement" "License Agreement" "relevant system files" \
  "reboot your computer" "Reboot now" "Welcome to "; do
  ! grep -qF "$stock" "$work/texts" || fail "the installer says \"$(grep -F -m 1 "$stock" "$work/texts")\""
done
grep -qF "You need not accept this licence to install or play Vortane" "$work/texts" ||
  fail "the licence page does not say that the licence need not be accepted"
sources=$(grep -cF "The source of this release is vortane-$version.tar.gz" "$work/texts" || true)
((sources == 2)) || fail "the licence and the finish page name the source archive $sources times, not 2"
echo "texts: the licence as information, no stock page text, the source named on two pages"

python3 - "$work/stream" "$bitmap" <<'PICTURE' || fail "the welcome and finish pages' picture is not $bitmap"
import sys
sys.exit(open(sys.argv[2], 'rb').read() not in open(sys.argv[1], 'rb').read())
PICTURE
echo "picture: the art tool's"
echo "1 passed, 0 failed"
