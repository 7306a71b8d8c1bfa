// The site's service worker: after one visit Pegulon starts without a network. Each version of
// the site has a cache of its own, named after the site's list of files (files.json, with each
// file's size and SHA-256; file_list.py writes the version below when the site is made).
//
// A version takes the place of the running one only when every file the program's start needs
// has arrived whole and matches the list; a file that does not (cut, or of another version) is
// never kept, and a version that cannot be fetched whole leaves the running one in place. The
// page registers the worker once the program runs, so that the files come from the browser's
// cache, as the page fetched them, and not over the network a second time.
'use strict';

const version = '@SITE_VERSION@';
const cacheName = `pegulon-${version}`;
const scope = new URL(self.registration.scope).pathname;

// What the program's start needs is fetched when the version is installed; the rest of the site
// (the licences) is kept once it has been fetched and checked.
const fetchedLater = (path) => path.startsWith('licenses/');

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

const matches = async (bytes, entry) =>
  bytes.byteLength === entry.size && await sha256(bytes) === entry.sha256;

// This version's list, past the browser's cache, or an error when the server has another one.
async function fetchList() {
  const response = await fetch('files.json', { cache: 'reload' });
  if (!response.ok)
    throw new Error(`files.json: ${response.status}`);
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)).slice(0, version.length) !== version)
    throw new Error('files.json is of another version');
  return { bytes, list: JSON.parse(new TextDecoder().decode(bytes)) };
}

// The response to keep for a file of the list: its bytes as they are, with its type. First what
// the page handed over (loader.js) and the browser's cache, where the page's visit left it, then
// from the server.
async function fetchChecked(entry) {
  const handedOver = () => caches.match(entry.path, { cacheName: 'pegulon-fetched' });
  for (const cache of ['handed-over', 'force-cache', 'reload']) {
    try {
      const response = cache === 'handed-over' ? await handedOver()
                                               : await fetch(entry.path, { cache });
      if (!response)
        continue;
      if (!response.ok)
        continue;
      const bytes = await response.arrayBuffer();
      if (await matches(bytes, entry))
        return kept(bytes, response.headers.get('Content-Type'));
    } catch (error) {
      // A download that broke: the server once more, or the error below.
    }
  }
  throw new Error(`${entry.path} does not arrive as the list has it`);
}

function kept(bytes, type) {
  return new Response(bytes, { headers: { 'Content-Type': type || 'application/octet-stream' } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      const { bytes, list } = await fetchList();
      for (const entry of list.files) {
        if (!fetchedLater(entry.path))
          await cache.put(entry.path, await fetchChecked(entry));
      }
      await cache.put('files.json', kept(bytes, 'application/json'));
    } catch (error) {
      // Nothing of a version that is not whole stays.
      await caches.delete(cacheName);
      throw error;
    }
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

// A file kept later only when it matches this version's list.
async function keepLater(cache, path, response) {
  const list = await cache.match('files.json');
  if (!list)
    return;
  const entry = (await list.json()).files.find((file) => file.path === path);
  const bytes = await response.arrayBuffer();
  if (entry && await matches(bytes, entry))
    await cache.put(path, kept(bytes, response.headers.get('Content-Type')));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin ||
      !url.pathname.startsWith(scope))
    return;
  let path = decodeURIComponent(url.pathname.slice(scope.length));
  if (path === '')
    path = 'index.html';
  // The worker itself comes from the server, as the browser checks it for a new version.
  if (path === 'sw.js')
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const cached = await cache.match(path);
    if (cached)
      return cached;
    const response = await fetch(request);
    if (response.ok && fetchedLater(path))
      event.waitUntil(keepLater(cache, path, response.clone()).catch(() => {}));
    return response;
  })());
});
