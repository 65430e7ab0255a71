// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page around the game: loads the program and its two data files at
// once with a loading line, checks each and gives up on one that stalls,
// says plainly what went wrong when it cannot start (with a reload), lays
// the picture out beside the controls, the keys and the small print in
// whatever the visible part of the window is, turns touches into the mouse
// the game reads, keeps the game's keys for the game unless a control of
// the page has the focus, keeps the sound quiet while muted or hidden,
// offers "Play again" when the game has ended, and installs the service
// worker that lets it play offline (and says when a new version is ready).
// The build inlines this file into index.html after window.vortaneBuild,
// its table of files, web/sha256.js and web/download.js (its downloads).
(function () {
  'use strict';
  var build = window.vortaneBuild;
  var stage = document.getElementById('stage');
  var screenCell = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var controls = document.getElementById('controls');
  var message = document.getElementById('message');
  var text = document.getElementById('text');
  var hint = document.getElementById('hint');
  var keys = document.getElementById('keys');
  var update = document.getElementById('update');
  var failed = false;

  // ---- Messages -------------------------------------------------------------
  // The page's own words over a black page; the game's picture goes.
  function say(lines, button) {
    message.replaceChildren();
    lines.forEach(function (line) {
      var paragraph = document.createElement('p');
      paragraph.textContent = line;
      message.appendChild(paragraph);
    });
    if (button) message.appendChild(button);
    message.hidden = false;
  }
  function noop() {}
  // A button that loads the page again; a file that arrived damaged is
  // asked for afresh first, so that no copy the browser kept is used again.
  function reloadButton(damagedUrl) {
    var button = document.createElement('button');
    button.type = 'button';
    button.id = 'reload';
    button.textContent = 'Reload';
    button.addEventListener('click', function () {
      (damagedUrl ? fetch(damagedUrl, { cache: 'reload' }).catch(noop) : Promise.resolve()).then(function () {
        location.reload();
      });
    });
    return button;
  }
  // The page's words instead of the game; with reload (true, or the
  // address of a damaged file) a button that loads the page again.
  function fail(lines, reload) {
    if (failed) return;
    failed = true;
    canvas.style.display = 'none';
    controls.hidden = true;
    hint.hidden = true;
    keys.hidden = true;
    var button = reload ? reloadButton(typeof reload === 'string' ? reload : null) : null;
    say(lines, button);
    if (button) button.focus({ preventScroll: true });
    window.vortaneFailed = lines.join(' ');
  }
  function missingFile(url, why) {
    fail([
      'Vortane could not start: the file ' + url + ' could not be loaded (' + why + ').',
      'Check the connection and reload the page. If this stays, the site is missing part of the game.',
    ], true);
  }
  function notArrived(url, why) {
    fail([
      'Vortane could not start: the file ' + url + ' did not arrive (' + why + ').',
      'Check the connection and reload the page.',
    ], true);
  }
  function damagedFile(url) {
    fail([
      'Vortane could not start: the file ' + url + ' arrived damaged (it is not the file this site was built with).',
      'Reload the page. If this stays, the copy of the game on this site is damaged.',
    ], url);
  }

  if (location.protocol === 'file:') {
    fail([
      'Vortane has to be loaded from a web server: a browser does not run it from a file on disk.',
      'In the game\'s folder, run web/serve.sh (or any web server) and open http://127.0.0.1:8000/ instead.',
    ]);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof fetch !== 'function') {
    fail(['Vortane needs WebAssembly, which this browser does not offer.',
      'A current version of Firefox, Chrome, Edge or Safari plays it.']);
    return;
  }

  // ---- The keys' caption ---------------------------------------------------
  // What the caption beside the picture lists, one item a line here: a
  // key (or a touch) and what it does. A line never breaks inside an item.
  var kGameKeys = { label: 'Keys:', items: [
    ['1\u20135', 'dice'],
    ['R', 'roll'],
    ['Return', 'click'],
    ['Space', 'click'],
    ['Esc', 'right button'],
    ['F1', 'help'],
    ['arrows', 'move'],
    ['PgDn PgUp', 'boxes'],
    ['H', 'box help'],
    ['A', 'about'],
    ['N', 'new game'],
    ['Q', 'exit'],
    ['D', 'say dice'],
    ['S', 'say sheet'],
    ['T', 'say totals'],
    ['L', 'say again'],
    ['V', 'speech'],
    ['K', 'all keys'],
    ['Tab', 'page buttons'],
  ] };
  // While a control of the page has the focus, the keys are the page's.
  var kControlKeys = { label: 'Button keys:', items: [
    ['Return', 'press'],
    ['Space', 'press'],
    ['Tab', 'next'],
    ['Esc', 'back to game'],
  ] };
  // On a device with nothing but a touch screen.
  var kTouches = { label: 'Touch:', items: [
    ['tap', 'click'],
    ['hold', 'right button'],
    ['slide', 'move'],
  ] };
  function showList(list) {
    keys.replaceChildren();
    var label = document.createElement('span');
    label.textContent = list.label;
    keys.append(label, ' ');
    list.items.forEach(function (item, i) {
      if (i) {
        var and = document.createElement('span');
        and.className = 'and';
        and.setAttribute('aria-hidden', 'true');
        and.textContent = '\u00a0\u00b7 ';
        keys.append(and);
      }
      var span = document.createElement('span');
      var what = document.createElement(list === kTouches ? 'b' : 'kbd');
      what.textContent = item[0];
      span.append(what, ' ' + item[1]);
      keys.append(span);
    });
    keys.vortaneList = list;
  }
  function isControl(element) {
    return element instanceof Element && element.closest('button, a') !== null;
  }
  // Touch only: no mouse or pen, and no key pressed yet.
  var coarse = window.matchMedia ? matchMedia('(pointer: coarse)') : null;
  var fine = window.matchMedia ? matchMedia('(any-pointer: fine)') : null;
  var keyPressed = false;
  function restingList() {
    return !keyPressed && coarse && coarse.matches && !fine.matches ? kTouches : kGameKeys;
  }
  function showCaption() {
    var list = isControl(document.activeElement) && restingList() === kGameKeys ? kControlKeys : restingList();
    if (keys.vortaneList !== list) showList(list);
  }

  // ---- Layout ---------------------------------------------------------------
  // The picture is the largest 4:3 rectangle of its cell in the page's grid
  // (web/shell.html), in whichever arrangement gives it the most room and
  // still holds everything in the window: the keys, the hints and the small
  // print beside it, the controls too or on its other side, or over and
  // under it. The grid is the visible part of the window (the visual
  // viewport: a turned phone, a page zoomed in, an on-screen keyboard), and
  // is laid out again whenever that changes or something in it does. The
  // first layout is before the program opens its window: SDL sees a canvas
  // sized by the page, and its resizable window follows it.
  var kArrangements = ['wide', 'tall', 'beside'];
  var laidOut = {};
  function visibleWindow() {
    var view = window.visualViewport;
    if (view) return { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height };
    return { left: 0, top: 0, width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
  }
  function layout(event) {
    var view = visibleWindow();
    stage.style.left = Math.round(view.left) + 'px';
    stage.style.top = Math.round(view.top) + 'px';
    stage.style.width = Math.floor(view.width) + 'px';
    stage.style.height = Math.floor(view.height) + 'px';
    // The caption is measured with its longest list, the one it rests at,
    // so that a control's keys take its place without moving the picture.
    var best = null;
    kArrangements.forEach(function (arrangement) {
      stage.className = arrangement;
      if (!keys.hidden) {
        keys.style.minWidth = keys.style.minHeight = '';
        showList(restingList());
        // (Whole pixels: the picture's cell starts on one.)
        var box = keys.getBoundingClientRect();
        keys.style.minWidth = Math.ceil(box.width) + 'px';
        keys.style.minHeight = Math.ceil(box.height) + 'px';
      }
      var cellWidth = screenCell.clientWidth, cellHeight = Math.min(screenCell.clientHeight, stage.clientHeight);
      var height = Math.max(Math.min(cellHeight, Math.floor((cellWidth * 3) / 4)), 24);
      // One that holds everything in the window beats one that scrolls.
      var fits = stage.scrollWidth <= stage.clientWidth + 1 && stage.scrollHeight <= stage.clientHeight + 1;
      if (!best || (fits && !best.fits) || (fits === best.fits && height > best.height))
        best = { arrangement: arrangement, height: height, fits: fits, cellWidth: cellWidth, cellHeight: cellHeight,
          minWidth: keys.style.minWidth, minHeight: keys.style.minHeight };
    });
    stage.className = best.arrangement;
    keys.style.minWidth = best.minWidth;
    keys.style.minHeight = best.minHeight;
    showCaption();
    // Centred in its cell; a picture of the same size stays where it was
    // while it still fits there (a line of words below it comes and goes
    // without the picture moving under the visitor's finger).
    var width = Math.floor((best.height * 4) / 3);
    var left = Math.max(0, Math.floor((best.cellWidth - width) / 2));
    var top = Math.max(0, Math.floor((best.cellHeight - best.height) / 2));
    var same = width === laidOut.width && best.height === laidOut.height && best.arrangement === laidOut.arrangement;
    if (same && laidOut.left + width <= best.cellWidth && laidOut.top + best.height <= best.cellHeight) {
      left = laidOut.left;
      top = laidOut.top;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = best.height + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    // SDL reads the canvas's size on the window's resize: a new size for
    // any other reason is told to it as one.
    var resized = width !== laidOut.width || best.height !== laidOut.height;
    laidOut = { arrangement: best.arrangement, width: width, height: best.height, left: left, top: top };
    if (resized && !(event && event.type === 'resize' && event.target === window))
      window.dispatchEvent(new Event('resize'));
  }
  function showHint(words) {
    hint.textContent = words;
    hint.hidden = !words;
    layout();
  }
  showCaption();
  layout();
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) {
    visualViewport.addEventListener('resize', layout);
    visualViewport.addEventListener('scroll', layout);
  }
  [coarse, fine].forEach(function (query) {
    if (query && query.addEventListener) query.addEventListener('change', function () { layout(); });
  });
  // The right button belongs to the game: no browser menu over the page.
  window.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  // ---- Sound ----------------------------------------------------------------
  // Everything the program sends to the speakers passes one gain node per
  // audio context: muting sets its gain to 0, so the program plays on with
  // its timing unchanged and only the samples go quiet.
  var muted = false;
  try {
    muted = localStorage.getItem('vortane-muted') === '1';
  } catch (error) {}
  var masters = [];
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target) {
    if (target instanceof AudioDestinationNode && !this.vortaneMaster) {
      var master = masters.find(function (node) { return node.context === target.context; });
      if (!master) {
        master = target.context.createGain();
        master.vortaneMaster = true;
        master.gain.value = muted ? 0 : 1;
        connect.call(master, target);
        masters.push(master);
      }
      var rest = Array.prototype.slice.call(arguments, 1);
      return connect.apply(this, [master].concat(rest));
    }
    return connect.apply(this, arguments);
  };
  // One name, "Mute"; whether the sound is off is its pressed state.
  var muteButton = document.getElementById('mute');
  function showMute() {
    muteButton.setAttribute('aria-pressed', String(muted));
    masters.forEach(function (node) { node.gain.value = muted ? 0 : 1; });
  }
  muteButton.addEventListener('click', function () {
    muted = !muted;
    try {
      localStorage.setItem('vortane-muted', muted ? '1' : '0');
    } catch (error) {}
    showMute();
  });
  showMute();

  // The audio context sleeps while the page is hidden and wakes when it
  // shows again; one that had not started yet waits for its first click.
  var wakeOnShow = false;
  function audioContext() {
    return window.Module && Module.vortaneSpeaker && Module.vortaneSpeaker.context;
  }
  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (!context) return;
    if (document.hidden) {
      wakeOnShow = context.state === 'running';
      if (wakeOnShow) context.suspend();
    } else if (wakeOnShow) {
      wakeOnShow = false;
      context.resume();
    }
  });

  // ---- Full screen ----------------------------------------------------------
  var fullscreenButton = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    var on = Boolean(document.fullscreenElement);
    fullscreenButton.title = on ? 'Leave full screen' : 'Full screen';
    fullscreenButton.setAttribute('aria-label', fullscreenButton.title);
  });

  // ---- Keyboard -------------------------------------------------------------
  // SDL takes the keys on the whole window and cancels them: the game's
  // keys reach it whatever has the focus, except a control of the page
  // (a button, a link), which keeps the keys meant for it: Tab, and every
  // key while it has the focus, never reach SDL, and the browser moves the
  // focus and presses the control as on any page. Escape there, or a click
  // on the picture, gives the keys back to the game; the caption says so.
  // A control pressed with the mouse or a finger gives them back at once.
  var escapeGaveBack = false;
  function keysToGame() {
    canvas.focus({ preventScroll: true });
  }
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      // A key on a touch screen: the caption lists the keys from now on.
      if (type === 'keydown' && event.isTrusted && !keyPressed) {
        var touches = restingList() === kTouches;
        keyPressed = true;
        if (touches) layout();
      }
      if (event.key === 'Escape' && (isControl(event.target) || (type === 'keyup' && escapeGaveBack))) {
        escapeGaveBack = type === 'keydown';
        if (escapeGaveBack) keysToGame();
        event.preventDefault();
        event.stopPropagation();
        return;
      }
      if (event.key === 'Tab' || isControl(event.target)) event.stopPropagation();
    }, true);
  });
  document.addEventListener('focusin', showCaption);
  document.addEventListener('focusout', showCaption);
  window.addEventListener('mousedown', function (event) {
    if (event.target === canvas && isControl(document.activeElement)) keysToGame();
  }, true);
  document.addEventListener('click', function (event) {
    if (event.detail > 0 && event.target instanceof Element && event.target.closest('button') !== null) keysToGame();
  });

  // ---- Touch ----------------------------------------------------------------
  // One finger is the mouse: it moves the hand; lifted within half a second
  // without travelling, it is a left click there; held longer it is the
  // right button, down until lifted (the exit panel's answer); a finger
  // that travels only moves the hand. A touch on the picture neither scrolls
  // nor zooms; elsewhere the page zooms as any page does. While the game
  // waits for a key (its missing-file message), a tap is that key too, and
  // so is a click. The touches never reach SDL's own touch handling.
  var kLongPressMs = 500;
  var kTapHoldMs = 100; // long enough for the game's button polls to see it
  var kTravelPx = 12;
  var waitsForKey = false;
  var finger = null;
  function mouse(type, x, y, button, buttons) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, clientX: x, clientY: y, screenX: x, screenY: y,
      button: button, buttons: buttons,
    }));
  }
  function key(type) {
    var event = new KeyboardEvent(type, { bubbles: true, cancelable: true, key: ' ', code: 'Space' });
    Object.defineProperty(event, 'keyCode', { get: function () { return 32; } });
    Object.defineProperty(event, 'which', { get: function () { return 32; } });
    window.dispatchEvent(event);
  }
  function onPicture(event) {
    return event.target === canvas;
  }
  function pressKey() {
    key('keydown');
    setTimeout(function () { key('keyup'); }, kTapHoldMs);
  }
  function ours(event) {
    if (!onPicture(event)) return null;
    event.preventDefault();
    event.stopPropagation();
    if (!finger) return null;
    for (var i = 0; i < event.changedTouches.length; ++i)
      if (event.changedTouches[i].identifier === finger.id) return event.changedTouches[i];
    return null;
  }
  window.addEventListener('touchstart', function (event) {
    if (!onPicture(event)) return;
    event.preventDefault();
    event.stopPropagation();
    if (isControl(document.activeElement)) keysToGame();
    // Nothing on the picture says that a long press is the right button.
    if (!waitsForKey) showHint('A long press on the picture is the right button (it answers the exit panel).');
    if (finger) return;
    var touch = event.changedTouches[0];
    finger = { id: touch.identifier, x: touch.clientX, y: touch.clientY, startX: touch.clientX, startY: touch.clientY,
      right: false, travelled: false };
    mouse('mousemove', finger.x, finger.y, 0, 0);
    finger.timer = setTimeout(function () {
      finger.right = true;
      mouse('mousedown', finger.x, finger.y, 2, 2);
    }, kLongPressMs);
  }, { capture: true, passive: false });
  window.addEventListener('touchmove', function (event) {
    var touch = ours(event);
    if (!touch) return;
    finger.x = touch.clientX;
    finger.y = touch.clientY;
    if (!finger.right && Math.hypot(finger.x - finger.startX, finger.y - finger.startY) > kTravelPx) {
      finger.travelled = true;
      clearTimeout(finger.timer);
    }
    mouse('mousemove', finger.x, finger.y, 0, finger.right ? 2 : 0);
  }, { capture: true, passive: false });
  function lift(event, cancelled) {
    var touch = ours(event);
    if (!touch) return;
    var done = finger;
    finger = null;
    clearTimeout(done.timer);
    if (done.right) {
      mouse('mouseup', done.x, done.y, 2, 0);
    } else if (!cancelled && !done.travelled) {
      mouse('mousedown', done.x, done.y, 0, 1);
      setTimeout(function () { mouse('mouseup', done.x, done.y, 0, 0); }, kTapHoldMs);
      if (waitsForKey) pressKey();
    }
  }
  window.addEventListener('touchend', function (event) { lift(event, false); }, { capture: true, passive: false });
  window.addEventListener('touchcancel', function (event) { lift(event, true); }, { capture: true, passive: false });
  // A mouse's click ends the wait for a key as well.
  window.addEventListener('mousedown', function (event) {
    if (waitsForKey && event.isTrusted && onPicture(event)) pressKey();
  }, true);

  // ---- Loading --------------------------------------------------------------
  // The wasm and the two data files are fetched at once, with the program's
  // script; the loading line counts their bytes.
  var loaded = {};
  var totalBytes = ['index.js', 'index.wasm'].concat(build.dataFiles).reduce(function (sum, name) {
    return sum + build.files[name].bytes;
  }, 0);
  function showProgress() {
    if (failed) return;
    var bytes = Object.keys(loaded).reduce(function (sum, name) { return sum + loaded[name]; }, 0);
    var percent = Math.min(100, Math.floor((100 * bytes) / totalBytes));
    text.textContent = 'Loading Vortane\u2026 ' + percent + ' % (' + Math.round(bytes / 1024) + ' of '
      + Math.round(totalBytes / 1024) + ' KiB)';
  }
  var MissingFile = vortaneDownload.MissingFile;
  var NotArrived = vortaneDownload.NotArrived;
  var DamagedFile = vortaneDownload.DamagedFile;
  function fetchFile(name) {
    loaded[name] = 0;
    return vortaneDownload(build.files[name].url, build.files[name].bytes, function (bytes) {
      loaded[name] = bytes;
      showProgress();
    });
  }
  // Each load is taken up below; one that fails before it is (the script
  // did not come) is not an error of its own.
  // They start once the loading line is on the screen: the page says what
  // it does before its thread is busy with the downloads. (A page loaded
  // in the background, where no frame comes, starts them after a while.)
  var painted = new Promise(function (resolve) {
    requestAnimationFrame(function () { setTimeout(resolve, 0); });
    setTimeout(resolve, 200);
  });
  var fetchAfterPaint = function (name) {
    return painted.then(function () { return fetchFile(name); });
  };
  var program = fetchAfterPaint('index.js');
  program.catch(noop);
  var wasm = fetchAfterPaint('index.wasm');
  wasm.catch(noop);
  var dataFiles = build.dataFiles.map(function (name) {
    var bytes = fetchAfterPaint(name);
    bytes.catch(noop);
    return { name: name, bytes: bytes };
  });
  function failedLoad(error) {
    if (error instanceof DamagedFile) damagedFile(error.url);
    else if (error instanceof NotArrived) notArrived(error.url, error.why);
    else if (error instanceof MissingFile) missingFile(error.url, error.why);
    else fail(['Vortane could not start: ' + error, 'Reload the page.'], true);
  }
  showProgress();

  // The program's script ran: it asks for its wasm as it starts.
  var programRan = false;
  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    // The page fetched the wasm already; a browser that cannot compile or
    // start it gets words instead of the toolchain's.
    instantiateWasm: function (imports, receive) {
      programRan = true;
      wasm.then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports).then(function (result) {
          receive(result.instance, result.module);
        }, function (error) {
          console.error('WebAssembly start: ' + error);
          // The program arrived as it was built: the browser would not run it.
          fail(['Vortane could not start: this browser did not run its WebAssembly program.',
            'Try a current version of Firefox, Chrome, Edge or Safari (reload the page there).']);
        });
      }, failedLoad);
      return {};
    },
    // The data files go into the program's current directory before it
    // starts. One that the site does not have is simply absent, and the
    // program says so on its screen and waits for a key, as on any machine;
    // one that did not arrive or arrived damaged is never handed over, and
    // the program never starts: the page's words stay.
    preRun: [function () {
      dataFiles.forEach(function (file) {
        Module.addRunDependency(file.name);
        file.bytes.then(function (bytes) {
          Module.FS.writeFile('/' + file.name, new Uint8Array(bytes));
          return true;
        }, function (error) {
          if (!(error instanceof MissingFile)) {
            failedLoad(error);
            return false;
          }
          console.error(file.name + ': ' + error.why);
          waitsForKey = true;
          showHint('Click, tap or press a key to close the message.');
          return true;
        }).then(function (handedOver) { // false: the program never starts
          if (handedOver) Module.removeRunDependency(file.name);
        });
      });
    }],
    onRuntimeInitialized: function () {
      if (failed) return;
      message.hidden = true;
      controls.hidden = false;
    },
    // A page cannot close its own tab: leaving ends here, as leaving a DOS
    // program did, with the way back offered.
    onExit: function (code) {
      window.vortaneExitCode = code;
      canvas.style.display = 'none';
      controls.hidden = true;
      hint.hidden = true;
      keys.hidden = true;
      var again = document.createElement('button');
      again.type = 'button';
      again.id = 'play-again';
      again.textContent = 'Play again';
      again.addEventListener('click', function () { location.reload(); });
      say(['You may close this page'], again);
      again.focus();
    },
    onAbort: function (what) {
      window.vortaneExitCode = -1;
      console.error('abort: ' + what);
      fail(['The game stopped because of an error.', 'Reload the page to play again.'], true);
    },
  };

  // The program's script is fetched and checked like the other files, then
  // run from what arrived. One that does not run to its start (a browser
  // that cannot parse it) says so rather than leaving the loading line up
  // for good.
  var scriptUrl = null;
  window.addEventListener('error', function (event) {
    // Leaving the program unwinds it with an ExitStatus: an end, no error.
    if (event.error && event.error.name === 'ExitStatus') {
      event.preventDefault();
      return;
    }
    if (scriptUrl && event.filename === scriptUrl && !programRan) {
      event.preventDefault();
      console.error('index.js: ' + (event.error ? event.error.name + ': ' + event.error.message : event.message));
    }
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });
  program.then(function (bytes) {
    var url = build.files['index.js'].url;
    scriptUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
    var script = document.createElement('script');
    script.src = scriptUrl;
    script.onload = function () {
      if (programRan || failed) return;
      fail(['Vortane could not start: this browser did not run its program.',
        'Try a current version of Firefox, Chrome, Edge or Safari (reload the page there).']);
    };
    script.onerror = function () {
      missingFile(url, 'the browser did not run it');
    };
    document.body.appendChild(script);
  }, failedLoad);

  // ---- Offline --------------------------------------------------------------
  // The worker keeps this build for offline play. When a worker of another
  // build takes over (the browser found it while this page was served from
  // the old one's cache), a line beside the picture offers to reload: the
  // game in play goes on until the visitor chooses to.
  function workerVersion(worker) {
    return new Promise(function (resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function (event) { resolve(event.data); };
      worker.postMessage('version', [channel.port2]);
    });
  }
  function offerUpdate() {
    if (!update.hidden) return;
    update.hidden = false;
    layout();
  }
  document.getElementById('update-reload').addEventListener('click', function () { location.reload(); });
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      var worker = navigator.serviceWorker.controller;
      if (worker) workerVersion(worker).then(function (version) {
        if (version !== build.version) offerUpdate();
      });
    });
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.error('service worker: ' + error);
      });
    });
  }
})();
