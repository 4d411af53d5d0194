// Keeps a copy of the game for a reload without a network: on install every file of the build
// (build-files.json lists them), and after that whatever the network last answered. The
// network goes first, so that a new build shows at the next reload; only when it fails does the
// copy answer.
'use strict';

var CACHE = 'korvane';

self.addEventListener('install', function (event) {
  event.waitUntil(
    fetch('build-files.json', {cache: 'no-store'})
      .then(function (response) {
        return response.json();
      })
      .then(function (listing) {
        var files = ['./', 'build-files.json'].concat(Object.keys(listing.files));
        return caches.open(CACHE).then(function (cache) {
          return cache.addAll(files);
        });
      })
      .then(function () {
        return self.skipWaiting();
      }));
});

// The page that registered the worker is served by it from then on, not only after a reload.
self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    fetch(request)
      .then(function (response) {
        if (response.ok) {
          var copy = response.clone();
          event.waitUntil(caches.open(CACHE).then(function (cache) {
            return cache.put(request, copy);
          }));
        }
        return response;
      })
      .catch(function () {
        return caches.match(request, {ignoreSearch: true}).then(function (kept) {
          return kept || Response.error();
        });
      }));
});
