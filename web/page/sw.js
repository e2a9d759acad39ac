// The offline copy of the game: every file of the page is kept at the first visit, and the
// game starts from it afterwards with or without a network. A new build brings a new list
// (scripts/web writes its version and files here) and replaces the old copy.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'formicary-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('formicary-') === 0 && name !== CACHE;
    }).map(function (name) { return caches['delete'](name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is asked for with its query (?lang=ko); its copy is kept without.
    return cache.match(request, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
