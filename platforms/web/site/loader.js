// Starts Pegulon in the page: checks what the browser must have, fetches pegulon.wasm with a
// progress bar and compiles it as it arrives, and starts the program with the page's screen
// element as its screen. Tells in German what went wrong, and when the program has ended, with a
// way to start it again. Once the program runs, the service worker (sw.js) keeps the site for
// visits without a network.
'use strict';

(function () {
  const screenElement = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeDetail = document.getElementById('notice-detail');
  const progress = document.getElementById('progress');
  const action = document.getElementById('restart');
  const actionButton = document.getElementById('restart-button');

  // What the page's own tests and the benchmark read: the state ('loading', 'running', 'ended',
  // 'failed') and the time from the page's request to the program's first frame.
  const pegulon = (window.pegulon = { state: 'loading', firstFrameMs: undefined });

  // How long the page waits: for the next bytes of a download, and for a new version of the site
  // before it starts the kept one. The site test shortens both (window.pegulonWaits, or for the
  // tab in its session storage).
  // A browser that keeps no data for the site refuses its session storage as well.
  const session = {
    get(name) {
      try {
        return sessionStorage.getItem(name);
      } catch (error) {
        return null;
      }
    },
    set(name, value) {
      try {
        if (value === null)
          sessionStorage.removeItem(name);
        else
          sessionStorage.setItem(name, value);
      } catch (error) {
        // The button's fetch past the browser's cache is lost then, not the page.
      }
    },
  };
  const waits = Object.assign({ stallMs: 15000, updateMs: 15000 },
                              JSON.parse(session.get('pegulonWaits') || '{}'), window.pegulonWaits);

  // The real ratio, before showWholePixels tells Qt the whole one.
  const deviceRatio = window.devicePixelRatio || 1;

  // A failure that the page explains in its own words; the browser's, if any, go below them.
  class LoadError extends Error {
    constructor(text, detail, fetchAgain = false) {
      super(text);
      this.detail = detail;
      // Whether the bytes came wrong, cut or changed, which a fetch past the browser's cache may
      // mend: a line that breaks off, or a cut file that the browser's cache took for whole.
      this.fetchAgain = fetchAgain;
    }
  }

  // The page's German sentence, with what helps, and the browser's own words below them.
  function say(text, detail, hint) {
    noticeText.textContent = text;
    noticeDetail.textContent = [hint, detail && `Meldung des Browsers: ${detail}`]
                                   .filter(Boolean).join(' ');
    notice.hidden = false;
  }

  // The notice in place of the program, with a button where one helps: 'retry' fetches the
  // program anew past the browser's cache, 'restart' starts it again, none where the browser
  // cannot run it at all.
  function fail(text, detail, button, hint) {
    pegulon.state = 'failed';
    screenElement.hidden = true;
    screenElement.replaceChildren();
    progress.hidden = true;
    say(text, detail, hint);
    action.hidden = !button;
    actionButton.textContent = button === 'retry' ? 'Erneut versuchen' : 'Pegulon neu starten';
    actionButton.dataset.action = button || '';
  }

  // Every way the running program stops other than its end: emscripten's abort, a trap of the
  // WebAssembly code, an exception that leaves the program, or a wait that can no longer return
  // (the event loop then spins and logs its suspension for ever). Its screen goes, so that no
  // more input reaches it, and the page says so, with a new start.
  function programStopped(detail) {
    if (pegulon.state === 'ended' || pegulon.state === 'failed')
      return;
    fail('Pegulon ist abgestürzt.', String(detail), 'restart',
         'Das Programm reagiert nicht mehr; „Pegulon neu starten“ lädt es neu.');
  }

  function ended() {
    if (pegulon.state === 'ended' || pegulon.state === 'failed')
      return;
    pegulon.state = 'ended';
    screenElement.hidden = true;
    screenElement.replaceChildren();
    progress.hidden = true;
    say('Pegulon wurde beendet.');
    action.hidden = false;
    actionButton.textContent = 'Pegulon neu starten';
    actionButton.dataset.action = 'restart';
  }

  // Qt's words for a nested event loop, which the program never enters in the browser: a modal
  // window's exec() (Qt then ends the program with an exception of its own) or another loop's
  // wait (which would spin without end, the page frozen).
  const stuckWait = /exec\(\) is not supported on Qt for WebAssembly|WaitForMoreEvents is not supported/;
  const isTrap = (error) => error instanceof WebAssembly.RuntimeError;
  window.addEventListener('error', (event) => {
    if (isTrap(event.error))
      programStopped(event.error);
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (isTrap(event.reason))
      programStopped(event.reason);
  });

  function hasWebAssembly() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  }

  function hasWebGL() {
    try {
      const canvas = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (canvas.getContext('webgl') || canvas.getContext('experimental-webgl')));
    } catch (error) {
      return false;
    }
  }

  // The desktop's rule for the window's scale: whole factors only, a half rounded down (1.25
  // and 1.5 show the window at 1x, 1.75 at 2x), so that each of the window's pixels is one device
  // pixel, or a square of them.
  function wholeScale(ratio) {
    return Math.max(ratio - Math.floor(ratio) <= 0.5 ? Math.floor(ratio) : Math.ceil(ratio), 1);
  }

  // The program's screen: as much of the page as makes a whole number of the window's pixels
  // in device pixels, so that the browser shows the canvas without resampling it.
  function sizeScreen() {
    const whole = wholeScale(deviceRatio);
    const fit = (css) => (Math.floor((css * deviceRatio) / whole) * whole) / deviceRatio;
    screenElement.style.width = `${fit(window.innerWidth)}px`;
    screenElement.style.height = `${fit(window.innerHeight)}px`;
  }

  // Qt takes the browser's device pixel ratio as the screen's, and the canvas's size in CSS
  // pixels as the screen's size; Qt 6.4 in the browser has no scale factor of its own beside it.
  // At a fractional ratio Qt is told the whole one, and every size and position it reads from the
  // canvas and its mouse and touch events in CSS pixels grows by ratio / whole: the canvas then
  // holds one pixel for each device pixel, and the window's pixels are whole device pixels.
  function showWholePixels(canvas) {
    const ratio = deviceRatio;
    const whole = wholeScale(ratio);
    if (whole === ratio)
      return;
    const grow = ratio / whole;
    Object.defineProperty(window, 'devicePixelRatio', { get: () => whole, configurable: true });
    const measure = Element.prototype.getBoundingClientRect;
    // The size in whole device pixels, as sizeScreen made it; the layout's own rounding would
    // otherwise cost the canvas its last row.
    const devicePixels = (css) => Math.round(css * ratio) / whole;
    canvas.getBoundingClientRect = function () {
      const rect = measure.call(this);
      return new DOMRect(rect.x * grow, rect.y * grow, devicePixels(rect.width),
                         devicePixels(rect.height));
    };
    const onCanvas = (event) => event.target === canvas;
    const scaled = [[window.MouseEvent, ['clientX', 'clientY', 'pageX', 'pageY', 'screenX',
                                         'screenY', 'movementX', 'movementY', 'offsetX',
                                         'offsetY']],
                    // A desktop Firefox without a touch screen has no Touch at all.
                    [window.Touch, ['clientX', 'clientY', 'pageX', 'pageY', 'screenX',
                                    'screenY']]];
    for (const [type, names] of scaled) {
      if (typeof type !== 'function')
        continue;
      for (const name of names) {
        const original = Object.getOwnPropertyDescriptor(type.prototype, name);
        if (!original || !original.get)
          continue;
        Object.defineProperty(type.prototype, name, {
          get() {
            const value = original.get.call(this);
            return onCanvas(this) ? value * grow : value;
          },
          configurable: true,
        });
      }
    }
  }

  // Qt 6.4's compositor clears the screen to a dark grey before it draws the windows; the
  // program's windows stand on the page's teal instead, as before and after the program.
  function clearToTheDesktop(canvas) {
    const teal = [0, 128 / 255, 128 / 255, 1];
    const getContext = canvas.getContext;
    canvas.getContext = function (...args) {
      const context = getContext.apply(this, args);
      if (context && typeof context.clearColor === 'function' && !context.pegulonTeal) {
        context.pegulonTeal = true;
        const clearColor = context.clearColor.bind(context);
        context.clearColor = () => clearColor(...teal);
      }
      return context;
    };
  }

  // The browser's own keys stay the browser's: Qt cancels every key it is given, so the keys the
  // program has no use for never reach it. The program's keys with Ctrl are an edit field's
  // (select all, copy, cut, paste, undo, redo, moving and deleting by words); F4 opens a list.
  const editKeysWithCtrl = new Set(['KeyA', 'KeyC', 'KeyV', 'KeyX', 'KeyZ', 'KeyY', 'ArrowLeft',
                                    'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End',
                                    'Backspace', 'Delete', 'Insert', 'PageUp', 'PageDown',
                                    'ControlLeft', 'ControlRight', 'ShiftLeft', 'ShiftRight',
                                    'MetaLeft', 'MetaRight']);
  function isBrowserKey(event) {
    if (/^F([1-35-9]|1[0-2])$/.test(event.key))
      return true;
    // AltGr comes as Ctrl+Alt on some systems: a character for the program.
    return (event.ctrlKey || event.metaKey) && !event.altKey && !editKeysWithCtrl.has(event.code);
  }
  // A phone types through an input of the page's own, beside the canvas (an input inside it
  // takes no text); its keys with codes (a hardware keyboard's, Alt+K among them) go on to the
  // program's key handling on the canvas. The program focuses it while a field that takes text
  // has the focus
  // (pegulonKeyboard), within the tap, which lets the phone show its keyboard with digits; the
  // text that keyboard commits comes as input events without key codes and goes to the program
  // (pegulonTypeText and its kin), the input itself stays empty.
  function typeThroughThePage(canvas, program) {
    const input = document.createElement('input');
    input.type = 'text';
    input.id = 'typing';
    input.setAttribute('inputmode', 'decimal');
    input.setAttribute('enterkeyhint', 'done');
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('spellcheck', 'false');
    input.setAttribute('aria-hidden', 'true');
    screenElement.appendChild(input);
    // A key with a code is the canvas's, as without the input; a phone's keyboard gives none
    // ("Unidentified", "Process", key code 229) and its text comes as an input event.
    for (const type of ['keydown', 'keyup']) {
      input.addEventListener(type, (event) => {
        if (event.keyCode === 229 || event.key === 'Unidentified' || event.key === 'Process')
          return;
        event.preventDefault();
        event.stopPropagation();
        canvas.dispatchEvent(new KeyboardEvent(type, event));
      });
    }
    window.pegulonKeyboard = (shown) => {
      if (shown)
        input.focus({ preventScroll: true });
      else if (document.activeElement === input)
        canvas.focus({ preventScroll: true });
    };
    const typed = (text) => {
      const running = program();
      if (running && text)
        running.pegulonTypeText(text);
    };
    input.addEventListener('beforeinput', (event) => {
      const running = program();
      if (!running || event.isComposing)
        return;
      if (event.inputType === 'insertText')
        typed(event.data);
      else if (event.inputType === 'deleteContentBackward')
        running.pegulonTypeBackspace();
      else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph')
        running.pegulonTypeEnter();
      else
        return;
      event.preventDefault();
    });
    // What a keyboard composed (and could not be stopped before it arrived).
    input.addEventListener('input', () => {
      if (input.value) {
        typed(input.value);
        input.value = '';
      }
    });
  }

  function passBrowserKeys() {
    for (const type of ['keydown', 'keypress', 'keyup']) {
      window.addEventListener(type, (event) => {
        if (pegulon.state !== 'running')
          return;
        if (isBrowserKey(event)) {
          event.stopImmediatePropagation();
        } else if (event.altKey || event.key === 'Alt') {
          // The program's Alt keys open no menu of the browser's where the browser lets the
          // page prevent it.
          event.preventDefault();
        }
      }, true);
    }
  }

  // Qt asks for the clipboard's permissions and leaves the answers alone; WebKit refuses the
  // question, and the refusal would be unhandled. Qt still gets the same answers.
  function quietPermissionQueries() {
    const permissions = navigator.permissions;
    if (!permissions || typeof permissions.query !== 'function')
      return;
    const query = permissions.query.bind(permissions);
    permissions.query = (descriptor) => {
      const answer = query(descriptor);
      if (answer && typeof answer.catch === 'function')
        answer.catch(() => {});
      return answer;
    };
  }

  // The site's list of files with their sizes (files.json, written when the site is made; the
  // service worker hands out the kept version's), or none from a server without it or one that
  // does not answer in time.
  async function fileSizes() {
    const none = new Map();
    const sizes = (async () => {
      const response = await fetch('files.json', { cache: 'no-cache' });
      if (!response.ok)
        return none;
      const list = await response.json();
      return new Map(list.files.map((entry) => [entry.path, entry.size]));
    })().catch(() => none);
    const answer = await withinTime(waits.stallMs, sizes);
    return answer === 'late' ? none : answer;
  }

  // pegulon.wasm, compiled as its bytes arrive where the browser can, with the bar filled by
  // them: against the size the server announces, or, for a file the server compresses, against
  // the size the site's list records (the bytes counted here are the uncompressed ones). A
  // download that brings no bytes for waits.stallMs ends with a message.
  async function fetchProgram(sizes, fresh) {
    const url = 'pegulon.wasm';
    const abort = new AbortController();
    const stallError = new LoadError('Pegulon lässt sich gerade nicht laden: Vom Server kommen ' +
                                     `seit ${Math.round(waits.stallMs / 1000)} Sekunden keine ` +
                                     'Daten.');
    let stalled = false;
    let noteStall;
    const stall = new Promise((resolve, reject) => {
      noteStall = () => {
        stalled = true;
        reject(stallError);
        abort.abort();
      };
    });
    stall.catch(() => {});
    let timer;
    const watch = () => {
      clearTimeout(timer);
      timer = setTimeout(noteStall, waits.stallMs);
    };
    const what = (error) => String(error && error.message || error);
    watch();
    try {
      let response;
      try {
        response = await Promise.race([
          fetch(url, { signal: abort.signal, cache: fresh ? 'reload' : 'default' }), stall]);
      } catch (error) {
        throw new LoadError('Pegulon ließ sich nicht laden: Der Server ist nicht zu erreichen.',
                            what(error));
      }
      if (!response.ok) {
        throw new LoadError('Pegulon ließ sich nicht laden: Der Server antwortet auf ' +
                            `pegulon.wasm mit dem Fehler ${response.status}.`);
      }
      const encoded = !!response.headers.get('Content-Encoding');
      const announced = Number(response.headers.get('Content-Length')) || 0;
      let listed;
      sizes.then((map) => {
        listed = map.get(url);
      });
      const total = () => (encoded ? 0 : announced) || listed || 0;
      const streaming = typeof WebAssembly.compileStreaming === 'function' &&
                        /^application\/wasm\b/.test(response.headers.get('Content-Type') || '');
      handOver(response.clone());
      const counted = response.clone();
      const compiled = streaming ? WebAssembly.compileStreaming(response) : null;
      if (compiled)
        compiled.catch(() => {});

      // The bytes as they come: counted for the bar and the check, and kept only where the
      // browser cannot compile from the response itself.
      const chunks = [];
      let received = 0;
      try {
        const reader = counted.body.getReader();
        for (;;) {
          const { done, value } = await Promise.race([reader.read(), stall]);
          if (done)
            break;
          watch();
          received += value.length;
          if (!streaming)
            chunks.push(value);
          const of = total();
          if (of)
            progress.value = Math.min(received / of, 1);
        }
      } catch (error) {
        throw new LoadError('Pegulon ließ sich nicht vollständig laden: Die Verbindung zum ' +
                            'Server ist abgebrochen.', what(error), true);
      }
      clearTimeout(timer);
      const expected = (await sizes).get(url);
      if (expected !== undefined && received !== expected) {
        throw new LoadError('Pegulon ließ sich nicht vollständig laden: Von pegulon.wasm kamen ' +
                            `${received} von ${expected} Bytes an.`, undefined, true);
      }
      progress.removeAttribute('value');
      say('Pegulon wird gestartet …');
      try {
        if (compiled)
          return await compiled;
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const chunk of chunks) {
          bytes.set(chunk, at);
          at += chunk.length;
        }
        return await WebAssembly.compile(bytes);
      } catch (error) {
        throw new LoadError('Pegulon ließ sich nicht laden: Die Programmdatei ist beschädigt.',
                            what(error), true);
      }
    } catch (error) {
      throw stalled ? stallError : error;
    } finally {
      clearTimeout(timer);
    }
  }

  // The service worker keeps the site from what the page fetched: where the browser's cache
  // does not give the worker the page's download (WebKit's does not), the page hands the
  // program over in a cache of its own, which the worker checks as any download and then removes.
  function handOver(response) {
    if (!window.caches || !window.isSecureContext ||
        ('serviceWorker' in navigator && navigator.serviceWorker.controller))
      return;
    caches.open('pegulon-fetched').then((cache) => cache.put('pegulon.wasm', response))
        .catch(() => {});
  }

  // On a visit with a kept version the service worker hands out the program at once: it is
  // fetched and compiled while the page asks the server for a new version, straight from the
  // worker's response (no bar to fill, and Chromium keeps compiled code only for a module
  // compiled from such a response), with pegulon.js beside it from the same version. Null where
  // there is nothing kept, or where the browser cannot compile as the bytes arrive; a failure
  // leaves the program to fetchProgram.
  function startKeptProgram(fresh) {
    if (fresh || !('serviceWorker' in navigator) || !navigator.serviceWorker.controller ||
        typeof WebAssembly.compileStreaming !== 'function')
      return null;
    const compiled = fetch('pegulon.wasm').then((response) => {
      if (!response.ok || !/^application\/wasm\b/.test(response.headers.get('Content-Type') || ''))
        throw new Error(`pegulon.wasm: ${response.status}`);
      return WebAssembly.compileStreaming(response);
    });
    const script = loadScript('pegulon.js');
    const started = Promise.all([compiled, script]).then(([module]) => module);
    started.catch(() => {});
    return started;
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new LoadError(
          'Pegulon ließ sich nicht laden: pegulon.js kam nicht an.'));
      document.head.appendChild(script);
    });
  }

  function makeCanvas() {
    const canvas = document.createElement('canvas');
    canvas.id = 'qtcanvas';
    canvas.className = 'QtCanvas';
    canvas.style.width = '100%';
    canvas.style.height = '100%';
    // Keyboard input reaches a canvas that can be edited; no caret or outline shows for it.
    canvas.contentEditable = true;
    canvas.style.outline = '0 solid transparent';
    canvas.style.caretColor = 'transparent';
    canvas.style.cursor = 'default';
    canvas.oncontextmenu = (event) => event.preventDefault();
    // Tab is the program's: a Tab the program does not take (one that reaches a window under a
    // modal one) would otherwise move the page's focus off the canvas, and every key after it
    // would reach nothing.
    canvas.addEventListener('keydown', (event) => {
      if (event.key === 'Tab')
        event.preventDefault();
    });
    return canvas;
  }

  // A promise's outcome, or 'late' when it takes longer than ms.
  function withinTime(ms, promise) {
    return Promise.race([promise,
                         new Promise((resolve) => setTimeout(() => resolve('late'), ms))]);
  }

  // On a visit with a kept version: when the server has a newer one, the service worker fetches
  // and checks it, and the page, once that version has taken over, loads itself anew from it.
  // A new version that fails its check, or does not arrive within waits.updateMs, and a check
  // without a network, leave the kept version to start; a late one takes over for the next visit.
  async function takeNewestVersion() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller)
      return false;
    const outcome = await withinTime(waits.updateMs, (async () => {
      const registration = await navigator.serviceWorker.register('sw.js');
      await registration.update();
      const incoming = registration.installing || registration.waiting;
      if (!incoming)
        return 'same';
      say('Eine neue Version von Pegulon wird geladen …');
      progress.removeAttribute('value');
      return new Promise((resolve) => {
        const settled = () => {
          if (incoming.state === 'activated')
            resolve('new');
          else if (incoming.state === 'redundant')
            resolve('broken');
        };
        incoming.addEventListener('statechange', settled);
        settled();
      });
    })().catch(() => 'offline'));
    pegulon.update = outcome;
    if (outcome !== 'new')
      return false;
    location.reload();
    return true;
  }

  // After the program runs: the service worker keeps the site, from what the page fetched (the
  // browser's cache), so that a first visit neither waits for it nor downloads the program twice.
  function keepSite() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  async function start() {
    if (!hasWebAssembly()) {
      fail('Pegulon kann in diesem Browser nicht laufen: Er kennt kein WebAssembly.', undefined,
           null, 'Bitte öffnen Sie die Seite in einem aktuellen Browser (Firefox, Chrome, Edge, ' +
           'Safari).');
      return;
    }
    if (!hasWebGL()) {
      fail('Pegulon kann in diesem Browser nicht laufen: WebGL ist nicht verfügbar.', undefined,
           null, 'Bitte schalten Sie WebGL (die Hardwarebeschleunigung) im Browser ein oder ' +
           'öffnen Sie die Seite in einem anderen Browser.');
      return;
    }
    const fresh = session.get('pegulon-fresh') === '1';
    const kept = startKeptProgram(fresh);
    if (await takeNewestVersion())
      return;

    session.set('pegulon-fresh', null);
    let module;
    try {
      const keptModule = kept && await kept.catch(() => null);
      let wasmModule = keptModule;
      if (!keptModule) {
        progress.value = 0;
        const sizes = fileSizes();
        const program = fetchProgram(sizes, fresh).catch((error) => {
          if (!(error instanceof LoadError && error.fetchAgain) || fresh)
            throw error;
          progress.value = 0;
          return fetchProgram(sizes, true);
        });
        [wasmModule] = await Promise.all([program, loadScript('pegulon.js')]);
      }
      sizeScreen();
      window.addEventListener('resize', sizeScreen);
      const canvas = makeCanvas();
      showWholePixels(canvas);
      clearToTheDesktop(canvas);
      quietPermissionQueries();
      passBrowserKeys();
      typeThroughThePage(canvas, () => module);
      screenElement.appendChild(canvas);
      screenElement.hidden = false;
      module = await window.createQtAppInstance({
        qtContainerElements: [canvas],
        qtFontDpi: 96,
        instantiateWasm(imports, successCallback) {
          WebAssembly.instantiate(wasmModule, imports).then(
              (instance) => successCallback(instance, wasmModule),
              (error) => fail('Pegulon ließ sich nicht starten.', String(error), 'retry'));
          return {};
        },
        print: (text) => console.log(text),
        printErr: (text) => {
          console.warn(text);
          // Thrown into the loop that logs it, which ends it.
          if (stuckWait.test(text)) {
            programStopped(text);
            throw new Error(text);
          }
        },
        onAbort: (text) => programStopped(text),
        // The program's end (exit()); the exception unwinds what would run on after it, as
        // emscripten's own end does.
        quit: (code, exception) => {
          if (exception && exception.name !== 'ExitStatus')
            programStopped(exception);
          else
            ended();
          throw exception;
        },
      });
    } catch (error) {
      if (error instanceof LoadError)
        fail(error.message, error.detail, 'retry');
      else
        fail('Pegulon ließ sich nicht laden.', String(error && error.message || error), 'retry');
      return;
    }
    pegulon.module = module;
    if (pegulon.state !== 'loading')
      return;
    pegulon.state = 'running';
    notice.hidden = true;
    requestAnimationFrame(() => {
      pegulon.firstFrameMs = performance.now();
      keepSite();
    });
  }

  actionButton.addEventListener('click', () => {
    // Once more from the server: a download that broke may have left a cut file in the cache.
    if (actionButton.dataset.action === 'retry')
      session.set('pegulon-fresh', '1');
    location.reload();
  });
  start();
})();
