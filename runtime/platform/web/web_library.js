// The page side of runtime/platform/web/: the canvas and its keys, full
// screen, the in-page boxes, the text mirror and the end of the program. Functions run on the main thread
// unless they say otherwise.
mergeInto(LibraryManager.library, {
  $webPage: {
    ended: false,
    boxes: [],          // open dialogs, newest last
    locks: 0,           // the lock states last seen with an event
    leavingFullScreen: false,  // the runtime asked to leave full screen
    tickingText: '',    // the newest running text of the text mirror
    tickingTimeout: 0,  // a write of it pending
    tickingWriteMs: 250,
    // The keys go to the screen: the soft keyboard's field once the player
    // has typed by touch, else the canvas.
    focusScreen: function() {
      var input = document.getElementById('keyboard-input');
      if (input && document.documentElement.classList.contains('touch')) input.focus({preventScroll: true});
      else document.getElementById('screen').focus({preventScroll: true});
    },
    // DOM KeyboardEvent.code -> the runtime's key code (runtime/platform/key_codes.h).
    // Keys not named here speak through their character (event.key).
    keyCodes: {
      Enter: 13, NumpadEnter: 13, Tab: 9, Backspace: 8, Escape: 27,
      F1: 0x3B00, F2: 0x3C00, F3: 0x3D00, F4: 0x3E00, F5: 0x3F00, F6: 0x4000, F7: 0x4100, F8: 0x4200,
      F9: 0x4300, F10: 0x4400, F11: 0x8500, F12: 0x8600,
      Home: 0x4700, ArrowUp: 0x4800, PageUp: 0x4900, ArrowLeft: 0x4B00, ArrowRight: 0x4D00, End: 0x4F00,
      ArrowDown: 0x5000, PageDown: 0x5100, Insert: 0x5200, Delete: 0x5300,
      Pause: 100019, NumLock: 100300, CapsLock: 100301, ScrollLock: 100302,
      ShiftRight: 100303, ShiftLeft: 100304, ControlRight: 100305, ControlLeft: 100306,
      AltRight: 100307, AltLeft: 100308,
    },
    // Keypad keys that are navigation keys while Num Lock is off.
    keypadNavigation: {
      Numpad7: 0x4700, Numpad8: 0x4800, Numpad9: 0x4900, Numpad4: 0x4B00, Numpad6: 0x4D00,
      Numpad1: 0x4F00, Numpad2: 0x5000, Numpad3: 0x5100, Numpad0: 0x5200, NumpadDecimal: 0x5300,
    },
  },

  // What keeps the program from running in this page: 0 nothing, 1 the
  // page has no canvas (#screen), 2 no shared memory for the threads. The
  // page's script has already said the second in words of its own.
  web_page_problem: function() {
    if (typeof document === 'undefined' || !document.getElementById('screen')) return 1;
    return typeof SharedArrayBuffer === 'undefined' ? 2 : 0;
  },

  web_window_create__deps: ['$webPage'],
  web_window_create: function(width, height, title) {
    var canvas = document.getElementById('screen');
    canvas.width = width;
    canvas.height = height;
    var frame = document.getElementById('screen-frame') || canvas.parentElement;
    // The soft keyboard's text field (phones and tablets): a visually
    // hidden input that holds the focus while the player types by touch.
    var input = document.getElementById('keyboard-input');
    // Keys the browser keeps for itself (Tab leaves the screen): named by
    // the page, for a program that has no use for them.
    var browserKeys = Module['browserKeys'] || [];
    function locks(event) {
      return (event.getModifierState('CapsLock') ? 1 : 0) | (event.getModifierState('NumLock') ? 2 : 0) |
             (event.getModifierState('ScrollLock') ? 4 : 0);
    }
    function onKey(event) {
      if (webPage.ended) return;
      // A soft keyboard's key (keyCode 229, key "Unidentified") or a key
      // of a composition says nothing of what it types: its text comes as
      // input and composition events, below.
      if (event.isComposing || event.keyCode === 229 || event.key === 'Unidentified') return;
      if (browserKeys.indexOf(event.key) >= 0) return;
      // Every other key stays with the game while it has the focus: F1,
      // Backspace, Alt and the like would otherwise act on the browser's page.
      event.preventDefault();
      var down = event.type === 'keydown' ? 1 : 0;
      var modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
      // A character typed with AltGr (which Windows reports as Ctrl+Alt)
      // comes without those two.
      if (event.getModifierState('AltGraph') && event.key.length === 1) modifiers &= 1;
      // By the physical key; a soft keyboard's Enter or Backspace may come
      // with no code, and then its name speaks for it.
      var key = webPage.keyCodes[event.code] || (event.code ? 0 : webPage.keyCodes[event.key] || 0);
      if (!key && event.code in webPage.keypadNavigation && !event.getModifierState('NumLock')) {
        key = webPage.keypadNavigation[event.code];
      }
      // The layout's character, if the key gives one of the 8-bit set.
      var character = -1;
      if (!key && event.key.length === 1) {
        var c = event.key.charCodeAt(0);
        if (c < 256) character = c;
      }
      webPage.locks = locks(event);
      _web_key_event(key, down, modifiers, character, webPage.locks);
    }
    canvas.addEventListener('keydown', onKey);
    canvas.addEventListener('keyup', onKey);
    // Keys released while the game does not have the focus are released
    // elsewhere: the canvas losing it (to a dialog, another element), the
    // browser's window losing it (Alt+Tab) and a hidden tab all say so.
    webPage.focusLost = function() { if (!webPage.ended) _web_focus_lost(); };
    canvas.addEventListener('blur', webPage.focusLost);
    window.addEventListener('blur', webPage.focusLost);

    // Text the soft keyboard commits becomes the presses and releases a
    // hardware keyboard gives for it, one character after the other.
    // Characters the game cannot show (emoji, other scripts, controls)
    // give nothing.
    function typable(text) {
      var kept = '';
      for (var ch of text || '') {
        var c = ch.codePointAt(0);
        if (ch === '\n' || (c >= 32 && c < 127) || (c >= 160 && c < 256)) kept += ch;
      }
      return kept;
    }
    function press(key, character) {
      if (webPage.ended) return;
      _web_key_event(key, 1, 0, character, webPage.locks);
      _web_key_event(key, 0, 0, character, webPage.locks);
    }
    function typeText(text) {
      for (var ch of text) {
        if (ch === '\n') press(13, -1);
        else press(0, ch.charCodeAt(0));
      }
    }
    // A composition (a word being suggested, an IME) is typed as it grows:
    // the game shows each letter at once, a changed suggestion is rubbed
    // out back to where it differs, and its end types only what is new.
    var composed = '';
    function retype(text) {
      var next = typable(text);
      var same = 0;
      while (same < composed.length && same < next.length && composed[same] === next[same]) ++same;
      for (var i = composed.length; i > same; --i) press(8, -1);
      typeText(next.slice(same));
      composed = next;
    }
    if (input) {
      input.addEventListener('keydown', onKey);
      input.addEventListener('keyup', onKey);
      input.addEventListener('blur', function() { webPage.focusLost(); });
      input.addEventListener('beforeinput', function(event) {
        if (event.isComposing || /Composition/.test(event.inputType)) return;
        // Not cancelable: the text lands in the field, and 'input' takes it.
        if (!event.cancelable) return;
        event.preventDefault();
        if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') {
          typeText(typable(event.data || (event.dataTransfer && event.dataTransfer.getData('text/plain'))));
        } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
          press(13, -1);
        } else if (event.inputType === 'deleteContentBackward') {
          press(8, -1);
        }
      });
      input.addEventListener('input', function(event) {
        if (event.isComposing) return;
        if (input.value !== '' && composed === '') typeText(typable(input.value));
        if (composed === '') input.value = '';
      });
      input.addEventListener('compositionstart', function() { composed = ''; });
      input.addEventListener('compositionupdate', function(event) { retype(event.data); });
      input.addEventListener('compositionend', function(event) {
        retype(event.data);
        composed = '';
        input.value = '';
      });
    }
    // A tap (touch or pen) brings up the soft keyboard and answers "press
    // any key" with Escape, a key that the game's command entry ignores.
    var pointerType = 'mouse';
    canvas.addEventListener('pointerdown', function(event) { pointerType = event.pointerType; });
    canvas.addEventListener('mousedown', function(event) {
      if (pointerType === 'mouse') canvas.focus();
      if (!webPage.ended) {
        webPage.locks = locks(event);
        _web_lock_states(webPage.locks);
      }
    });
    canvas.addEventListener('click', function() {
      if (pointerType === 'mouse' || !input) return;
      document.documentElement.classList.add('touch');
      input.focus({preventScroll: true});
      press(27, -1);
    });
    document.addEventListener('fullscreenchange', function() {
      if (webPage.ended) return;
      if (document.fullscreenElement) {
        canvas.classList.add('full-screen');
        canvas.width = frame.clientWidth;
        canvas.height = frame.clientHeight;
      } else {
        canvas.classList.remove('full-screen');
        canvas.width = webPage.windowedWidth;
        canvas.height = webPage.windowedHeight;
        // Esc or F11: the browser left full screen by itself.
        if (!webPage.leavingFullScreen) _web_full_screen_left();
        webPage.leavingFullScreen = false;
      }
      _web_window_resized(canvas.width, canvas.height);
    });
    document.addEventListener('visibilitychange', function() {
      if (webPage.ended) return;
      if (document.visibilityState !== 'visible') webPage.focusLost();
      _web_visibility_changed(document.visibilityState === 'visible' ? 1 : 0);
    });
    if (document.visibilityState !== 'visible') _web_visibility_changed(0);
    webPage.windowedWidth = width;
    webPage.windowedHeight = height;
    webPage.focusScreen();
  },

  // Sets the canvas size, leaving full screen first.
  web_window_resize__deps: ['$webPage'],
  web_window_resize: function(width, height) {
    var canvas = document.getElementById('screen');
    webPage.windowedWidth = width;
    webPage.windowedHeight = height;
    if (document.fullscreenElement) {
      webPage.leavingFullScreen = true;
      document.exitFullscreen().catch(function() { webPage.leavingFullScreen = false; });
      return;  // fullscreenchange reports the new size
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // Reported after this call, as a window system would.
    setTimeout(function() { if (!webPage.ended) _web_window_resized(canvas.width, canvas.height); }, 0);
  },

  web_window_enter_full_screen: function() {
    var canvas = document.getElementById('screen');
    var frame = document.getElementById('screen-frame') || canvas.parentElement;
    if (document.fullscreenElement || !frame.requestFullscreen) return;
    // Alt+Enter is the user's gesture that allows it; a browser that still
    // refuses leaves the picture in its window.
    frame.requestFullscreen().catch(function() {});
  },

  // A measuring page (?measure) collects how long each redraw that showed
  // a picture took, and whether it was the whole picture or some rows.
  web_note_present_ms: function(ms, whole) {
    var times = Module['presentTimes'];
    if (times) times.push({ms: ms, kind: whole ? 'whole' : 'rows'});
  },

  // The program shows its closing prompt: the page says so.
  web_note_closing_prompt: function() {
    if (Module['onClosingPrompt']) Module['onClosingPrompt']();
  },

  web_note_exit__deps: ['$webPage'],
  web_note_exit: function(code) {
    webPage.ended = true;
    webPage.boxes.forEach(function(box) { box.close(); });
  },

  web_end_from_queued_call__deps: ['web_note_exit', 'emscripten_force_exit'],
  web_end_from_queued_call: function(code) {
    _web_note_exit(code);
    try {
      _emscripten_force_exit(code);
    } catch (e) {
      // The runtime has ended; nothing above this call is left to unwind.
      if (!(e instanceof ExitStatus)) throw e;
    }
  },

  // An in-page dialog (any thread: runs on the main thread). The asking
  // thread waits on *answer: 1 OK or Yes, 2 No.
  web_box_show__deps: ['$webPage'],
  web_box_show__proxy: 'async',
  web_box_show__sig: 'viiii',
  web_box_show: function(caption, text, yesNo, answer) {
    var dialog = document.createElement('dialog');
    dialog.className = 'box';
    dialog.setAttribute('aria-labelledby', 'box-caption-' + webPage.boxes.length);
    var heading = document.createElement('h2');
    heading.id = 'box-caption-' + webPage.boxes.length;
    heading.textContent = UTF8ToString(caption);
    var body = document.createElement('p');
    body.textContent = UTF8ToString(text);
    var buttons = document.createElement('div');
    buttons.className = 'buttons';
    dialog.append(heading, body, buttons);
    function answerWith(value) {
      if (!dialog.open) return;
      dialog.close();
      dialog.remove();
      webPage.boxes.splice(webPage.boxes.indexOf(dialog), 1);
      Atomics.store(HEAP32, answer >> 2, value);
      Atomics.notify(HEAP32, answer >> 2);
      if (webPage.boxes.length === 0) webPage.focusScreen();
    }
    function addButton(label, value) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', function() { answerWith(value); });
      buttons.append(button);
      return button;
    }
    var first = addButton(yesNo ? 'Yes' : 'OK', 1);
    if (yesNo) addButton('No', 2);
    // Enter answers Yes (or OK), Escape No (or OK), whichever button has the focus.
    dialog.addEventListener('keydown', function(event) {
      event.stopPropagation();
      if (event.key === 'Enter') { event.preventDefault(); answerWith(1); }
      else if (event.key === 'Escape') { event.preventDefault(); answerWith(yesNo ? 2 : 1); }
    });
    dialog.addEventListener('cancel', function(event) { event.preventDefault(); answerWith(yesNo ? 2 : 1); });
    document.body.append(dialog);
    webPage.boxes.push(dialog);
    dialog.showModal();
    first.focus();
  },

  // The browser's own boxes, for the main thread, which cannot wait on a
  // word: 1 OK or Yes, 2 No.
  web_box_show_blocking: function(caption, text, yesNo) {
    var message = UTF8ToString(caption) + '\n\n' + UTF8ToString(text);
    if (!yesNo) { alert(message); return 1; }
    return confirm(message) ? 1 : 2;
  },

  // The shown page's rows into the text mirror. #screen-text, a visually
  // hidden live region, has one line a row and gets each row that does not
  // tick when its text changes, so a screen reader reads it once. A row
  // that ticks (the runtime says which: one '1' or '0' a row) leaves its
  // line in the live region empty (a removal is not read out) and shows its
  // running text in #screen-ticking, a timer, read on request only, so that
  // the reader is not given it at every frame. The timer's text is written
  // at most every webPage.tickingWriteMs (the clock's thousandths change
  // at every frame, and each write costs the page a style and layout
  // pass); the newest text follows within that time.
  web_mirror_text__deps: ['$webPage'],
  web_mirror_text: function(text, ticking) {
    var rows = UTF8ToString(text).split('\n');
    rows.pop();  // after the last '\n'
    var flags = UTF8ToString(ticking);
    var region = document.getElementById('screen-text');
    var timer = document.getElementById('screen-ticking');
    if (!region) return;
    while (region.children.length < rows.length) region.append(document.createElement('div'));
    while (region.children.length > rows.length) region.lastChild.remove();
    var running = [];
    for (var i = 0; i < rows.length; ++i) {
      if (flags.charAt(i) === '1') {
        running.push(rows[i]);
        if (region.children[i].textContent !== '') region.children[i].textContent = '';
      } else if (region.children[i].textContent !== rows[i]) {
        region.children[i].textContent = rows[i];
      }
    }
    webPage.tickingText = running.join('\n');
    if (!timer || webPage.tickingTimeout) return;
    var write = function() {
      webPage.tickingTimeout = 0;
      if (timer.textContent === webPage.tickingText) return;
      timer.textContent = webPage.tickingText;
      webPage.tickingTimeout = setTimeout(write, webPage.tickingWriteMs);
    };
    write();
  },
});
