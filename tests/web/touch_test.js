// The touch form in the page, in headless Chromium's device emulation with touch: phones and a
// tablet of the sizes people use, upright and turned. By taps alone (`page.touchscreen`) the
// Info window closes, the beer steps up three times, a tab changes, the weight steps up, K puts
// the desktop's report on the clipboard and the formula window opens and closes; the screen
// fills the page on whole device pixels without sideways scrolling, a turn keeps every input,
// and the screen's pictures stay the project's, an iPhone 13's the Linux program's pixel for
// pixel. At a ratio of 4.5 the targets are 44 CSS px still; a turned phone with a notch keeps its
// controls inside the safe area; a message box closes by a finger and by Escape. A desktop
// browser's window made smaller and larger again shows the desktop window centred each time.
// With PEGULON_ENGINE=firefox or webkit: the touch form in Firefox ESR or WebKitGTK instead.
//   node tests/web/touch_test.js SITE_DIR PICTURE_DIR EXPECTED_REPORT_FILE
// PEGULON_TOUCH_DEVICES=all runs every device (the default run takes one of each kind), or names
// them ("iPhone 13,Galaxy S9+"); PEGULON_UPDATE_PICTURE=1 writes the pictures afresh.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { launchChromium, serve } = require('./browser.js');
const { comparePictures } = require('./pictures.js');

const [siteDir, pictureDir, expectedReportFile] = process.argv.slice(2);
const timeFactor = Number(process.env.PEGULON_TEST_TIME_FACTOR || 1);
const scaled = (ms) => ms * timeFactor;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let failures = 0;
function check(what, ok, detail) {
  if (!ok)
    failures += 1;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${!ok && detail !== undefined ? `: ${detail}` : ''}`);
}

const android = 'Mozilla/5.0 (Linux; Android 13; Pixel 5) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                'Chrome/120.0.0.0 Mobile Safari/537.36';
const iphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 ' +
               '(KHTML, like Gecko) Version/17.2 Mobile/15E148 Safari/604.1';
const ipad = 'Mozilla/5.0 (iPad; CPU OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like ' +
             'Gecko) Version/17.2 Mobile/15E148 Safari/604.1';

// The devices, and where the touch form's controls stand on each, in the window's pixels (the
// touch layout's places at the screen's size in those pixels): the beer stepper's upper half,
// the fourth tab, the weight's upper arrow on it, K and F with the sheet scrolled to its end,
// the Info and formula windows' "Schließen". `picture` names the size class whose picture is
// kept.
const devices = [
  { name: 'iPhone SE', width: 375, height: 667, ratio: 2, agent: iphone,
    beer: [162, 145], tab: [257, 481], weight: [160, 219], k: [33, 290], f: [33, 398],
    info: [187, 452], formulas: [187, 487] },
  { name: 'iPhone 13', width: 390, height: 844, ratio: 3, agent: iphone, picture: 'phone',
    beer: [169, 145], tab: [257, 481], weight: [167, 219], k: [33, 467], f: [33, 575],
    info: [194, 540], formulas: [194, 575], always: true },
  { name: 'Pixel 5', width: 393, height: 851, ratio: 2.75, agent: android,
    beer: [154, 145], tab: [257, 481], weight: [152, 219], k: [33, 403], f: [33, 511],
    info: [179, 508], formulas: [179, 543], always: true },
  { name: 'Galaxy S9+', width: 320, height: 658, ratio: 4.5, agent: android, picture: 'phone-4.5',
    beer: [151, 148], tab: [257, 520], weight: [149, 234], k: [34, 364], f: [34, 476],
    info: [179, 488], formulas: [179, 523] },
  { name: 'iPad', width: 768, height: 1024, ratio: 2, agent: ipad, picture: 'tablet',
    beer: [167, 145], tab: [257, 589], weight: [165, 219], k: [416, 334], f: [416, 442],
    info: [383, 630], formulas: [600, 660], always: true },
];
// PEGULON_TOUCH_DEVICES: 'all', 'none', or device names separated by commas.
const devicesAsked = process.env.PEGULON_TOUCH_DEVICES;
// WebKitGTK's browser makes no window narrower than about 447 CSS px: WebKit runs in a window of
// 480 x 844, still too narrow for the desktop window, and is compared with the Linux program's
// picture at that size (touch_run.sh's touch-480x844.png).
const webkitWindow = { name: 'a phone-sized window', width: 480, height: 844, ratio: 3,
                       beer: [214, 145], tab: [335, 481], weight: [212, 219], k: [33, 568],
                       f: [33, 677], info: [239, 540], native: 'touch-480x844.png' };
const chosen = devicesAsked === 'none' ? []
               : devicesAsked === 'all' ? devices
               : devicesAsked ? devices.filter((d) => devicesAsked.split(',').includes(d.name))
               : devices.filter((d) => d.always);

// The page's rule for the window's scale (loader.js): whole factors, a half rounded down.
const wholeScale = (ratio) =>
  Math.max(ratio - Math.floor(ratio) <= 0.5 ? Math.floor(ratio) : Math.ceil(ratio), 1);

// The touch form's sizes in pixels of the window (touch_style.cpp) where one is css CSS pixels:
// the targets 44 CSS px or more, at least 44 pixels; the text the strike of 16 pixels, or of 20
// where 16 would be below 14 CSS px.
const touchSizes = (css) => {
  const atLeastCss = (size) => Math.max(size, Math.ceil(size / css - 1e-3));
  return { target: atLeastCss(44), text: atLeastCss(14) <= 16 ? 16 : 20 };
};

const pageErrors = [];

async function openOn(browser, origin, agent, viewport) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                             'clipboard-sanitized-write']);
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  if (agent)
    await page.setUserAgent(agent);
  await page.setViewport(viewport);
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
  await pause(scaled(1000));
  return { context, page };
}

// The screen in the page: its canvas, the page's size and what scrolls sideways.
const layoutOf = (page) => page.evaluate(() => {
  const canvas = document.querySelector('#screen canvas');
  const rect = canvas.getBoundingClientRect();
  return { innerWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth,
           scrollHeight: document.documentElement.scrollHeight, left: rect.left, top: rect.top,
           canvasWidth: canvas.width, canvasHeight: canvas.height,
           viewport: document.querySelector('meta[name=viewport]').content };
});

// The screen fills the page, as much of it as holds a whole number of the window's pixels in
// device pixels, on whole device pixels, and nothing scrolls.
async function checkFits(page, device, width, height, where) {
  const layout = await layoutOf(page);
  const whole = wholeScale(device.ratio);
  const windowPixels = (css) => Math.floor((css * device.ratio) / whole);
  check(`${where}: the page does not scroll`,
        layout.scrollWidth <= width && layout.scrollHeight <= height,
        `${layout.scrollWidth}x${layout.scrollHeight} in ${width}x${height}`);
  check(`${where}: the canvas fills the page on whole device pixels`,
        layout.left === 0 && layout.top === 0 &&
            layout.canvasWidth === windowPixels(width) * whole &&
            layout.canvasHeight === windowPixels(height) * whole,
        JSON.stringify(layout));
  return layout;
}

async function tap(page, device, [x, y]) {
  const css = wholeScale(device.ratio) / device.ratio;
  await page.touchscreen.tap(x * css, y * css);
  await pause(scaled(400));
}

// A finger's drags upwards, until the sheet stands at its end.
async function scrollToTheEnd(page, device) {
  const x = device.width / 2;
  for (let i = 0; i < 4; ++i) {
    await page.touchscreen.touchStart(x, device.height * 0.85);
    for (let y = device.height * 0.85; y >= device.height * 0.2; y -= 40) {
      await page.touchscreen.touchMove(x, y);
      await pause(16);
    }
    await page.touchscreen.touchEnd();
    await pause(scaled(300));
  }
  await pause(scaled(1500));
}

const clearClipboard = (page) => page.evaluate(() => navigator.clipboard.writeText(''));

async function screenshot(page) {
  return page.screenshot({ encoding: 'base64' });
}

// The screen against its kept picture; the caret of a focused field blinks, so the picture is
// taken again for two seconds until it matches.
async function checkPicture(page, name, where) {
  const file = path.join(pictureDir, `web-touch-${name}.png`);
  if (process.env.PEGULON_UPDATE_PICTURE === '1') {
    fs.writeFileSync(file, Buffer.from(await screenshot(page), 'base64'));
    console.log(`wrote ${file}`);
    return;
  }
  const reference = `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;
  let picture;
  for (let waited = 0; waited <= scaled(2000); waited += 200) {
    const shot = `data:image/png;base64,${await screenshot(page)}`;
    picture = await page.evaluate(comparePictures, shot, reference, 1, { x: 0, y: 0 });
    if (picture.differing === 0)
      break;
    await pause(200);
  }
  check(`${where}: the screen is ${path.basename(file)}`, picture.differing === 0,
        `${picture.differing} pixels differ`);
}

async function runDevice(browser, origin, device, expectedReport) {
  const where = `${device.name} ${device.width}x${device.height}@${device.ratio}`;
  const upright = { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                    isMobile: true, hasTouch: true };
  const { context, page } = await openOn(browser, origin, device.agent, upright);
  const layout = await checkFits(page, device, device.width, device.height, where);
  check(`${where}: the page is laid out at the phone's width`,
        /width=device-width/.test(layout.viewport) && /viewport-fit=cover/.test(layout.viewport));
  const css = wholeScale(device.ratio) / device.ratio;
  const sizes = touchSizes(css);
  console.log(`${where}: one window pixel is ${css.toFixed(3)} CSS px: text ` +
              `${sizes.text} px (${(sizes.text * css).toFixed(1)} CSS px), targets ` +
              `${sizes.target} px (${(sizes.target * css).toFixed(1)} CSS px)`);
  check(`${where}: the text at least 14 CSS px, the targets 44`,
        sizes.text * css >= 14 && sizes.target * css >= 44);

  await tap(page, device, device.info);
  if (device.name === 'iPhone 13')
    await checkAgainstNative(page, where);
  for (let i = 0; i < 3; ++i)
    await tap(page, device, device.beer);
  if (device.picture) {
    // The picture after the steps: the focus stands in the beer's field.
    await checkPicture(page, device.picture, where);
  }
  await tap(page, device, device.tab);
  await tap(page, device, device.weight);
  await scrollToTheEnd(page, device);
  await clearClipboard(page);
  await tap(page, device, device.k);
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(`${where}: taps closed the Info window, stepped beer and weight, K copied the report`,
        copied === expectedReport, JSON.stringify(copied));

  const before = await screenshot(page);
  await tap(page, device, device.f);
  const withFormulas = await screenshot(page);
  await tap(page, device, device.formulas);
  // The field that gets the focus back is scrolled into view: to the end again, where F was.
  await scrollToTheEnd(page, device);
  const closed = await screenshot(page);
  // A caret may blink in the field behind; the formula window is far more.
  const differing = (a, b) => page.evaluate(comparePictures, `data:image/png;base64,${a}`,
                                            `data:image/png;base64,${b}`, 1, { x: 0, y: 0 });
  const opened = (await differing(before, withFormulas)).differing;
  const left = (await differing(before, closed)).differing;
  check(`${where}: F opens the formula window and its "Schließen" closes it`,
        opened > 20000 && left < 500, `${opened} pixels changed by F, ${left} left after closing`);
  if (process.env.PEGULON_KEEP_SHOTS) {
    for (const [name, shot] of [['before', before], ['formulas', withFormulas], ['closed', closed]])
      fs.writeFileSync(`${process.env.PEGULON_KEEP_SHOTS}/${device.name}-${name}.png`,
                       Buffer.from(shot, 'base64'));
  }

  // Turned: the form follows the page and keeps every input.
  const turned = { ...upright, width: device.height, height: device.width, isLandscape: true };
  await page.setViewport(turned);
  await pause(scaled(1500));
  await checkFits(page, device, device.height, device.width, `${where} turned`);
  if (device.picture === 'phone')
    await checkPicture(page, 'phone-turned', `${where} turned`);
  await page.setViewport(upright);
  await pause(scaled(1500));
  await scrollToTheEnd(page, device);
  await clearClipboard(page);
  await tap(page, device, device.k);
  const afterTurn = await page.evaluate(() => navigator.clipboard.readText());
  check(`${where}: turned and back, the report is the same`, afterTurn === expectedReport,
        JSON.stringify(afterTurn));
  await context.close();
}

// Typing as a phone's keyboard types, on an iPhone 13's screen with the user agent of an Android
// phone and of an iPhone: a tap on the beer's litres field gives the page's input the focus,
// with digits and a "done" key; the keyboard's Backspace and text arrive as input events
// without key codes (`Input.insertText`); Alt+K from a hardware keyboard copies the report
// instead of typing a "k". A tap on the weight's field, which takes no typing, brings up no
// keyboard.
async function checkTyping(browser, origin, agent, name) {
  const device = devices.find((d) => d.name === 'iPhone 13');
  const where = `typing, ${name}'s user agent`;
  const { context, page } = await openOn(browser, origin, agent,
                                         { width: device.width, height: device.height,
                                           deviceScaleFactor: device.ratio, isMobile: true,
                                           hasTouch: true });
  await tap(page, device, device.info);
  await tap(page, device, [80, 167]); // the beer's litres field
  const focused = await page.evaluate(() => {
    const input = document.activeElement;
    return { id: input.id, mode: input.getAttribute('inputmode'),
             enter: input.getAttribute('enterkeyhint') };
  });
  check(`${where}: the tap on a field brings up the keyboard with digits`,
        focused.id === 'typing' && focused.mode === 'decimal' && focused.enter === 'done',
        JSON.stringify(focused));
  // "0" becomes "05", "0" again and "0,5": a field left empty would stop at its error box.
  const session = await page.createCDPSession();
  await session.send('Input.insertText', { text: '5' });
  await page.evaluate(() => document.activeElement.dispatchEvent(
      new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true,
                                      bubbles: true })));
  await session.send('Input.insertText', { text: ',5' });
  await pause(scaled(300));
  if (process.env.PEGULON_KEEP_SHOTS)
    await page.screenshot({ path: `${process.env.PEGULON_KEEP_SHOTS}/typed-${name}.png` });
  await clearClipboard(page);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyK');
  await page.keyboard.up('Alt');
  await pause(scaled(500));
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(`${where}: "5", Backspace and ",5" typed into the field, Alt+K copies`,
        copied.includes('\r\n  0,5 l Bier (5%)\r\n'), JSON.stringify(copied));
  if (name === 'Android')
    await checkMessageBox(page, device, session);
  await tap(page, device, device.tab);
  await tap(page, device, [60, 219]); // the weight's field
  const weight = await page.evaluate(() => document.activeElement.id);
  check(`${where}: the weight's field brings up no keyboard`, weight !== 'typing', weight);
  await context.close();
}

// A phone turned with its notch on the left and rounded corners: Chromium's emulated safe area
// (env(safe-area-inset-*)) of an iPhone 13 in landscape. The form fills the page still, its
// background under the notch, corners and home bar, and every control inside the safe area: the
// strips the insets cover hold the background's colour alone.
async function checkSafeArea(browser, origin) {
  const device = devices.find((d) => d.name === 'iPhone 13');
  const where = 'iPhone 13 turned, with a notch';
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  const upright = { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                    isMobile: true, hasTouch: true };
  const { context, page } = await openOn(browser, origin, device.agent, upright);
  await tap(page, device, device.info);
  const session = await page.createCDPSession();
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.setViewport({ ...upright, width: device.height, height: device.width,
                           isLandscape: true });
  await pause(scaled(1500));
  const padding = await page.evaluate(() => {
    const probe = document.getElementById('safe-area');
    const style = probe && getComputedStyle(probe);
    return style && [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
                        .map(parseFloat);
  });
  check(`${where}: the page reads the emulated safe area`,
        JSON.stringify(padding) === JSON.stringify([0, 47, 21, 47]), JSON.stringify(padding));
  await checkFits(page, device, device.height, device.width, where);
  const strips = await page.evaluate(async (url, strips) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = image.width / innerWidth;
    return strips.map(([x, y, width, height]) => {
      const data = context.getImageData(x * scale, y * scale, width * scale, height * scale).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4)
        colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      return [...colours].map((colour) => colour.toString(16).padStart(6, '0'));
    });
  }, `data:image/png;base64,${await screenshot(page)}`,
  [[0, 0, insets.left, device.width], [device.height - insets.right, 0, insets.right, device.width],
   [0, device.width - insets.bottom, device.height, insets.bottom]]);
  check(`${where}: nothing but the form's background under the notch, the corners and the ` +
            'home bar', strips.every((colours) => colours.length === 1 && colours[0] === strips[0][0]),
        JSON.stringify(strips));
  await checkPicture(page, 'phone-turned-insets', where);
  if (process.env.PEGULON_KEEP_SHOTS)
    await page.screenshot({ path: `${process.env.PEGULON_KEEP_SHOTS}/insets.png` });
  await context.close();
}

// A message box in the touch form: a letter typed into the beer's field. It stands without Qt's
// title bar (whose close button is too small for a finger), in its own raised edge, and closes
// by a tap on its "OK", a finger's size, and by Escape.
async function checkMessageBox(page, device, session) {
  const where = 'a message box in the touch form';
  const backspace = () => page.evaluate(() => document.activeElement.dispatchEvent(
      new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true,
                                      bubbles: true })));
  const differing = async (a, b) => (await page.evaluate(
      comparePictures, `data:image/png;base64,${a}`, `data:image/png;base64,${b}`, 1,
      { x: 0, y: 0 })).differing;
  await tap(page, device, [80, 167]); // the beer's litres field
  const before = await screenshot(page);
  await session.send('Input.insertText', { text: 'x' });
  await pause(scaled(800));
  if (process.env.PEGULON_KEEP_SHOTS)
    await page.screenshot({ path: `${process.env.PEGULON_KEEP_SHOTS}/message.png` });
  await checkPicture(page, 'message', where);
  const shown = await screenshot(page);
  await tap(page, device, [195, 444]); // its "OK"
  await pause(scaled(300));
  const tapped = await screenshot(page);
  // The same letter once more, the same box, closed by Escape this time.
  await tap(page, device, [80, 167]);
  await backspace();
  await session.send('Input.insertText', { text: 'x' });
  await pause(scaled(800));
  const again = await screenshot(page);
  await page.keyboard.press('Escape');
  await pause(scaled(500));
  const escaped = await screenshot(page);
  const opened = await differing(before, shown);
  check(`${where}: a tap on its "OK" closes it, Escape does too`,
        opened > 20000 && (await differing(shown, again)) < 500 &&
            (await differing(tapped, shown)) > 20000 && (await differing(escaped, shown)) > 20000,
        `${opened} pixels changed by the box`);
  await backspace();
  await pause(scaled(300));
}

// The desktop window's place: the box of what is not the page's teal.
async function windowBox(page) {
  const shot = await screenshot(page);
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let left = image.width, right = -1, top = image.height, bottom = -1;
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const i = (y * image.width + x) * 4;
        if (data[i] !== 0 || data[i + 1] !== 128 || data[i + 2] !== 128) {
          left = Math.min(left, x);
          right = Math.max(right, x);
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
      }
    }
    return { left, top, right, bottom };
  }, `data:image/png;base64,${shot}`);
}

async function runDesktop(browser, origin) {
  const { context, page } = await openOn(browser, origin, null,
                                         { width: 900, height: 600, deviceScaleFactor: 1 });
  await page.keyboard.press('Escape');
  await pause(scaled(500));
  const start = await windowBox(page);
  for (const [width, height] of [[700, 500], [1200, 800]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    await pause(scaled(1000));
    const box = await windowBox(page);
    const dx = box.left - start.left - (width - 900) / 2;
    const dy = box.top - start.top - (height - 600) / 2;
    check(`a desktop page of ${width}x${height}: the window centred again`,
          Math.abs(dx) <= 1 && Math.abs(dy) <= 1 && box.right - box.left === start.right - start.left,
          `${JSON.stringify(box)} after ${JSON.stringify(start)}`);
  }
  await context.close();
}

// On a home screen: the manifest makes an app of its own in the page's teal, with Android's
// maskable icon and the iPhone's 180 px icon, both of their size, and both kept offline (in the
// list the worker keeps).
async function checkHomeScreen(origin) {
  const get = async (file) => {
    const response = await fetch(`${origin}/${file}`);
    return response.ok ? Buffer.from(await response.arrayBuffer()) : null;
  };
  const pngSize = (bytes) => bytes && bytes.length > 24 && bytes.toString('latin1', 1, 4) === 'PNG'
                                 ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : null;
  const manifest = JSON.parse(String(await get('manifest.webmanifest')));
  const page = String(await get('index.html'));
  const listed = JSON.parse(String(await get('files.json'))).files.map((file) => file.path);
  check('the manifest: standalone, the page\'s teal as theme and background',
        manifest.display === 'standalone' && manifest.theme_color === '#008080' &&
            manifest.background_color === '#008080');
  const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
  check('a maskable icon of its size, kept offline', maskable &&
            pngSize(await get(maskable.src)) === maskable.sizes && listed.includes(maskable.src),
        JSON.stringify(maskable));
  const apple = /<link rel="apple-touch-icon" sizes="180x180" href="([^"]+)">/.exec(page);
  check('an apple-touch-icon of 180 px, kept offline',
        apple && pngSize(await get(apple[1])) === '180x180' && listed.includes(apple[1]));
  check('started from the home screen as an app of its own on iOS',
        /<meta name="apple-mobile-web-app-capable" content="yes">/.test(page));
}

// The page's touch form against the Linux program's under Xvfb at the same scale: the picture
// touch_run.sh keeps of an iPhone 13's screen at 3 once the Info window has closed. The caret of
// the focused field blinks, as in touch_run.sh's own comparison: a few pixels may differ.
async function checkAgainstNative(page, where, file = 'touch-390x844.png') {
  const nativePicture = path.join(pictureDir, file);
  const reference = `data:image/png;base64,${fs.readFileSync(nativePicture).toString('base64')}`;
  let picture;
  for (let waited = 0; waited <= scaled(2000); waited += 200) {
    picture = await page.evaluate(comparePictures, `data:image/png;base64,${await screenshot(page)}`,
                                  reference, 1, { x: 0, y: 0 });
    if (picture.differing === 0)
      break;
    await pause(200);
  }
  console.log(`${where}: ${picture.differing} pixels differ from the Linux program's picture`);
  check(`${where}: the screen is the Linux program's (${path.basename(nativePicture)}), but for ` +
            'the caret', picture.differing <= 200, `${picture.differing} pixels differ`);
}

// Firefox ESR (WebDriver BiDi) in a window of an iPhone 13's size at a ratio of 3, or WebKitGTK
// (WebKitWebDriver, webdriver.js) in webkitWindow at the display's scale of 3, under the test's
// virtual X server. Neither has a coarse pointer: the page chooses the touch form as the desktop window
// does not fit it. WebKit's touch arrives as mouse clicks, and so do the clicks here: they close
// the Info window, step the beer three times, change the tab and step the weight; the mouse
// wheel scrolls to the end and a click on K puts the desktop's report on the clipboard (read
// through the X server's, as neither engine lets a test read the page's).
async function otherEngine(name, expectedReport) {
  const device = name === 'webkit' ? webkitWindow : devices.find((d) => d.name === 'iPhone 13');
  const where = `${name}, ${device.name === 'iPhone 13' ? 'an iPhone 13\'s window' : device.name} ` +
                `of ${device.width}x${device.height}`;
  const served = await serve(siteDir);
  let browser;
  try {
    let page;
    if (name === 'webkit') {
      const { Browser } = require('./webdriver.js');
      browser = await Browser.launch(device.ratio);
      page = await browser.newPage();
      await page.setViewport({ width: device.width, height: device.height });
    } else {
      browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                                         headless: false,
                                         extraPrefsFirefox: { 'intl.accept_languages': 'de-DE' } });
      page = await browser.newPage();
      page.on('pageerror', (error) => pageErrors.push(error.message));
      await page.setViewport({ width: device.width, height: device.height,
                               deviceScaleFactor: device.ratio });
    }
    await page.goto(`${served.origin}/`);
    await page.waitForFunction('window.pegulon.state !== "loading"', { timeout: scaled(60000) });
    await pause(scaled(1500));
    const ratio = await page.evaluate('window.devicePixelRatio');
    check(`${where}: the page runs at ${device.ratio}`, ratio === device.ratio, ratio);
    await checkFits(page, device, device.width, device.height, where);
    const click = async ([x, y]) => {
      await page.mouse.click(x, y);
      await pause(scaled(400));
    };
    await click(device.info);
    await checkAgainstNative(page, where, device.native);
    for (let i = 0; i < 3; ++i)
      await click(device.beer);
    await click(device.tab);
    await click(device.weight);
    // Over the result fields, which have nothing to scroll themselves.
    const wheel = { type: 'scroll', x: 250, y: 506,
                    deltaX: 0, deltaY: 400, origin: 'viewport' };
    if (name !== 'webkit')
      await page.mouse.move(wheel.x, wheel.y);
    for (let i = 0; i < 6; ++i) {
      if (name === 'webkit')
        await page.act([{ type: 'wheel', id: 'wheel', actions: [wheel] }]);
      else
        await page.mouse.wheel({ deltaY: 400 });
      await pause(scaled(200));
    }
    await pause(scaled(800));
    await click(device.k);
    await pause(scaled(500));
    let copied = '';
    try {
      copied = String(execFileSync('xclip', ['-o', '-selection', 'clipboard'],
                                   { stdio: ['ignore', 'pipe', 'ignore'] }));
    } catch (error) {
      // Nothing on the clipboard.
    }
    check(`${where}: clicks closed the Info window, stepped beer and weight, K copied the report`,
          copied === expectedReport, JSON.stringify(copied));
    if (process.env.PEGULON_KEEP_SHOTS)
      fs.writeFileSync(`${process.env.PEGULON_KEEP_SHOTS}/${name}.png`, await page.screenshot());
  } finally {
    if (browser)
      await browser.close();
    served.server.kill();
  }
}

(async () => {
  const expectedReport = fs.readFileSync(expectedReportFile, 'utf8');
  const engine = process.env.PEGULON_ENGINE || 'chromium';
  if (engine !== 'chromium') {
    try {
      await otherEngine(engine, expectedReport);
    } catch (error) {
      check('the test ran to its end', false, error.stack);
    }
    check('no error left unhandled in the page', pageErrors.length === 0, pageErrors.join('; '));
    console.log(failures === 0 ? 'PASS' : `FAIL: ${failures} checks failed`);
    process.exit(failures === 0 ? 0 : 1);
  }
  const served = await serve(siteDir);
  const browser = await launchChromium();
  try {
    await checkHomeScreen(served.origin);
    for (const device of chosen)
      await runDevice(browser, served.origin, device, expectedReport);
    await checkSafeArea(browser, served.origin);
    await checkTyping(browser, served.origin, android, 'Android');
    await checkTyping(browser, served.origin, iphone, 'iPhone');
    await runDesktop(browser, served.origin);
  } catch (error) {
    check('the test ran to its end', false, error.stack);
  } finally {
    await browser.close();
    served.server.kill();
  }
  check('no error left unhandled in the page', pageErrors.length === 0, pageErrors.join('; '));
  console.log(failures === 0 ? 'PASS' : `FAIL: ${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
