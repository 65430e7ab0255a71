// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SHA-256 (FIPS 180-4) of an array of bytes, as 64 hex digits: the page's
// own check of its downloads where the browser offers no digest (a page
// served over plain http from another machine has no crypto.subtle). The
// build inlines this file into index.html before web/page.js.
var vortaneSha256 = (function () {
  'use strict';
  // The first 32 bits of the fractional parts of the square roots of the
  // first 8 primes (the start) and of the cube roots of the first 64 (the
  // round constants).
  var start = new Int32Array(8);
  var rounds = new Int32Array(64);
  var fraction = function (root) { return ((root - Math.floor(root)) * 0x100000000) | 0; };
  for (var prime = 2, found = 0; found < 64; ++prime) {
    var isPrime = true;
    for (var divisor = 2; divisor * divisor <= prime; ++divisor) if (prime % divisor === 0) isPrime = false;
    if (!isPrime) continue;
    if (found < 8) start[found] = fraction(Math.sqrt(prime));
    rounds[found++] = fraction(Math.cbrt(prime));
  }
  var words = new Int32Array(64);
  var rotate = function (x, n) { return (x >>> n) | (x << (32 - n)); };

  // One 64-byte block of `bytes` from `at` into the state.
  function block(state, bytes, at) {
    for (var i = 0; i < 16; ++i, at += 4)
      words[i] = (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    for (i = 16; i < 64; ++i) {
      var w15 = words[i - 15], w2 = words[i - 2];
      words[i] = (words[i - 16] + (rotate(w15, 7) ^ rotate(w15, 18) ^ (w15 >>> 3)) + words[i - 7]
        + (rotate(w2, 17) ^ rotate(w2, 19) ^ (w2 >>> 10))) | 0;
    }
    var a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6], h = state[7];
    for (i = 0; i < 64; ++i) {
      var t1 = (h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) + rounds[i] + words[i]) | 0;
      var t2 = ((rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
      h = g; g = f; f = e; e = (d + t1) | 0;
      d = c; c = b; b = a; a = (t1 + t2) | 0;
    }
    state[0] += a; state[1] += b; state[2] += c; state[3] += d;
    state[4] += e; state[5] += f; state[6] += g; state[7] += h;
  }

  return function sha256(bytes) {
    var state = new Int32Array(start);
    var whole = bytes.length - (bytes.length % 64);
    for (var at = 0; at < whole; at += 64) block(state, bytes, at);
    // The rest, a 1 bit, zeros and the length in bits (64 bits, big-endian).
    var tail = new Uint8Array(bytes.length % 64 < 56 ? 64 : 128);
    tail.set(bytes.subarray(whole));
    tail[bytes.length - whole] = 0x80;
    var bits = bytes.length * 8;
    for (var i = 1; i <= 8; ++i, bits = Math.floor(bits / 256)) tail[tail.length - i] = bits % 256;
    for (at = 0; at < tail.length; at += 64) block(state, tail, at);
    var hex = '';
    for (i = 0; i < 8; ++i) hex += (state[i] >>> 0).toString(16).padStart(8, '0');
    return hex;
  };
})();
