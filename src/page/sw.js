// The service worker of the browser edition: after one visit the page, the
// program (arkenta.js and its WebAssembly, arkenta.wasm) and the data start
// again without the network, all from the cache of one release. The
// release's name is its version and a hash of every file's content, so that
// a page redeployed with any change, under the same version or not, is a new
// service worker to the browser, which checks this file on each visit.
//
// A copy of the page at another path of the same site has a service worker
// of its own: each names its caches after its scope and drops only its own
// older ones. A new release fills its cache while the old one still runs the
// page, and waits; the page says that a new version is ready and, once it
// has loaded all it needs, hands over to it: the next start is the new one's.
//
// The record of results is in IndexedDB (or local storage), which this
// worker never touches.
'use strict';

const RELEASE = '@RELEASE@';
const OWN = 'arkenta ' + self.registration.scope + ' ';  // a URL holds no space
const CACHE = OWN + RELEASE;
// Every file of the release (the page's packing fills them in).
const FILES = ['./', '@FILES@'];

self.addEventListener('install', (event) => {
  // Past any HTTP cache: the files of this release, not of an older one.
  const requests = FILES.map((name) => new Request(name, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => {
    // The first release takes the page at once; a later one waits for the
    // page to hand over.
    if (!self.registration.active) return self.skipWaiting();
    return undefined;
  }));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.kind === 'take-over') self.skipWaiting();
});

// A cache named as the releases before named theirs ("arkenta-VERSION",
// one name for the whole site) is dropped only when all it holds is of this
// scope.
async function onlyOurs(name) {
  if (!/^arkenta-[^ ]*$/.test(name)) return false;
  const requests = await (await caches.open(name)).keys();
  return requests.every((request) => request.url.startsWith(self.registration.scope));
}

async function dropOlderCaches() {
  for (const name of await caches.keys()) {
    if ((name.startsWith(OWN) && name !== CACHE) || await onlyOurs(name)) {
      await caches.delete(name);
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOlderCaches().then(() => self.clients.claim()));
});

// The page's own files, whatever the query ("?complete"); anything else of
// this scope is kept as it is fetched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  }));
});
