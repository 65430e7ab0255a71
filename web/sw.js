// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker: keeps one build's files in a cache of their own, so
// that the game starts with no network, and a new build replaces all of
// them at once. The build writes its version and its file list in here.
'use strict';
const kVersion = '@VERSION@';
const kFiles = ['@FILES@'];
const kCache = `vortane-${kVersion}`;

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

// The page itself and every file of the build from the cache (a file
// asked for afresh, as the page does with one that arrived damaged, from
// the network, and kept again); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(
    caches.open(kCache).then((cache) => {
      if (request.cache === 'reload' && request.mode !== 'navigate')
        return fetch(request).then((response) => {
          if (response.ok && kFiles.includes(new URL(request.url).pathname.split('/').pop())) cache.put(request, response.clone());
          return response;
        });
      return (request.mode === 'navigate' ? cache.match('./') : cache.match(request)).then(
        (cachedResponse) => cachedResponse || fetch(request),
      );
    }),
  );
});
