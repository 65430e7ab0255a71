// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own SHA-256 (web/sha256.js), with which it checks its
// downloads where the browser offers no digest: the standard's examples,
// and every length across the padding's block boundaries against Node's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';

const sha256 = new Function(`${readFileSync(new URL('../sha256.js', import.meta.url), 'utf8')}; return vortaneSha256;`)();
const bytes = (text) => new TextEncoder().encode(text);

test('the examples of FIPS 180-4 and its usual test vectors', () => {
  const kVectors = [
    ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
    ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
    ['abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq', '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1'],
    ['abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu',
      'cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1'],
    ['a'.repeat(1_000_000), 'cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0'],
  ];
  for (const [text, digest] of kVectors) assert.equal(sha256(bytes(text)), digest, `${text.length} bytes`);
});

test('every length from 0 to 300 bytes, as Node hashes them', () => {
  for (let length = 0; length <= 300; ++length) {
    const data = Uint8Array.from({ length }, (_, i) => (i * 151 + length * 7) & 0xff);
    assert.equal(sha256(data), createHash('sha256').update(data).digest('hex'), `${length} bytes`);
  }
});
