// The service worker of the browser edition: after one visit the page, the
// program (arkenta.js and its WebAssembly, arkenta.wasm) and the data start again
// without the network. Everything is served from the cache first; the cache
// is named after the release, and an older release's cache is dropped when
// this worker takes over. The record of results is in IndexedDB (or local
// storage), which this worker never touches.
'use strict';

const CACHE = 'arkenta-@VERSION@';
const FILES = [
  './', 'index.html', 'page.css', 'page.js', 'worker.js', 'arkenta.js', 'arkenta.wasm',
  'arkenta-data.js',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith('arkenta-') && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page's own files, whatever the query ("?complete"); anything else of
// this origin is kept as it is fetched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  }));
});
