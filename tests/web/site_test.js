// The site end to end in Debian's headless Chromium, served on 127.0.0.1 by the same handler as
// `scripts/web.sh --serve` (with faults of the test's own: fault_server.py): the program starts
// with the Info window in front, is driven by keys and clicks as a person would, copies its
// report, shows its windows pixel for pixel as the Linux build does on the page's teal, leaves
// the browser's keys to the browser, ends when its main window closes, and starts again without
// a network. A download that stalls or breaks, on the first visit or of a new version, ends in
// a German message or the kept version, never in a wait without an end or a broken cache.
//   node tests/web/site_test.js SITE_DIR REFERENCE_PNG EXPECTED_REPORT_FILE
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { launchChromium, serve } = require('./browser.js');
const { comparePictures } = require('./pictures.js');

const [siteDir, referencePng, expectedReportFile] = process.argv.slice(2);
const timeFactor = Number(process.env.PEGULON_TEST_TIME_FACTOR || 1);
const scaled = (ms) => ms * timeFactor;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let passes = 0;
let failures = 0;
function check(what, ok, detail) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}${detail === undefined ? '' : `: ${detail}`}`);
  }
}

async function stop(served) {
  served.server.kill();
  if (served.server.exitCode === null)
    await new Promise((resolve) => served.server.on('exit', resolve));
}

// A fault of the server's for one file (fault_server.py: cut, cut-once, stall, slow:RATE, none).
async function fault(origin, file, mode) {
  await (await fetch(`${origin}/__fault?path=${file}&mode=${mode}`)).text();
}

async function requests(origin, file) {
  return Number(await (await fetch(`${origin}/__count?path=${file}`)).text());
}

// The engine: chromium (headless), firefox (Firefox ESR through WebDriver BiDi, under the
// test's virtual X server: headless Firefox has no WebGL), or webkit (WebKitGTK through its
// WebDriver, under the same, webdriver.js).
const engine = process.env.PEGULON_ENGINE || 'chromium';
const chromium = engine === 'chromium';

function launch() {
  if (engine === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                              headless: false,
                              extraPrefsFirefox: { 'intl.accept_languages': 'de-DE' } });
  }
  return launchChromium();
}

// The page's waits for a stalled download and a late new version, shortened: the test waits
// for each, so they are short, and long enough that a busy machine meets them.
const shortWaits = { stallMs: scaled(3000), updateMs: scaled(4000) };
// Errors the page did not handle, unhandled rejections among them.
const pageErrors = [];

// A page at the device pixel ratio, not yet loaded.
async function newPage(context, ratio) {
  const page = await context.newPage();
  page.on('pageerror', (error) => {
    pageErrors.push(error.message);
    console.log(`page error: ${error.stack || error.message}`);
  });
  await page.setViewport({ width: 900, height: 600, deviceScaleFactor: ratio });
  if (engine === 'webkit') {
    // openProgram gives the tab's later documents the waits.
    return page;
  }
  await page.evaluateOnNewDocument((waits) => {
    window.pegulonWaits = waits;
    // Each key as the page has handled it: whether the page cancelled what the browser does.
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => {
      setTimeout(() => window.keysSeen.push({ code: event.code, cancelled: event.defaultPrevented }));
    }, true);
  }, shortWaits);
  return page;
}

const started = (page) =>
  page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });

// The page with the program running in it, at the device pixel ratio.
async function openProgram(context, origin, ratio) {
  const page = await newPage(context, ratio);
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await started(page);
  if (engine === 'webkit')
    await page.evaluate((waits) => sessionStorage.setItem('pegulonWaits', JSON.stringify(waits)), shortWaits);
  // The first frames after the start.
  await pause(scaled(700));
  return page;
}

const noticeOf = (page) => page.evaluate(() => ({
  state: window.pegulon.state,
  text: document.getElementById('notice-text').textContent,
  button: document.getElementById('restart').hidden ? null
                                                    : document.getElementById('restart-button').textContent,
}));

// The main window's picture against the Linux build's (or another picture of it), where its
// first row stands or at the place.
async function pictureOf(page, scale, place, referenceBytes = fs.readFileSync(referencePng)) {
  const shot = await page.screenshot({ encoding: 'base64' });
  const reference = Buffer.from(referenceBytes).toString('base64');
  return page.evaluate(comparePictures, `data:image/png;base64,${shot}`,
                       `data:image/png;base64,${reference}`, scale, place);
}

// The picture once it equals the reference, or the last one after two seconds: the edit field
// that a click on its stepper gives the keyboard blinks its caret, and the reference holds one
// phase of it.
async function settledPicture(page, scale, place, referenceBytes) {
  let picture;
  for (let waited = 0; waited <= scaled(2000); waited += 100) {
    picture = await pictureOf(page, scale, place, referenceBytes);
    if (picture.differing === 0)
      break;
    await pause(100);
  }
  return picture;
}

// Waits until the Info window stands in front of the main window, as it does at every start.
async function infoWindowInFront(page, scale) {
  for (let waited = 0; waited <= scaled(10000); waited += 100) {
    const picture = await pictureOf(page, scale);
    if (picture.found && picture.differing > 1000)
      return;
    await pause(100);
  }
}

// The colours at the points of the page's picture, as #rrggbb.
const teal = '#008080';
async function colours(page, points) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (url, points) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => '#' + Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3),
                                                   (v) => v.toString(16).padStart(2, '0')).join(''));
  }, `data:image/png;base64,${shot}`, points);
}

async function key(page, name, modifier) {
  if (modifier)
    await page.keyboard.down(modifier);
  await page.keyboard.press(name);
  if (modifier)
    await page.keyboard.up(modifier);
  await pause(scaled(400));
}

async function clipboardBytes(page) {
  const text = await page.evaluate(() => navigator.clipboard.readText());
  return Buffer.from(text, 'utf8');
}

async function setClipboard(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
}

let oneBeer;

async function main() {
  if (engine === 'webkit')
    return webkit();
  const expectedReport = fs.readFileSync(expectedReportFile);
  const { server, origin } = await serve(siteDir);
  const browser = await launch();
  try {
    const context = browser.defaultBrowserContext();
    // Firefox's remote protocol gives no clipboard permissions: there the clipboard's checks are
    // left out.
    if (chromium) {
      await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                 'clipboard-sanitized-write']);
    }

    // At 1x: the Info window in front of the main window at start.
    let page = await openProgram(context, origin, 1);
    check('the program runs in the page', await page.evaluate('window.pegulon.state') === 'running');
    check('the page is German and named "Pegulon 3.1"',
          (await page.title()) === 'Pegulon 3.1' && await page.evaluate('document.documentElement.lang') === 'de');
    let picture = await pictureOf(page, 1);
    check('at start the Info window stands in front of the main window',
          picture.found && picture.differing > 1000, JSON.stringify(picture));
    await key(page, 'Escape');
    picture = await pictureOf(page, 1);
    check('Escape closes it: the main window, pixel for pixel as the Linux build draws it',
          picture.found && picture.differing === 0, JSON.stringify(picture));
    const origin1x = { x: picture.x, y: picture.y };
    let corners = await colours(page, [[2, 2], [897, 597]]);
    check('the windows stand on the page\'s teal', corners.every((c) => c === teal),
          JSON.stringify(corners));
    const windowAt = async () => pictureOf(page, 1, origin1x);
    const click = async (x, y, button = 'left') => {
      await page.mouse.click(origin1x.x + x, origin1x.y + y, { button });
      await pause(scaled(300));
    };

    // Three clicks on the beer stepper, then the copy command by its key. The window after the
    // first is kept, to compare the same click at other device pixel ratios with.
    await click(219, 62);
    oneBeer = await page.screenshot({ clip: { x: origin1x.x, y: origin1x.y, width: 626,
                                              height: 387 } });
    for (let i = 1; i < 3; ++i)
      await click(219, 62);
    picture = await windowAt();
    check('the steppers and the results change the window', picture.found && picture.differing > 0);
    if (chromium) {
      await setClipboard(page, 'vorher');
      await key(page, 'KeyK', 'Alt');
      const report = await clipboardBytes(page);
      check(`Alt+K puts the report on the clipboard byte for byte (${report.length} bytes)`,
            report.equals(expectedReport),
            `\n${report.toString('utf8')}\n--- expected:\n${expectedReport.toString('utf8')}`);
    }

    // The browser's own keys stay the browser's; the program's keys are the program's.
    const browserKeys = [['F5'], ['KeyR', 'Control'], ['KeyF', 'Control'], ['KeyP', 'Control'],
                         ['Equal', 'Control'], ['Minus', 'Control'], ['Digit0', 'Control']];
    await page.evaluate(() => {
      window.keysSeen.length = 0;
    });
    for (const [name, modifier] of browserKeys)
      await key(page, name, modifier);
    await key(page, 'KeyZ', 'Alt');
    const keysSeen = await page.evaluate(() => window.keysSeen.filter(
        (seen) => !/^(Control|Alt)/.test(seen.code)));
    check('F5, Ctrl+R, Ctrl+F, Ctrl+P, Ctrl++, Ctrl+- and Ctrl+0 stay the browser\'s, Alt+Z the program\'s',
          JSON.stringify(keysSeen) === JSON.stringify([
            ...browserKeys.map(([name]) => ({ code: name, cancelled: false })),
            { code: 'KeyZ', cancelled: true }]),
          JSON.stringify(keysSeen));
    check('the program still runs', await page.evaluate('window.pegulon.state') === 'running');

    // The formula window by its key, modal in front; Escape closes it.
    const before = await windowAt();
    await key(page, 'KeyF', 'Alt');
    picture = await windowAt();
    check('Alt+F shows the formula window in front', picture.differing > before.differing + 1000,
          JSON.stringify(picture));
    await click(219, 62);
    const underModal = await windowAt();
    check('the main window takes no click while the formula window is open',
          underModal.differing === picture.differing, JSON.stringify(underModal));
    await key(page, 'Escape');
    picture = await windowAt();
    // The keyboard focus comes back to the main window, which may show a caret now.
    check('Escape closes the formula window', picture.differing < before.differing + 500,
          JSON.stringify(picture));

    // A window or menu that a click opens in front of the main window, and Escape closes.
    const opensInFront = async (opened, what, clickAt) => {
      await clickAt();
      let shown = await windowAt();
      check(`${opened} ${what} in front`, shown.differing > before.differing + 1000,
            JSON.stringify(shown));
      await key(page, 'Escape');
      shown = await windowAt();
      check(`Escape closes ${what}`, shown.differing < before.differing + 500,
            JSON.stringify(shown));
    };
    await opensInFront('a click on the Info button shows', 'the Info window',
                       () => click(540, 332));
    await opensInFront('a right click on the beer field opens', 'its context menu',
                       () => click(196, 62, 'right'));

    // A text that is no number: the program's German message box; Enter closes it.
    await page.mouse.click(origin1x.x + 196, origin1x.y + 62, { clickCount: 2 });
    await key(page, 'KeyA', 'Control');
    await page.keyboard.type('abc');
    await pause(scaled(500));
    const withBox = await windowAt();
    check('"abc" in the beer field brings up a message box in front',
          withBox.differing > before.differing + 1000, JSON.stringify(withBox));
    await key(page, 'Enter');
    const afterBox = await windowAt();
    check('Enter closes the message box', afterBox.differing < withBox.differing - 1000,
          JSON.stringify(afterBox));

    // Closing the main window ends the program, and the page says so and offers a new start.
    await page.mouse.click(origin1x.x + 616, origin1x.y - 13);
    await pause(scaled(700));
    check('closing the main window ends the program',
          await page.evaluate('window.pegulon.state') === 'ended');
    corners = await colours(page, [[2, 2], [897, 597]]);
    check('and the page stays teal', corners.every((c) => c === teal), JSON.stringify(corners));
    check('the page says so and offers to start again',
          await page.evaluate(() => document.getElementById('notice-text').textContent === 'Pegulon wurde beendet.' &&
                                    !document.getElementById('restart').hidden));
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart-button')]);
    await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
    check('"Pegulon neu starten" starts it again', await page.evaluate('window.pegulon.state') === 'running');
    await page.close();

    // Where the browser refuses the clipboard, the program's German error and the clipboard as
    // it was.
    if (chromium) {
      page = await openProgram(context, origin, 1);
      await setClipboard(page, 'vorher');
      await context.overridePermissions(origin, ['clipboard-read']);
      await key(page, 'Escape');
      const refusedBefore = await pictureOf(page, 1);
      await key(page, 'KeyK', 'Alt');
      const refused = await pictureOf(page, 1);
      check('a refused clipboard brings up the error message box',
            refused.differing > refusedBefore.differing + 1000, JSON.stringify(refused));
      check('and leaves the clipboard as it was',
            (await clipboardBytes(page)).toString('utf8') === 'vorher');
      await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                 'clipboard-sanitized-write']);
      await page.close();
    }

    // Firefox: a real Alt+F, from the X server (xdotool), reaches the program and opens no menu
    // of Firefox's (whose File menu it names), so that the first Escape closes the formula
    // window. Puppeteer's keys come from inside the browser and never reach its menus.
    if (engine === 'firefox') {
      page = await openProgram(context, origin, 1);
      await key(page, 'Escape');
      const plain = await pictureOf(page, 1);
      const at = { x: plain.x, y: plain.y };
      await page.mouse.click(at.x + 300, at.y + 300);
      await pause(scaled(300));
      const xkey = (name) => execFileSync('xdotool', ['key', '--clearmodifiers', name]);
      const windows = String(execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'firefox']))
                          .trim().split('\n');
      execFileSync('xdotool', ['windowfocus', '--sync', windows[windows.length - 1]]);
      xkey('alt+f');
      await pause(scaled(1000));
      const formula = await pictureOf(page, 1, at);
      xkey('Escape');
      await pause(scaled(700));
      const closed = await pictureOf(page, 1, at);
      check('a real Alt+F opens the formula window and no menu of Firefox\'s: one Escape closes it',
            formula.differing > plain.differing + 1000 && closed.differing < plain.differing + 500,
            `${JSON.stringify(plain)} ${JSON.stringify(formula)} ${JSON.stringify(closed)}`);
      await page.close();
    }

    // At a device pixel ratio of 2 every pixel two by two; at 1.25 and 1.5 at 1x.
    // Firefox also at its own zooms of 110 and 150 %.
    const ratios = chromium ? [[2, 2], [1.5, 1], [1.25, 1]] : [[2, 2], [1.1, 1], [1.5, 1]];
    for (const [ratio, scale] of ratios) {
      page = await openProgram(context, origin, ratio);
      // On a busy machine the Info window may come a moment after the first frames; an Escape
      // before it would close nothing.
      await infoWindowInFront(page, scale);
      await key(page, 'Escape');
      picture = await settledPicture(page, scale);
      check(`at a device pixel ratio of ${ratio} the window's pixels are ${scale} x ${scale} device pixels`,
            picture.found && picture.differing === 0, JSON.stringify(picture));
      if (picture.found) {
        // The mouse hits what it points at: the beer stepper's up arrow, in CSS pixels.
        await page.mouse.click((picture.x + 219 * scale) / ratio, (picture.y + 62 * scale) / ratio);
        const clicked = await settledPicture(page, scale, { x: picture.x, y: picture.y }, oneBeer);
        check(`at ${ratio} a click on the beer stepper steps it as at 1x`,
              clicked.differing === 0, JSON.stringify(clicked));
      }
      await page.close();
    }
    check('no error or rejection went unhandled in the page', pageErrors.length === 0,
          JSON.stringify(pageErrors));
    if (chromium)
      await firstVisits(browser);
    await keptAndNewVersions(browser);
  } finally {
    await browser.close();
    server.kill();
  }
}

// A new version of the site in the folder, as make_site.sh would make it: another page title, a
// program whose bytes differ (a custom section more, which the program never reads), the list of
// files and the worker's version made anew, and no stale compressed files.
function makeNewVersion(dir) {
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Pegulon 3.1</title>',
                                                                   '<title>Pegulon 3.1 neu</title>'));
  const wasm = path.join(dir, 'pegulon.wasm');
  const name = Buffer.from('neu');
  fs.appendFileSync(wasm, Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  for (const file of fs.readdirSync(dir).filter((file) => /\.(br|gz)$/.test(file)))
    fs.rmSync(path.join(dir, file));
  execFileSync('python3', [path.join(__dirname, '..', '..', 'platforms', 'web', 'file_list.py'), dir]);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const kept = (page) => page.waitForFunction('navigator.serviceWorker.controller !== null',
                                            { timeout: scaled(60000) });

// On a copy of the site, in a browser profile of its own: the first visit downloads the program
// once, and the worker keeps the site from it; the site then starts without a network. A new
// version whose program arrives cut, or does not arrive in time, leaves the kept version to
// start; once it arrives whole, it starts.
async function keptAndNewVersions(browser) {
  const copy = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pegulon-site-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  let served = await serve(copy);
  const context = await browser.createBrowserContext();
  try {
    const page = await openProgram(context, served.origin, 1);
    await kept(page);
    check('the first visit downloads the program once, and the worker keeps it',
          await requests(served.origin, 'pegulon.wasm') === 1,
          await requests(served.origin, 'pegulon.wasm'));
    const oldCaches = JSON.stringify(await cacheNames(page));
    await stop(served);
    await page.reload({ waitUntil: 'load' });
    await started(page);
    check('with the server gone, a reload still starts the program',
          await page.evaluate('window.pegulon.state') === 'running');

    makeNewVersion(copy);
    served = await serve(copy, served.port);
    const visit = async (mode) => {
      await fault(served.origin, 'pegulon.wasm', mode);
      const begun = Date.now();
      await page.goto('about:blank');
      await page.goto(`${served.origin}/`, { waitUntil: 'load' });
      await page.waitForFunction('window.pegulon.state !== "loading" && document.title !== ""',
                                 { timeout: scaled(60000) });
      return { title: await page.title(), state: await page.evaluate('window.pegulon.state'),
               update: await page.evaluate('window.pegulon.update'), ms: Date.now() - begun };
    };
    // The broken version's download is over before its cache is looked for.
    const settled = () => page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !registration.installing && !registration.waiting &&
             registration.active.state === 'activated';
    }, { timeout: scaled(30000) });
    let seen = await visit('cut');
    await settled();
    check('a new version whose program arrives cut leaves the kept version to start',
          seen.title === 'Pegulon 3.1' && seen.state === 'running' && seen.update === 'broken' &&
          JSON.stringify(await cacheNames(page)) === oldCaches,
          `${JSON.stringify(seen)} ${JSON.stringify(await cacheNames(page))}`);
    seen = await visit('stall');
    check('a new version that does not arrive in time leaves the kept version to start',
          seen.title === 'Pegulon 3.1' && seen.state === 'running' && seen.update === 'late' &&
          seen.ms < shortWaits.updateMs + scaled(10000), JSON.stringify(seen));
    // The late version's download ends once the server answers again, cut; the next visit
    // fetches the new version anew.
    await fault(served.origin, 'pegulon.wasm', 'none');
    await settled();
    seen = await visit('none');
    // Firefox starts a version that was replaced in the background once more, on the first
    // visit after; the next visit starts the new one.
    if (!chromium && seen.title === 'Pegulon 3.1')
      seen = await visit('none');
    check('once it arrives whole, the new version starts',
          seen.title === 'Pegulon 3.1 neu' && seen.state === 'running', JSON.stringify(seen));
    const caches = await cacheNames(page);
    check('and the old version\'s cache is gone',
          caches.length === 1 && JSON.stringify(caches) !== oldCaches, JSON.stringify(caches));
  } finally {
    await context.close();
    await stop(served);
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// First visits whose program stalls, arrives cut, or arrives slowly, each in a profile of its own.
async function firstVisits(browser) {
  const served = await serve(siteDir);
  const { origin } = served;
  const fresh = async () => {
    const context = await browser.createBrowserContext();
    return { context, page: await newPage(context, 1) };
  };
  try {
    // A stall: the German message within the bounded time, and the button starts the program
    // once the server answers.
    let { context, page } = await fresh();
    await fault(origin, 'pegulon.wasm', 'stall');
    const begun = Date.now();
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await started(page);
    let notice = await noticeOf(page);
    check('a program download that stalls ends in a German message with "Erneut versuchen"',
          notice.state === 'failed' && notice.text.startsWith('Pegulon lässt sich gerade nicht laden') &&
          notice.button === 'Erneut versuchen' && Date.now() - begun < shortWaits.stallMs + scaled(10000),
          JSON.stringify(notice));
    await fault(origin, 'pegulon.wasm', 'none');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart-button')]);
    await started(page);
    check('"Erneut versuchen" starts the program once the server answers',
          await page.evaluate('window.pegulon.state') === 'running');
    await context.close();

    // A program cut once, with status 200: not started and not kept; the next try, past the
    // browser's cache, starts the whole one, which the worker keeps.
    ({ context, page } = await fresh());
    await fault(origin, 'pegulon.wasm', 'cut-once');
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await started(page);
    await kept(page);
    const keptBytes = await page.evaluate(async () => {
      const response = await caches.match('pegulon.wasm');
      return response ? (await response.arrayBuffer()).byteLength : 0;
    });
    check('a program cut once is fetched again and runs, and the whole one is kept',
          await page.evaluate('window.pegulon.state') === 'running' &&
          keptBytes === fs.statSync(path.join(siteDir, 'pegulon.wasm')).size,
          `${await page.evaluate('window.pegulon.state')} ${keptBytes}`);
    await context.close();

    // A browser without WebGL: the German reason, and no button that would only bring it back.
    ({ context, page } = await fresh());
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await started(page);
    notice = await noticeOf(page);
    check('without WebGL the page says why in German and offers no restart',
          notice.text === 'Pegulon kann in diesem Browser nicht laufen: WebGL ist nicht verfügbar.' &&
          notice.button === null, JSON.stringify(notice));
    await context.close();

    // A slow line: the bar fills as the program arrives.
    ({ context, page } = await fresh());
    await fault(origin, 'pegulon.wasm', 'slow:1500000');
    await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
    const values = new Set();
    while (await page.evaluate('window.pegulon.state') === 'loading') {
      const value = await page.evaluate(() => document.getElementById('progress').getAttribute('value'));
      if (value !== null)
        values.add(Number(value));
      await pause(50);
    }
    const between = [...values].filter((value) => value > 0 && value < 1);
    check('the bar fills while the program arrives', between.length >= 3 &&
          between.every((value, i) => i === 0 || value >= between[i - 1]),
          JSON.stringify([...values]));
    await fault(origin, 'pegulon.wasm', 'none');
    await context.close();
  } finally {
    await stop(served);
  }
}

// WebKitGTK at 1x and 2x, one browser each: the start, the windows' pixels on the page's teal,
// the formula window, the context menu and a message box; then, at 1x, the kept site and its new
// versions. A click of WebKitWebDriver's on the main window's × ends nothing there (Qt draws the
// title bars; not looked into), so the end is checked in the other engines only. Classic WebDriver runs no script before the page's own, so the page's
// shortened waits come through the tab's session storage, and the keys and the page's unhandled
// errors are checked in the other engines only.
async function webkit() {
  const { Browser } = require('./webdriver.js');
  const { server, origin } = await serve(siteDir);
  try {
    for (const ratio of [1, 2]) {
      const browser = await Browser.launch(ratio);
      try {
        const page = await browser.newPage();
        await page.setViewport({ width: 900, height: 600 });
        await page.goto(`${origin}/`);
        await started(page);
        await pause(scaled(700));
        check(`at ${ratio}x the program runs in the page`,
              await page.evaluate('window.pegulon.state') === 'running');
        let picture = await pictureOf(page, ratio);
        check(`at ${ratio}x the Info window stands in front of the main window at start`,
              picture.found && picture.differing > 1000, JSON.stringify(picture));
        await key(page, 'Escape');
        picture = await pictureOf(page, ratio);
        // The edit field with the focus blinks its caret.
        picture = await settledPicture(page, ratio);
        check(`at ${ratio}x Escape closes it: the main window, pixel for pixel as the Linux build draws it`,
              picture.found && picture.differing === 0, JSON.stringify(picture));
        const corners = await colours(page, [[2, 2], [900 * ratio - 3, 600 * ratio - 3]]);
        check(`at ${ratio}x the windows stand on the page's teal`,
              corners.every((c) => c === teal), JSON.stringify(corners));
        if (!picture.found)
          continue;
        const place = { x: picture.x, y: picture.y };
        const windowAt = () => pictureOf(page, ratio, place);
        const click = async (x, y, button = 'left') => {
          await page.mouse.click((place.x + x * ratio) / ratio, (place.y + y * ratio) / ratio,
                                 { button });
          await pause(scaled(300));
        };
        await key(page, 'KeyF', 'Alt');
        picture = await windowAt();
        check(`at ${ratio}x Alt+F shows the formula window in front`, picture.differing > 1000,
              JSON.stringify(picture));
        await key(page, 'Escape');
        picture = await windowAt();
        check(`at ${ratio}x Escape closes the formula window`, picture.differing < 500,
              JSON.stringify(picture));
        await click(196, 62, 'right');
        picture = await windowAt();
        check(`at ${ratio}x a right click on the beer field opens its context menu`,
              picture.differing > 1000, JSON.stringify(picture));
        await key(page, 'Escape');
        await page.mouse.click((place.x + 196 * ratio) / ratio, (place.y + 62 * ratio) / ratio,
                               { clickCount: 2 });
        await key(page, 'KeyA', 'Control');
        await page.keyboard.type('abc');
        await pause(scaled(500));
        picture = await windowAt();
        check(`at ${ratio}x "abc" in the beer field brings up a message box`,
              picture.differing > 1000, JSON.stringify(picture));
        await key(page, 'Enter');
        const afterBox = await windowAt();
        check(`at ${ratio}x Enter closes it`, afterBox.differing < picture.differing - 1000,
              JSON.stringify(afterBox));
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.kill();
  }
  const browser = await Browser.launch(1);
  try {
    await keptAndNewVersions({
      createBrowserContext: async () => ({ newPage: () => browser.newPage(), close: async () => {} }),
    });
  } finally {
    await browser.close();
  }
}

main().then(
    () => {
      console.log(`${passes} passed, ${failures} failed`);
      process.exit(failures === 0 ? 0 : 1);
    },
    (error) => {
      console.log(`FAILED: ${error.stack || error}`);
      console.log(`${passes} passed, ${failures + 1} failed`);
      process.exit(1);
    });
