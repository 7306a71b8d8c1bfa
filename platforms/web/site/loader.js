// Starts Pegulon in the page: checks what the browser must have, loads pegulon.wasm with a
// progress bar, and starts the program with the page's screen element as its screen. Tells in
// German what went wrong, and when the program has ended, with a way to start it again.
'use strict';

(function () {
  const screenElement = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeDetail = document.getElementById('notice-detail');
  const progress = document.getElementById('progress');
  const restart = document.getElementById('restart');

  // What the page's own tests and the benchmark read: the state ('loading', 'running', 'ended',
  // 'failed') and the time from the page's request to the program's first frame.
  const pegulon = (window.pegulon = { state: 'loading', firstFrameMs: undefined });

  function say(text, detail) {
    noticeText.textContent = text;
    noticeDetail.textContent = detail || '';
    notice.hidden = false;
  }

  function fail(text, detail) {
    pegulon.state = 'failed';
    screenElement.hidden = true;
    progress.hidden = true;
    say(text, detail);
    restart.hidden = false;
  }

  // The program has stopped on its own: an abort, a trap of the WebAssembly code, or a wait that
  // can no longer return (the event loop then spins and logs its suspension for ever). Its
  // screen goes, so that no more input reaches it, and the page says so, with a new start.
  function stopped(detail) {
    if (pegulon.state === 'ended' || pegulon.state === 'failed')
      return;
    screenElement.replaceChildren();
    fail('Pegulon ist abgestürzt.',
         `Das Programm reagiert nicht mehr; „Pegulon neu starten“ lädt es neu. (${detail})`);
  }
  const stuckWait = /could not asyncify wait/;
  const isTrap = (error) => error instanceof WebAssembly.RuntimeError;
  window.addEventListener('error', (event) => {
    if (isTrap(event.error))
      stopped(String(event.error));
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (isTrap(event.reason))
      stopped(String(event.reason));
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

  // Qt takes the browser's device pixel ratio as the screen's, and the canvas's size in CSS
  // pixels as the screen's size; Qt 6.4 in the browser has no scale factor of its own beside it.
  // At a fractional ratio Qt is told the whole one, and every size and position it reads from the
  // canvas and its mouse events in CSS pixels grows by ratio / whole: the canvas then holds one
  // pixel for each device pixel, and the window's pixels are whole device pixels.
  function showWholePixels(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const whole = wholeScale(ratio);
    if (whole === ratio)
      return;
    const grow = ratio / whole;
    Object.defineProperty(window, 'devicePixelRatio', { get: () => whole, configurable: true });
    const measure = Element.prototype.getBoundingClientRect;
    canvas.getBoundingClientRect = function () {
      const rect = measure.call(this);
      return new DOMRect(rect.x * grow, rect.y * grow, rect.width * grow, rect.height * grow);
    };
    const onCanvas = (event) => event.target === canvas;
    for (const [type, names] of [[MouseEvent, ['clientX', 'clientY', 'pageX', 'pageY',
                                                'screenX', 'screenY', 'movementX', 'movementY',
                                                'offsetX', 'offsetY']],
                                 [Touch, ['clientX', 'clientY', 'pageX', 'pageY',
                                          'screenX', 'screenY']]]) {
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

  // The wasm file, with the bar filled as its bytes arrive. A server that compresses it on the
  // fly announces the compressed length, which the bar then reaches early.
  async function fetchWasm(url) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) {
      progress.removeAttribute('value');
      return response.arrayBuffer();
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(received / total, 1);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${url} lässt sich nicht laden`));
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

  function ended() {
    if (pegulon.state === 'ended' || pegulon.state === 'failed')
      return;
    pegulon.state = 'ended';
    screenElement.hidden = true;
    screenElement.replaceChildren();
    progress.hidden = true;
    say('Pegulon wurde beendet.');
    restart.hidden = false;
  }

  // The service worker keeps the site for visits without a network. When it finds a new version
  // of the site, the page waits until that version has taken over and loads itself anew from it,
  // so that the program that starts is the newest. Without a network the check fails at once and
  // the kept version starts.
  async function takeNewestVersion() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return false;
    try {
      const registration = await navigator.serviceWorker.register('sw.js');
      await registration.update();
      const incoming = registration.installing || registration.waiting;
      if (!incoming || !navigator.serviceWorker.controller)
        return false;
      say('Eine neue Version von Pegulon wird geladen …');
      progress.removeAttribute('value');
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      });
      location.reload();
      return true;
    } catch (error) {
      return false;
    }
  }

  async function start() {
    if (await takeNewestVersion())
      return;
    if (!hasWebAssembly()) {
      fail('Pegulon kann in diesem Browser nicht laufen: Er kennt kein WebAssembly.',
           'Bitte öffnen Sie die Seite in einem aktuellen Browser (Firefox, Chrome, Edge, Safari).');
      return;
    }
    if (!hasWebGL()) {
      fail('Pegulon kann in diesem Browser nicht laufen: WebGL ist nicht verfügbar.',
           'Bitte schalten Sie WebGL (die Hardwarebeschleunigung) im Browser ein oder öffnen Sie ' +
           'die Seite in einem anderen Browser.');
      return;
    }

    let module;
    try {
      const [wasmBytes] = await Promise.all([fetchWasm('pegulon.wasm'), loadScript('pegulon.js')]);
      progress.removeAttribute('value');
      say('Pegulon wird gestartet …');
      const wasmModule = await WebAssembly.compile(wasmBytes);
      const canvas = makeCanvas();
      showWholePixels(canvas);
      screenElement.appendChild(canvas);
      screenElement.hidden = false;
      module = await window.createQtAppInstance({
        qtContainerElements: [canvas],
        qtFontDpi: 96,
        instantiateWasm(imports, successCallback) {
          WebAssembly.instantiate(wasmModule, imports).then(
              (instance) => successCallback(instance, wasmModule),
              (error) => fail('Pegulon ließ sich nicht starten.', String(error)));
          return {};
        },
        print: (text) => console.log(text),
        printErr: (text) => {
          console.warn(text);
          // Thrown into the spinning loop that logs it, which ends it.
          if (stuckWait.test(text)) {
            stopped(text);
            throw new Error(text);
          }
        },
        onAbort: (text) => stopped(String(text)),
        // The program's end (exit()); the exception unwinds what would run on after it, as
        // emscripten's own end does.
        quit: (code, exception) => {
          if (exception && exception.name !== 'ExitStatus')
            stopped(String(exception));
          else
            ended();
          throw exception;
        },
      });
    } catch (error) {
      fail('Pegulon ließ sich nicht laden.', String(error && error.message || error));
      return;
    }
    pegulon.module = module;
    if (pegulon.state !== 'loading')
      return;
    pegulon.state = 'running';
    notice.hidden = true;
    requestAnimationFrame(() => {
      pegulon.firstFrameMs = performance.now();
    });
  }

  document.getElementById('restart-button').addEventListener('click', () => location.reload());
  start();
})();
