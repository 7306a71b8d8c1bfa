// Every text the program shows draws the same without Qt's own fonts, which the site leaves out:
// the windows, the message boxes, an edit field's context menu and the status bar, each as the
// site shows it and as a build with Qt's fonts shows it, in headless Chromium at 1x.
//   node tests/web/fonts_test.js SITE_DIR SITE_WITH_QT_FONTS_DIR REFERENCE_PNG
'use strict';

const fs = require('fs');
const path = require('path');
const { launchChromium, serve } = require('./browser.js');
const { comparePictures } = require('./pictures.js');

const [siteDir, withFontsDir, referencePng] = process.argv.slice(2);
const timeFactor = Number(process.env.PEGULON_TEST_TIME_FACTOR || 1);
const scaled = (ms) => ms * timeFactor;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Pictures of the page, a few of each state: an edit field with the focus blinks its caret, so
// two builds show the same state when one picture of each is the same.
async function states(browser, dir) {
  const { server, origin } = await serve(dir);
  const context = await browser.createBrowserContext();
  const shots = {};
  try {
    await context.overridePermissions(origin, ['clipboard-read']);
    const page = await context.newPage();
    await page.setViewport({ width: 900, height: 600, deviceScaleFactor: 1 });
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
    await pause(scaled(700));
    const shoot = async (name) => {
      shots[name] = [];
      for (let i = 0; i < 4; ++i) {
        shots[name].push(await page.screenshot());
        await pause(scaled(300));
      }
    };
    const key = async (name, modifier) => {
      if (modifier)
        await page.keyboard.down(modifier);
      await page.keyboard.press(name);
      if (modifier)
        await page.keyboard.up(modifier);
      await pause(scaled(400));
    };
    await shoot('the Info window at start');
    await key('Escape');
    const reference = fs.readFileSync(referencePng).toString('base64');
    const at = await page.evaluate(comparePictures,
                                   `data:image/png;base64,${await page.screenshot({ encoding: 'base64' })}`,
                                   `data:image/png;base64,${reference}`, 1);
    if (!at.found)
      throw new Error(`the main window is not where the reference shows it: ${JSON.stringify(at)}`);
    const click = async (x, y, options) => {
      await page.mouse.click(at.x + x, at.y + y, options);
      await pause(scaled(400));
    };
    await shoot('the main window');
    await click(219, 62);
    await shoot('the main window with a result');
    await key('KeyF', 'Alt');
    await shoot('the formula window');
    await key('Escape');
    await click(540, 332);
    await shoot('the Info window by its button');
    await key('Escape');
    await click(196, 62, { button: 'right' });
    await shoot('an edit field\'s context menu');
    await key('Escape');
    await click(196, 62, { clickCount: 2 });
    await key('KeyA', 'Control');
    await page.keyboard.type('abc');
    await pause(scaled(500));
    await shoot('the message box of a text that is no number');
    await key('Enter');
    await key('KeyK', 'Alt');
    await shoot('the message box of a refused clipboard');
  } finally {
    await context.close();
    server.kill();
  }
  return shots;
}

async function main() {
  const browser = await launchChromium();
  let failures = 0;
  try {
    const without = await states(browser, siteDir);
    const withFonts = await states(browser, withFontsDir);
    for (const name of Object.keys(withFonts)) {
      const same = without[name].some((a) => withFonts[name].some((b) => a.equals(b)));
      // Two states that differ from each other show that the pictures show the program.
      console.log(`${same ? 'ok' : 'FAILED'}: ${name} draws the same without Qt's fonts`);
      if (!same) {
        failures += 1;
        const out = path.join(process.cwd(), `${name.replace(/\W+/g, '-')}`);
        fs.writeFileSync(`${out}-without.png`, without[name][0]);
        fs.writeFileSync(`${out}-with.png`, withFonts[name][0]);
      }
    }
    const first = Object.values(without);
    const distinct = new Set(first.map((shots) => shots[0].toString('base64'))).size;
    console.log(`${distinct === first.length ? 'ok' : 'FAILED'}: the ${first.length} states differ from each other`);
    if (distinct !== first.length)
      failures += 1;
  } finally {
    await browser.close();
  }
  console.log(failures === 0 ? 'all passed' : `${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
