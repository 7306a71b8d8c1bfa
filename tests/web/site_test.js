// The site end to end in Debian's headless Chromium, served on 127.0.0.1 by the same server as
// `scripts/web.sh --serve`: the program starts with the Info window in front, is driven by keys
// and clicks as a person would, copies its report, shows its windows pixel for pixel as the
// Linux build does, ends when its main window closes, and starts again without a network.
//   node tests/web/site_test.js SITE_DIR REFERENCE_PNG EXPECTED_REPORT_FILE
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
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

// The site as `scripts/web.sh --serve` serves it, on the port or one the system picks.
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                     '--directory', dir, String(port)],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port)
        resolve({ server, port: Number(port[1]), origin: `http://127.0.0.1:${port[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                // WebGL without a GPU: Chromium's automatic fallback to it is on its way out.
                '--enable-unsafe-swiftshader',
                // A browser set to German: the program's numbers follow navigator.language.
                '--accept-lang=de-DE'];
  // Chromium's sandbox cannot start for root; a user keeps it.
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                            ignoreDefaultArgs: ['--headless=new'] });
}

// The page with the program running in it, at the device pixel ratio.
async function openProgram(context, origin, ratio) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.stack || error.message}`));
  await page.setViewport({ width: 900, height: 600, deviceScaleFactor: ratio });
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
  // The first frames after the start.
  await pause(scaled(700));
  return page;
}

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
  const expectedReport = fs.readFileSync(expectedReportFile);
  const { server, origin } = await serve(siteDir);
  const browser = await launch();
  try {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                               'clipboard-sanitized-write']);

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
    await setClipboard(page, 'vorher');
    await key(page, 'KeyK', 'Alt');
    const report = await clipboardBytes(page);
    check(`Alt+K puts the report on the clipboard byte for byte (${report.length} bytes)`,
          report.equals(expectedReport),
          `\n${report.toString('utf8')}\n--- expected:\n${expectedReport.toString('utf8')}`);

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
    check('the page says so and offers to start again',
          await page.evaluate(() => document.getElementById('notice-text').textContent === 'Pegulon wurde beendet.' &&
                                    !document.getElementById('restart').hidden));
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart-button')]);
    await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
    check('"Pegulon neu starten" starts it again', await page.evaluate('window.pegulon.state') === 'running');
    await page.close();

    // Where the browser refuses the clipboard, the program's German error and the clipboard as
    // it was.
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

    // At a device pixel ratio of 2 every pixel two by two; at 1.25 and 1.5 at 1x.
    for (const [ratio, scale] of [[2, 2], [1.5, 1], [1.25, 1]]) {
      page = await openProgram(context, origin, ratio);
      await key(page, 'Escape');
      picture = await pictureOf(page, scale);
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
    await offlineAndNewVersion(browser);
  } finally {
    await browser.close();
    server.kill();
  }
}

// After one visit the site starts without a network; a new version of the site replaces the
// kept one on the next visit. On a copy of the site, in a browser profile of its own.
async function offlineAndNewVersion(browser) {
  const copy = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pegulon-site-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  let served = await serve(copy);
  const context = await browser.createBrowserContext();
  try {
    const page = await openProgram(context, served.origin, 1);
    await page.waitForFunction('navigator.serviceWorker.controller !== null',
                               { timeout: scaled(60000) });
    served.server.kill();
    await new Promise((resolve) => served.server.on('exit', resolve));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
    check('with the server gone, a reload still starts the program',
          await page.evaluate('window.pegulon.state') === 'running');

    // A new version: another page title, and the service worker's version as make_site.sh
    // would write it.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Pegulon 3.1</title>',
                                                                     '<title>Pegulon 3.1 neu</title>'));
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '[^']*'/,
                                                                       "const version = 'neu'"));
    served = await serve(copy, served.port);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('document.title === "Pegulon 3.1 neu" && window.pegulon.state === "running"',
                               { timeout: scaled(60000) }).catch(() => {});
    check('a new version of the site starts on the next visit',
          await page.evaluate('document.title') === 'Pegulon 3.1 neu' &&
          await page.evaluate('window.pegulon.state') === 'running',
          await page.evaluate('document.title'));
    check('and the old version\'s cache is gone',
          JSON.stringify(await page.evaluate(() => caches.keys())) === '["pegulon-neu"]',
          JSON.stringify(await page.evaluate(() => caches.keys())));
  } finally {
    await context.close();
    served.server.kill();
    fs.rmSync(copy, { recursive: true, force: true });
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
