// SPDX-License-Identifier: GPL-3.0-or-later
// Spot Five's service worker: the game plays without a network once it has been loaded.
// - The shell (the page, the game's script, wasm and data package, the manifest and the icons)
//   is kept when the worker is installed, in a cache named after the build.
// - Every level picture and sound is kept once fetched, in a cache named after the assets of
//   the build: a new build with the same pictures keeps them.
// - A new build (a new sw.js, which the browser checks on every visit) takes over at once and
//   removes the caches of the builds before it.
// - The page itself comes from the network when there is one (a new build shows at once), and
//   from the cache without one; a level picture that is not kept and cannot be fetched is told
//   to the page, which says so.
// The build (cmake/WebSite.py) writes the names and versions in place of the @...@ marks.
'use strict';

const VERSION = '@SPOT_VERSION@';
const SHELL = @SPOT_SHELL@;
const SHELL_CACHE = 'spotfive-shell-' + VERSION;
const ASSET_CACHE = 'spotfive-assets-@SPOT_ASSETS_VERSION@';
// How long the page waits for the network before it starts from the cache.
const PAGE_TIMEOUT_MS = 4000;
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(SHELL_CACHE)
    .then((cache) => cache.addAll(SHELL.map((f) => new Request(f, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((k) => k.startsWith('spotfive-') && k !== SHELL_CACHE && k !== ASSET_CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page hands over what it fetched before the worker took over.
self.addEventListener('message', (event) => {
  const msg = event.data || {};
  if (msg.kind !== 'keep' || !Array.isArray(msg.urls)) return;
  event.waitUntil(caches.open(ASSET_CACHE).then((cache) => Promise.all(msg.urls
    .filter((u) => inScope(new URL(u)) && relative(new URL(u)).startsWith('assets/'))
    .map((u) => cache.match(u).then((hit) => hit || cache.add(u).catch(() => undefined))))));
});

function inScope(url) {
  return url.origin === scope.origin && url.pathname.startsWith(scope.pathname);
}

function relative(url) {
  return url.pathname.slice(scope.pathname.length);
}

async function tell(clientId, message) {
  const client = clientId && (await self.clients.get(clientId));
  const all = client ? [client] : await self.clients.matchAll({type: 'window'});
  for (const c of all) c.postMessage(message);
}

// A page: the network's, else the kept one (whatever the address's query; the game's page for
// the folder itself).
async function page(request) {
  const cache = await caches.open(SHELL_CACHE);
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((_, reject) => setTimeout(() => reject(new Error('timed out')), PAGE_TIMEOUT_MS)),
    ]);
    if (response.ok) return response;
    throw new Error('HTTP ' + response.status);
  } catch (e) {
    const path = relative(new URL(request.url));
    const kept = await cache.match(request, {ignoreSearch: true}) ||
                 (path === '' || path === 'index.html' ? await cache.match('./', {ignoreSearch: true}) : undefined);
    if (kept) return kept;
    throw e;
  }
}

// A level picture or a sound: the kept one, else fetched and kept.
async function asset(event, path) {
  const cache = await caches.open(ASSET_CACHE);
  const kept = await cache.match(event.request, {ignoreSearch: true});
  if (kept) return kept;
  try {
    const response = await fetch(event.request);
    if (response.ok) await cache.put(event.request, response.clone());
    return response;
  } catch (e) {
    if (path.startsWith('assets/levels/'))
      tell(event.clientId || event.resultingClientId, {kind: 'offline-missing', path});
    throw e;
  }
}

// Anything else of the site (the shell, a test's scripts): the kept one, else fetched and kept.
async function file(request) {
  const cache = await caches.open(SHELL_CACHE);
  const kept = await cache.match(request);
  if (kept) return kept;
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') await cache.put(request, response.clone());
    return response;
  } catch (e) {
    const near = await cache.match(request, {ignoreSearch: true});
    if (near) return near;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || !inScope(url) || url.pathname.endsWith('/sw.js')) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  const path = relative(url);
  event.respondWith(path.startsWith('assets/') ? asset(event, path) : file(request));
});
