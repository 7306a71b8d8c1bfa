// WebKitGTK (the engine of Safari and of every iPhone browser) through its WebDriver,
// WebKitWebDriver from Debian's webkit2gtk-driver, behind the few calls of puppeteer's page that
// the site test makes. Classic WebDriver has no scripts that run before the page's own and no
// permissions: the test leaves out what needs them. The device pixel ratio is the display's
// scale (GDK_SCALE), one browser for each.
'use strict';

const { spawn } = require('child_process');
const net = require('net');

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

const keyCodes = { Escape: '\uE00C', Enter: '\uE006', F5: '\uE035', Control: '\uE009',
                   Alt: '\uE00A', Shift: '\uE008' };
function keyValue(name) {
  if (keyCodes[name])
    return keyCodes[name];
  const letter = /^Key([A-Z])$/.exec(name);
  if (letter)
    return letter[1].toLowerCase();
  const digit = /^Digit(\d)$/.exec(name);
  if (digit)
    return digit[1];
  if (name.length === 1)
    return name;
  throw new Error(`no WebDriver key for ${name}`);
}

class Page {
  constructor(browser) {
    this.browser = browser;
    this.keyboard = {
      down: (name) => this.keys([{ type: 'keyDown', value: keyValue(name) }]),
      up: (name) => this.keys([{ type: 'keyUp', value: keyValue(name) }]),
      press: (name) => this.keys([{ type: 'keyDown', value: keyValue(name) },
                                  { type: 'keyUp', value: keyValue(name) }]),
      type: (text) => this.keys([...text].flatMap((c) => [{ type: 'keyDown', value: c },
                                                          { type: 'keyUp', value: c }])),
    };
    this.mouse = {
      click: (x, y, options = {}) => {
        const button = options.button === 'right' ? 2 : 0;
        const clicks = [];
        for (let i = 0; i < (options.clickCount || 1); ++i)
          clicks.push({ type: 'pointerDown', button }, { type: 'pause', duration: 30 },
                      { type: 'pointerUp', button });
        return this.act([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                           actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y),
                                       origin: 'viewport', duration: 0 },
                                     { type: 'pause', duration: 30 }, ...clicks] }]);
      },
    };
  }

  call(method, path, body) {
    return this.browser.call(method, path, body);
  }

  async keys(actions) {
    await this.act([{ type: 'key', id: 'keyboard', actions }]);
  }

  async act(actions) {
    await this.call('POST', '/actions', { actions });
  }

  on() {}

  // The window's inner size is the viewport's: the browser's frame around it is measured once.
  async setViewport({ width, height }) {
    await this.call('POST', '/window/rect', { width, height });
    const inner = await this.evaluate('[innerWidth, innerHeight]');
    await this.call('POST', '/window/rect', { width: 2 * width - inner[0],
                                               height: 2 * height - inner[1] });
  }

  async goto(url) {
    await this.call('POST', '/url', { url });
  }

  async reload() {
    await this.call('POST', '/refresh', {});
  }

  async title() {
    return this.call('GET', '/title');
  }

  async evaluate(code, ...args) {
    const body = typeof code === 'function' ? `return (${code})(...arguments[0])`
                                            : `return (${code})`;
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((function () { ${body}; }).apply(null, arguments))
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
    const result = await this.call('POST', '/execute/async', { script, args: [args] });
    if (result.error)
      throw new Error(result.error);
    return result.value;
  }

  async waitForFunction(code, { timeout }) {
    const until = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.evaluate(code))
          return;
      } catch (error) {
        // A page between two documents.
      }
      if (Date.now() > until)
        throw new Error(`waited ${timeout} ms for ${code}`);
      await pause(100);
    }
  }

  async screenshot(options = {}) {
    const base64 = await this.call('GET', '/screenshot');
    return options.encoding === 'base64' ? base64 : Buffer.from(base64, 'base64');
  }

  async close() {}
}

class Browser {
  static async launch(scale) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`],
                         // A browser set to German: the program's numbers follow
                         // navigator.language, which WebKitGTK takes from the environment.
                         { stdio: 'ignore', env: { ...process.env, GDK_SCALE: String(scale),
                                                   LANGUAGE: 'de_DE', LANG: 'de_DE.UTF-8' } });
    const browser = new Browser(driver, `http://127.0.0.1:${port}`);
    for (let tries = 0; ; ++tries) {
      try {
        const session = await browser.request('POST', '/session', {
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
            binary: miniBrowser, args: ['--automation'] } } } });
        browser.session = `/session/${session.sessionId}`;
        return browser;
      } catch (error) {
        if (tries > 50)
          throw error;
        await pause(200);
      }
    }
  }

  constructor(driver, origin) {
    this.driver = driver;
    this.origin = origin;
  }

  async request(method, path, body) {
    const response = await fetch(this.origin + path, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  call(method, path, body) {
    return this.request(method, this.session + path, body);
  }

  async newPage() {
    return new Page(this);
  }

  async close() {
    try {
      await this.request('DELETE', this.session);
    } finally {
      this.driver.kill();
    }
  }
}

module.exports = { Browser };
