// The page offline: every file of this build is cached on install under the
// build's own name; older builds' caches are dropped once this one runs. A
// request is answered from the network when it can be (a new build shows at
// once), from the cache when not. Other requests (the simulator and the
// page's companion modules, loaded when first needed) are cached as they
// pass. Offline, the page is the page at whichever of its addresses it is
// opened.
const BUILD = "@BUILD@";
const CACHE = "tpd-" + BUILD;
const FILES = [/* @FILES@ */];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tpd-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (e) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      // The page under another of its addresses (index.html) is the page.
      if (request.mode === "navigate") {
        const page = await cache.match("./");
        if (page) return page;
      }
      throw e;
    }
  })());
});
