// Keeps the game's files of one build, so the game installs and starts offline. The cache is named
// by the build's hash (scripts/web/build-page writes it and the list below in): a new build is
// fetched into its own cache while the old one serves, and becomes the game only when every page of
// the old one has closed, at the next start, never in the middle of a level.
const VERSION = '@BUILD_HASH@';
const FILES = @BUILD_FILES@;
const CACHE = `pinlock-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

// The caches of older builds go once this one has taken over.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('pinlock-') && n !== CACHE).map((n) => caches.delete(n)))));
});

// The build's own files come from its cache; the page itself is its index.html. Anything else goes
// to the network as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '' && event.request.mode === 'navigate') name = 'index.html';
  if (name === null || !FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name).then((hit) => hit || fetch(event.request))));
});
