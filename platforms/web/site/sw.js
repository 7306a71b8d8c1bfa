// The site's service worker: after one visit Pegulon starts without a network. Each version of
// the site has a cache of its own, named by a hash of its files (make_site.sh writes it below);
// a new version's worker fills its cache, takes over and removes the old one's, and the page
// (loader.js) waits for that before it starts the program, so that a visit after a new version
// came out starts the new one.
'use strict';

const version = '@SITE_VERSION@';
const cacheName = `pegulon-${version}`;
// What starts the program; everything else of the site (the licences) is kept once fetched.
const startFiles = ['./', 'index.html', 'page.css', 'loader.js', 'manifest.webmanifest',
                    'pegulon.js', 'pegulon.wasm', @SITE_ICONS@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's HTTP cache: the files of this version, not of an older one.
    await cache.addAll(startFiles.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pegulon-') && name !== cacheName)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached)
      return cached;
    const response = await fetch(request);
    if (response.ok)
      await cache.put(request, response.clone());
    return response;
  })());
});
