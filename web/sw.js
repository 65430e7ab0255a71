// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker: keeps one build's files in a cache of their own, so
// that the game starts with no network, and a new build replaces all of
// them at once. It answers only the game's own addresses; any other is the
// server's, and one that cannot be had offline is "not found". The build
// writes its version and its file list in here.
'use strict';
const kVersion = '@VERSION@';
const kFiles = ['@FILES@'];
const kCache = `vortane-${kVersion}`;
// Beside the page, kept too when the site has them: the licence and the
// notices, readable offline.
const kTexts = ['COPYING.txt', 'NOTICES.txt'];
// Each address the worker answers, and the name it is kept by (the page
// by './', also as index.html).
const kKept = new Map(kFiles.concat(kTexts).map((file) => [new URL(file, self.registration.scope).href, file]));
kKept.set(new URL('index.html', self.registration.scope).href, './');

// The new build's files are all cached before it takes over; the files
// named by their content come from the browser's own cache when the page
// has just loaded them. So does the page itself, when the copy there is
// this build's (it names this version): it is not downloaded again.
function thisBuildsPage() {
  return fetch('./', { cache: 'force-cache' })
    .then((response) => response.clone().text().then((text) => (response.ok && text.includes(kVersion) ? response : null)))
    .then((response) => response || fetch('./', { cache: 'no-cache' }))
    .then((response) => {
      if (!response.ok) throw new Error(`the page: ${response.status}`);
      return response;
    });
}
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) =>
        Promise.all([
          thisBuildsPage().then((response) => cache.put('./', response)),
          cache.addAll(kFiles.filter((file) => file !== './')),
          ...kTexts.map((file) => cache.add(file).catch(() => {})),
        ]),
      )
      .then(() => self.skipWaiting()),
  );
});

// Then the caches of earlier builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('vortane-') && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page asks which build this worker keeps.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(kVersion);
});

function notFound() {
  return new Response('Not found: this address is not part of Vortane.\n', {
    status: 404,
    headers: { 'Content-Type': 'text/plain; charset=utf-8' },
  });
}

// The page itself and every file of the build from the cache (a file
// asked for afresh, as the page does with one that arrived damaged, from
// the network, and kept again); any other address from the network, and
// "not found" when there is none.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const kept = kKept.get(url.origin + url.pathname);
  if (kept === undefined) {
    event.respondWith(fetch(request).catch(() => notFound()));
    return;
  }
  event.respondWith(
    caches.open(kCache).then((cache) => {
      if (request.cache === 'reload')
        return fetch(request).then((response) => {
          if (response.ok) cache.put(kept, response.clone());
          return response;
        });
      return cache.match(kept).then((cachedResponse) => cachedResponse || fetch(request));
    }),
  );
});
