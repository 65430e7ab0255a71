// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One download of the page, that always ends: vortaneDownload(url, size,
// onBytes) fetches the file, tells onBytes how many bytes have come, gives
// up when nothing comes for a while, and checks what came against its size
// and the SHA-256 digits in its name before anyone sees it. It resolves to
// the file's bytes (an ArrayBuffer) or fails with why the file did not
// come: the server said it has none (MissingFile), it stopped coming or
// never did (NotArrived), or what came is not the file the site was built
// with (DamagedFile). The build inlines this file into index.html after
// web/sha256.js and before web/page.js.
var vortaneDownload = (function () {
  'use strict';
  function MissingFile(url, why) {
    this.url = url;
    this.why = why;
  }
  function NotArrived(url, why) {
    this.url = url;
    this.why = why;
  }
  function DamagedFile(url) {
    this.url = url;
  }
  function noop() {}

  // Each file's name holds the first 10 hex digits of its SHA-256: checked
  // with the browser's digest where it offers one (on https and on this
  // machine) and with the page's own elsewhere.
  function checkContent(url, bytes, size) {
    if (bytes.byteLength !== size) return Promise.reject(new DamagedFile(url));
    var named = /\.([0-9a-f]{10})\.[^.]+$/.exec(url);
    if (!named) return Promise.resolve();
    var ownDigest = function () { return vortaneSha256(new Uint8Array(bytes)); };
    var digest = window.crypto && crypto.subtle ? crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      return Array.prototype.map.call(new Uint8Array(digest), function (byte) {
        return (byte < 16 ? '0' : '') + byte.toString(16);
      }).join('');
    }).catch(ownDigest) : Promise.resolve().then(ownDigest);
    return digest.then(function (hex) {
      if (hex.slice(0, 10) !== named[1]) throw new DamagedFile(url);
    });
  }

  // A task of its own for what follows, without the clamp of a timer.
  var turns = new MessageChannel();
  var turnsWaiting = [];
  turns.port1.onmessage = function () { turnsWaiting.shift()(); };
  function pageTurn() {
    return new Promise(function (resolve) {
      turnsWaiting.push(resolve);
      turns.port2.postMessage(0);
    });
  }

  // A download that brings nothing for this long has stalled: it is given up.
  var kStallMs = 15000;
  function download(url, size, onBytes) {
    var aborter = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = 0, giveUp = noop, count = 0;
    var stalled = new Promise(function (resolve, reject) {
      giveUp = function () {
        reject(new NotArrived(url, 'nothing came for ' + kStallMs / 1000 + ' seconds'));
        if (aborter) aborter.abort();
      };
    });
    stalled.catch(noop);
    // The next step of the download, or its stall.
    function step(promise) {
      clearTimeout(timer);
      timer = setTimeout(giveUp, kStallMs);
      return Promise.race([promise, stalled]);
    }
    function cut(why) {
      return function (error) {
        throw error instanceof NotArrived || error instanceof MissingFile ? error : new NotArrived(url, why);
      };
    }
    return step(fetch(url, aborter ? { signal: aborter.signal } : {})).then(function (response) {
      if (!response.ok) throw new MissingFile(url, 'the server answered ' + response.status
        + (response.statusText ? ' ' + response.statusText : ''));
      if (!response.body || !response.body.getReader) return step(response.arrayBuffer()).catch(cut('the connection was cut'));
      var reader = response.body.getReader();
      var parts = [];
      // A body that has arrived reads in one run of the page's thread:
      // the page gets its turn between two of its parts.
      function pump() {
        return step(reader.read()).then(function (chunk) {
          if (chunk.done) return new Blob(parts).arrayBuffer();
          parts.push(chunk.value);
          onBytes((count += chunk.value.length));
          return pageTurn().then(pump);
        }, cut('the connection was cut'));
      }
      return pump();
    }, cut('no answer from the network')).then(function (bytes) {
      clearTimeout(timer);
      onBytes(bytes.byteLength);
      return checkContent(url, bytes, size).then(function () { return bytes; });
    }, function (error) {
      clearTimeout(timer);
      throw error;
    });
  }
  download.MissingFile = MissingFile;
  download.NotArrived = NotArrived;
  download.DamagedFile = DamagedFile;
  return download;
})();
