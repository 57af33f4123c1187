// Starts the game in this page, or says in words why it cannot; follows
// the game's life in the page's status; fits the screen to the window.
//
// The game runs its threads in workers over shared memory, which browsers
// give only to a page that is cross-origin isolated. tools/web.sh --serve
// sends the two headers that isolate it; a host that cannot send them gets
// them from service-worker.js, which takes over the page's requests after
// one reload and keeps the page's files for playing offline.
//
// The program's script and WebAssembly are fetched here, side by side, and
// checked against the published folder's list (files.json, SHA-256) when
// there is one: a copy that mixes two versions stops with a sentence
// instead of running one half against the other.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var root = document.documentElement;
  // A player's sentence in the status; the technical detail to the console.
  function say(text, problem, detail) {
    status.textContent = text;
    status.classList.toggle('problem', !!problem);
    if (detail) console.error(detail);
  }

  // A touch screen: the how-to-play and the status speak of taps, and a
  // tap brings up the soft keyboard (runtime/platform/web/web_library.js).
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) root.classList.add('touch');
  var typeHint = function () {
    return root.classList.contains('touch') ? 'Tap the screen to type.' : 'Click the screen to type.';
  };

  fitScreen();

  // The program to run: the game, or another program of this build named
  // by ?program= (the tests' programs), with ?args= as its arguments.
  var query = new URLSearchParams(location.search);
  var program = query.get('program') || 'tessaline';
  if (!/^[a-z_]+$/.test(program)) { say('There is no program called "' + program + '".', true); return; }
  var args = (query.get('args') || '').split(' ').filter(function (a) { return a !== ''; });

  if (location.protocol === 'file:') {
    say('The game cannot start from a file on this computer: browsers let a page run its threads only ' +
        'when a web server sends it. Open the game\'s web address instead, or serve this folder ' +
        '(tools/web.sh --serve does) and open the address it prints.', true,
        'Opened from file://: no service worker, no cross-origin isolation, no shared memory.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    say('This browser cannot run the game: it has no WebAssembly. Please try a current Firefox, ' +
        'Chrome, Edge or Safari.', true, 'typeof WebAssembly: ' + typeof WebAssembly);
    return;
  }
  var isolationHelp = 'The page is not cross-origin isolated. Serve it with the headers ' +
      'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp ' +
      '(tools/web.sh --serve does), over https or from localhost.';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    if (!window.crossOriginIsolated) {
      say('The game cannot start here: the browser gives this page no shared memory for the game\'s ' +
          'threads. Open it over https (or from localhost) in a current browser.', true,
          isolationHelp + ' Secure context: ' + window.isSecureContext + '.');
      return;
    }
  } else {
    startServiceWorker();
    if (!window.crossOriginIsolated) return;
  }
  sessionStorage.removeItem('tessaline-isolation-reload');
  if (typeof SharedArrayBuffer === 'undefined') {
    say('The game cannot start in this browser: it gives the page no shared memory for the game\'s ' +
        'threads. Please try a current Firefox, Chrome, Edge or Safari.', true,
        'crossOriginIsolated is true but SharedArrayBuffer is undefined.');
    return;
  }
  startProgram();

  // The service worker adds the isolation headers where the host does not,
  // and keeps the published files for offline play. Without isolation yet,
  // it is installed and the page reloads once under it.
  function startServiceWorker() {
    var updating = !!navigator.serviceWorker.controller;
    var register = function () { return navigator.serviceWorker.register('service-worker.js'); };
    if (window.crossOriginIsolated) {
      // Kept files are fetched once the game has started, not beside it.
      window.addEventListener('load', function () {
        setTimeout(function () {
          register().catch(function (error) { console.warn('service worker: ' + error.message); });
        }, 2000);
      });
      // A newly published version took over: a game not yet touched
      // starts again on it, a game in play is told that the next visit
      // brings it.
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (!updating) return;
        if (!window.gameTouched) { location.reload(); return; }
        console.info('A new version of the game is ready; it starts on the next visit.');
      });
      return;
    }
    if (sessionStorage.getItem('tessaline-isolation-reload')) {
      say('The game cannot start here: the browser gives this page no shared memory for the game\'s ' +
          'threads. Reload the page once more; if this stays, please try a current browser.', true,
          isolationHelp + ' The service worker did not make the page isolated after a reload.');
      return;
    }
    say('Preparing the page (it reloads once)…');
    sessionStorage.setItem('tessaline-isolation-reload', '1');
    register().then(function () {
      if (navigator.serviceWorker.controller) { location.reload(); return; }
      navigator.serviceWorker.ready.then(function () { location.reload(); });
    }, function (error) {
      say('The game cannot start here: the page could not prepare itself. Reload the page; if this ' +
          'stays, please try a current browser.', true,
          isolationHelp + ' Its service worker could not be installed: ' + error.message);
    });
  }

  // The script and the WebAssembly, fetched together and checked against
  // the published list when there is one.
  function startProgram() {
    var fetchBytes = function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return response.arrayBuffer();
      });
    };
    var list = fetch('files.json').then(function (response) {
      return response.ok ? response.json() : null;
    }).catch(function () { return null; });
    Promise.all([fetchBytes(program + '.js'), fetchBytes(program + '.wasm'), list]).then(function (got) {
      return checkVersions({js: got[0], wasm: got[1]}, got[2]).then(function () { run(got[0], got[1]); });
    }).catch(function (error) {
      if (error.mixed) {
        say('This copy of the game is damaged: its files come from two different versions. Reload the ' +
            'page while online; if this stays, clear this site\'s data in the browser.', true, error.message);
      } else {
        say('The game\'s files could not be loaded. Check the connection and reload the page.', true,
            'Loading ' + program + ': ' + error.message);
      }
    });
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
      return ('0' + b.toString(16)).slice(-2);
    }).join('');
  }

  function checkVersions(files, list) {
    if (!list || !list.files || !(program + '.js' in list.files)) return Promise.resolve();
    return Promise.all(['js', 'wasm'].map(function (kind) {
      var name = program + '.' + kind;
      return crypto.subtle.digest('SHA-256', files[kind]).then(function (digest) {
        if (hex(digest) === list.files[name]) return;
        var error = new Error(name + ' is not the one of version ' + list.version + ' (SHA-256 ' + hex(digest) +
                              ', expected ' + list.files[name] + ')');
        error.mixed = true;
        throw error;
      });
    }));
  }

  function run(script, wasm) {
    var canvas = document.getElementById('screen');
    var scriptUrl = URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
    var running = false;
    var ended = false;
    window.Module = {
      canvas: canvas,
      arguments: args,
      wasmBinary: wasm,
      // The script runs from a blob: its other files are beside the page,
      // and its workers load the same checked script.
      locateFile: function (path) { return new URL(path, location.href).href; },
      mainScriptUrlOrBlob: scriptUrl,
      // The game has no use for Tab: it leaves the screen, as on any page.
      browserKeys: program === 'tessaline' ? ['Tab'] : [],
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () {
        running = true;
        say('The game is running. ' + typeHint());
      },
      onClosingPrompt: function () {
        say('The game has reached its end. Press any key or tap the screen to finish.');
      },
      onExit: function (code) {
        running = false;
        ended = true;
        document.body.dataset.exitCode = String(code);
        showGameOver(code);
      },
      onAbort: function (what) {
        running = false;
        document.body.dataset.exitCode = 'abort';
        say('The game stopped because of an internal fault. Reload the page to play again.', true,
            'The game aborted: ' + what);
      },
    };
    // ?measure: the durations of the redraws that showed a picture, in ms
    // (bench/web_figures.sh reads them).
    if (query.has('measure')) Module.presentTimes = [];
    // A reload or close of a game in play asks first.
    window.addEventListener('beforeunload', function (event) {
      if (!running || ended || !window.gameTouched) return;
      event.preventDefault();
      event.returnValue = '';
    });
    var element = document.createElement('script');
    element.src = scriptUrl;
    element.onerror = function () {
      say('The game\'s files could not be loaded. Check the connection and reload the page.', true,
          'The script ' + program + '.js did not run.');
    };
    document.body.append(element);
  }

  // The game is over: the screen says so and offers another game.
  function showGameOver(code) {
    var over = document.getElementById('game-over');
    var text = over.querySelector('p');
    if (code === 0) {
      text.textContent = 'The game is over. Would you like to play again?';
      say('The game is over.');
    } else {
      text.textContent = 'The game stopped with an error (code ' + code + '). Would you like to start again?';
      say('The game stopped with an error (code ' + code + ').', true);
    }
    over.hidden = false;
    var again = over.querySelector('button');
    again.onclick = function () { location.reload(); };
    again.focus({preventScroll: true});
  }

  // The screen's size in the page: as wide as fits (up to 1024 CSS px), in
  // steps of whole device pixels per canvas pixel (sharp strokes at every
  // pixel ratio) where such a step keeps at least two thirds of 640 px or
  // of the width that fits, else that whole width (a phone), never wider
  // than the window. Full screen is the runtime's own.
  function fitScreen() {
    var canvas = document.getElementById('screen');
    var frame = document.getElementById('screen-frame');
    var main = frame.parentElement;
    function fit() {
      if (document.fullscreenElement) {
        canvas.style.width = canvas.style.height = '';
        frame.style.width = frame.style.height = frame.style.left = frame.style.top = '';
        return;
      }
      var ratio = window.devicePixelRatio || 1;
      var pictureWidth = 640, pictureHeight = 400;
      var room = Math.min(root.clientWidth - 16, 1024);
      // Browsers lay out in 1/64 CSS px: a step is taken where its width
      // in those units comes within 1/100 of a device pixel of whole
      // device pixels per canvas pixel (at 3, four steps of 853.33 px do
      // not, and the last column is lost).
      var unit = 1 / 64;
      var width = 0;
      for (var steps = Math.floor(room * ratio / pictureWidth + 1e-6); steps >= 1 && !width; --steps) {
        var laid = Math.round(steps * pictureWidth / ratio / unit) * unit;
        if (Math.abs(laid * ratio - steps * pictureWidth) <= 0.01 && laid >= Math.min(room, pictureWidth) * 2 / 3) {
          width = laid;
        }
      }
      if (!width) width = Math.max(Math.floor(room / unit) * unit, 1);
      var height = Math.round(width * pictureHeight / pictureWidth / unit) * unit;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      frame.style.width = width + 'px';
      frame.style.height = height + 'px';
      main.style.maxWidth = Math.max(width, Math.min(640, room)) + 'px';
      // The frame's corner on a step of the layout grid that is whole
      // device pixels too (4 CSS px at 1.25), wherever the text above
      // would leave it.
      var grid = unit;
      while (grid < 64 && Math.abs(grid * ratio - Math.round(grid * ratio)) > 1e-6) grid += unit;
      frame.style.left = frame.style.top = '0px';
      var corner = frame.getBoundingClientRect();
      var nudge = function (v) { return Math.round(v / grid) * grid - v; };
      frame.style.left = nudge(corner.left + scrollX) + 'px';
      frame.style.top = nudge(corner.top + scrollY) + 'px';
    }
    fit();
    window.addEventListener('resize', fit);
    if (window.ResizeObserver) new ResizeObserver(function () { fit(); }).observe(main);
    document.addEventListener('fullscreenchange', fit);
    var watchRatio = function () {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function () {
        fit();
        watchRatio();
      }, {once: true});
    };
    watchRatio();
  }

  // A key or tap in the game (Tab only leaves it): a reload asks first,
  // and a newer version waits for the next visit.
  var frame = document.getElementById('screen-frame');
  ['keydown', 'pointerdown', 'beforeinput'].forEach(function (type) {
    frame.addEventListener(type, function (event) {
      if (event.key !== 'Tab') window.gameTouched = true;
    }, {capture: true});
  });
})();
