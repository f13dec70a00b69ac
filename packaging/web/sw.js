// Keeps the game playable offline: every file of this build is kept in one cache, filled when
// the worker installs and by whatever the page downloads later; requests are answered from
// the cache first. A new build (another version below) starts a new cache and drops the old.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'element-garden-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      const list = await (await fetch('files.json', { cache: 'no-cache' })).json();
      const files = list.shell.concat(list.groups.first.map((f) => f.path), list.groups.later.map((f) => f.path));
      await cache.addAll(files);
      await self.skipWaiting();
    })()
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('element-garden-') && name !== CACHE) await caches.delete(name);
      }
      await self.clients.claim();
    })()
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const url = new URL(request.url);
      url.search = '';
      const kept = await cache.match(url.href);
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok) await cache.put(url.href, response.clone());
      return response;
    })()
  );
});
