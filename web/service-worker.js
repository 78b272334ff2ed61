// The site's service worker: after the first visit the game starts with no network. It keeps
// exactly the files the build listed (SITE, filled in by cmake/WebSite.cmake with each file's
// SHA-256 digest) in a cache named after them all, and answers the site's requests from it.
// A new build is a new worker (its list changed) and a new cache: files whose digest an older
// cache holds are taken from it, the others fetched and checked against their digests (a file
// that does not match, say from a server half-way through an update, fails the install and the
// old site stays), and once the new cache is whole the old ones are deleted.
"use strict";

const SITE = /*@SITE_FILES@*/null;
const PREFIX = "quillmere-";
const CACHE = PREFIX + SITE.version;
const DIGEST_HEADER = "X-Quillmere-SHA256";

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The response kept for `name`: from an older cache when its digest is the same, else from the
// network (revalidated, then reloaded outright if what came is not the file the build made).
async function fileFor(name, digest, older) {
  for (const cache of older) {
    const kept = await cache.match(name);
    if (kept && kept.headers.get(DIGEST_HEADER) === digest) return kept;
  }
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) throw new Error(name + ": " + response.status);
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) !== digest) continue;
    const headers = new Headers(response.headers);
    headers.set(DIGEST_HEADER, digest);
    return new Response(body, { status: 200, headers });
  }
  throw new Error(name + " is not the file this build made (its digest differs)");
}

async function fill() {
  const names = (await caches.keys()).filter((n) => n.startsWith(PREFIX) && n !== CACHE);
  const older = await Promise.all(names.map((n) => caches.open(n)));
  const cache = await caches.open(CACHE);
  for (const [name, file] of Object.entries(SITE.files)) {
    if (!(await cache.match(name))) await cache.put(name, await fileFor(name, file.sha256, older));
  }
  await cache.put("site-files.json", new Response(JSON.stringify(SITE), {
    headers: { "Content-Type": "application/json" },
  }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
    for (const client of await self.clients.matchAll())
      client.postMessage({ type: "offline-ready", version: SITE.version });
  })());
});

// The site's own files, by their path inside the worker's folder; the page itself whatever its
// query (the game's arguments travel in it).
function siteName(request) {
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (name === "" || request.mode === "navigate") return "index.html";
  return name in SITE.files || name === "site-files.json" ? name : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = siteName(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    return kept || fetch(event.request);
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "status")
    event.source.postMessage({ type: "offline-ready", version: SITE.version });
});

// A reminder's notification brings the player back to the game.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const open = await self.clients.matchAll({ type: "window" });
    if (open.length) return open[0].focus();
    return self.clients.openWindow(self.registration.scope);
  })());
});
