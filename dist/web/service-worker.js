// The page's service worker. It makes the page cross-origin isolated on
// hosts that cannot send headers: every same-origin response it hands the
// page gets the two isolation headers added (page.js registers it and
// reloads once). In a published folder (build-web/site/, made by
// tools/web/assemble_site.sh, which writes the version and the files
// below) it also keeps the page's files, all of one version in one cache,
// so that after one visit the game starts with the network off. A newly
// published folder changes this script, so the browser installs the new
// version beside the old one on the next visit, fetched whole from the
// network; once it is complete it takes over and the old cache goes.
var version = 'development';
var files = [];
var cacheName = 'tessaline-' + version;

self.addEventListener('install', function (event) {
  self.skipWaiting();
  if (files.length === 0) return;
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tessaline-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function isolated(response) {
  if (response.status === 0) return response;
  var headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers: headers});
}

// The kept copy first (the page itself for any query), else the network.
function kept(request) {
  if (files.length === 0 || request.method !== 'GET') return Promise.resolve(undefined);
  return caches.open(cacheName).then(function (cache) {
    if (request.mode === 'navigate') return cache.match(new URL('./', self.registration.scope).href);
    return cache.match(request);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(kept(request).then(function (response) {
    return response ? isolated(response) : fetch(request).then(isolated);
  }));
});
