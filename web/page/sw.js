// The offline copy of the game. The page registers this worker once the game has started, so
// the first visit downloads each file once: the install takes the files from the browser's
// own cache, which the page has just filled (the server's ETag answers the check with a 304).
// Each file is kept under its content's hash (scripts/web writes the list), so a new build
// fetches only the files that changed; the page is told when a new build is ready.
var VERSION = '@VERSION@';
var FILES = @FILES@;  // file -> its content's hash
var CACHE = 'formicary-files';

function keyOf(file) {
  return new URL(file + '?formicary=' + FILES[file], self.registration.scope).href;
}

// The file a request asks for, as FILES names it ("" and "./" are the page itself).
function fileOf(url) {
  var path = new URL(url).pathname;
  var scope = new URL(self.registration.scope).pathname;
  if (path.indexOf(scope) !== 0) return null;
  var file = path.slice(scope.length);
  if (file === '') file = 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, file) ? file : null;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (file) {
      var key = keyOf(file);
      return cache.match(key).then(function (kept) {
        if (kept) return null;
        return fetch(file, {cache: 'no-cache'}).then(function (response) {
          if (!response.ok) throw new Error(file + ': ' + response.status);
          return cache.put(key, response);
        });
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

// The files of earlier builds go once this one is in charge (and the caches of the builds
// that kept a whole copy per version).
self.addEventListener('activate', function (event) {
  var wanted = {};
  Object.keys(FILES).forEach(function (file) { wanted[keyOf(file)] = true; });
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('formicary-') === 0 && name !== CACHE;
    }).map(function (name) { return caches['delete'](name); }));
  }).then(function () {
    return caches.open(CACHE).then(function (cache) {
      return cache.keys().then(function (requests) {
        return Promise.all(requests.filter(function (request) {
          return !wanted[request.url];
        }).map(function (request) { return cache['delete'](request); }));
      });
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var file = fileOf(request.url);
  if (file === null) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(keyOf(file)).then(function (kept) { return kept || fetch(request); });
  }));
});
