// The page's service worker: after one visit the game starts with no network. The build writes
// BUILD and FILES above. Each build's files live in a cache of their own name, filled whole before
// the worker can take over, and a page is served from one cache only: two builds never mix.
"use strict";
const CACHE = `huroof-${BUILD}`;
const scope = new URL(self.registration.scope);

self.addEventListener("install", (event) => {
  // Past the browser's own cache: a file kept there from the last build must not slip in.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
  );
});

// The old builds' caches go once this one is in charge (no page of theirs is open any more).
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("huroof-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The game's page, whatever its address carries (?scene=3): the one in this build's cache.
function isGamePage(url) {
  return url.origin === scope.origin && (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html");
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const key = isGamePage(url) && request.mode === "navigate" ? "./" : request;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(key, { ignoreSearch: key === "./" });
      // Anything else the site has (not the game's) comes from the network as usual.
      return kept || fetch(request);
    })
  );
});
