// Starts the game in this page, or says in words why it cannot.
//
// The game runs its threads in workers over shared memory, which browsers
// give only to a page that is cross-origin isolated. tools/web.sh --serve
// sends the two headers that isolate it; a host that cannot send them gets
// them from service-worker.js, which takes over the page's requests after
// one reload.
(function () {
  'use strict';
  var status = document.getElementById('status');
  function say(text, problem) {
    status.textContent = text;
    status.classList.toggle('problem', !!problem);
  }

  // The program to run: the game, or another program of this build named
  // by ?program= (the tests' programs), with ?args= as its arguments.
  var query = new URLSearchParams(location.search);
  var program = query.get('program') || 'tessaline';
  if (!/^[a-z_]+$/.test(program)) { say('There is no program called "' + program + '".', true); return; }
  var args = (query.get('args') || '').split(' ').filter(function (a) { return a !== ''; });

  if (typeof WebAssembly !== 'object') {
    say('This browser cannot run WebAssembly, which the game needs.', true);
    return;
  }
  if (!window.crossOriginIsolated) {
    // Once: register the service worker and reload under it.
    var tried = sessionStorage.getItem('tessaline-isolation-reload');
    if ('serviceWorker' in navigator && window.isSecureContext && !tried) {
      say('Preparing the page (it reloads once)…');
      sessionStorage.setItem('tessaline-isolation-reload', '1');
      navigator.serviceWorker.register('service-worker.js').then(function (registration) {
        if (navigator.serviceWorker.controller) { location.reload(); return; }
        navigator.serviceWorker.ready.then(function () { location.reload(); });
      }, function (error) {
        say('The game cannot start: this page is not cross-origin isolated, and its service worker ' +
            'could not be installed (' + error.message + '). Serve it with the headers ' +
            'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.', true);
      });
      return;
    }
    say('The game cannot start: this page is not cross-origin isolated, so the browser gives it no ' +
        'shared memory for the game\'s threads. Serve it with the headers ' +
        'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp ' +
        '(tools/web.sh --serve does), over https or from localhost.', true);
    return;
  }
  sessionStorage.removeItem('tessaline-isolation-reload');
  if (typeof SharedArrayBuffer === 'undefined') {
    say('The game cannot start: this browser gives no shared memory for the game\'s threads.', true);
    return;
  }

  var canvas = document.getElementById('screen');
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () { say('The game is running. Click the screen to type.'); },
    onExit: function (code) {
      document.body.dataset.exitCode = String(code);
      say('The game has ended (exit code ' + code + '). Reload the page to play again.');
    },
    onAbort: function (what) {
      document.body.dataset.exitCode = 'abort';
      say('The game stopped on an internal error: ' + what, true);
    },
  };
  // ?measure: the durations of the redraws that showed a picture, in ms
  // (bench/web_figures.sh reads them).
  if (query.has('measure')) Module.presentTimes = [];
  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function () { say('The game\'s files could not be loaded.', true); };
  document.body.append(script);
})();
