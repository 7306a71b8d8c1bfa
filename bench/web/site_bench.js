// First frames of the sites in site_bench.sh's folder, in headless Chromium, served by the
// site's own handler (tests/web/fault_server.py, which sends the precompressed files): each
// first visit in a fresh browser context, the sites in turn, the median of each.
//   - locally, and through a line of 10 Mbit/s with 40 ms for each request, with the service
//     worker and without it (the site without sw.js);
//   - a phone's first visit: that line and the CPU slowed 4x (CDP's CPU throttling), against the
//     bare program and against the time the bytes take at that rate;
//   - a repeat visit in the same browser, against the first, with the worker and without.
//   node site_bench.js SITES_DIR NAME...
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchChromium, serve: served } = require('../../tests/web/browser.js');

const [sitesDir, ...names] = process.argv.slice(2);
const rounds = Number(process.env.PEGULON_BENCH_ROUNDS || 5);
const lineRate = 1250000; // 10 Mbit/s
const lineLatency = 40;

const serve = (options) => served(sitesDir, 0, options);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const summary = (values) => `${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)} ` +
                            `to ${Math.max(...values).toFixed(0)})`;

async function firstFrame(page, url, cpu = 1) {
  if (cpu !== 1) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  }
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.pegulon.firstFrameMs !== undefined', { timeout: 180000 });
  return page.evaluate('window.pegulon.firstFrameMs');
}

// The median first frame of each site, each visit in a fresh context.
async function firstVisits(browser, origin, sites, cpu = 1) {
  const times = Object.fromEntries(sites.map((name) => [name, []]));
  for (let round = 0; round < rounds; ++round) {
    for (const name of sites) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 900, height: 600 });
      times[name].push(await firstFrame(page, `${origin}/${name}/`, cpu));
      await context.close();
    }
  }
  return times;
}

// A first and a repeat visit in a browser with a profile of its own on disk, as a person's is
// (a context of CDP's keeps its caches in memory, and Chromium keeps no compiled code for it);
// with the worker, the second once it has the site.
async function repeatVisits(origin, name, withWorker) {
  const first = [];
  const again = [];
  for (let round = 0; round < rounds; ++round) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pegulon-bench-'));
    const browser = await launchChromium({ language: null, args: [`--user-data-dir=${profile}`] });
    const context = browser.defaultBrowserContext();
    let page = await context.newPage();
    await page.setViewport({ width: 900, height: 600 });
    first.push(await firstFrame(page, `${origin}/${name}/`));
    if (withWorker)
      await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 60000 });
    // Chromium writes a module's optimized code 2 seconds after the last of it was compiled.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await page.close();
    page = await context.newPage();
    await page.setViewport({ width: 900, height: 600 });
    again.push(await firstFrame(page, `${origin}/${name}/`));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { first, again };
}

function startBytes(name) {
  const dir = path.join(sitesDir, name);
  let bytes = 0;
  for (const line of fs.readFileSync(path.join(dir, 'files.json'), 'utf8').split('\n')) {
    const entry = /"path":"([^"]+)","size":(\d+)/.exec(line);
    if (!entry || entry[1].startsWith('licenses/'))
      continue;
    const br = path.join(dir, `${entry[1]}.br`);
    bytes += fs.existsSync(br) ? fs.statSync(br).size : Number(entry[2]);
  }
  return bytes + fs.statSync(path.join(dir, 'files.json')).size;
}

async function main() {
  const withoutWorker = `${names[0]}_without_worker`;
  fs.cpSync(path.join(sitesDir, names[0]), path.join(sitesDir, withoutWorker), { recursive: true });
  fs.rmSync(path.join(sitesDir, withoutWorker, 'sw.js'));
  const browser = await launchChromium({ language: null });
  const local = await serve();
  const line = await serve(['--rate', String(lineRate), '--latency', String(lineLatency)]);
  try {
    let times = await firstVisits(browser, local.origin, [...names, withoutWorker]);
    console.log(`first visit, locally, median of ${rounds}:`);
    for (const name of [...names, withoutWorker])
      console.log(`  ${name.padEnd(32)} ${summary(times[name])}`);
    console.log(`  with the worker / without: ${(median(times[names[0]]) / median(times[withoutWorker])).toFixed(3)} (at most 1.05)`);
    console.log(`  pegulon / ${names[1]}: ${(median(times[names[0]]) / median(times[names[1]])).toFixed(3)}`);

    const onLine = [names[0], withoutWorker, names[1]];
    times = await firstVisits(browser, line.origin, onLine);
    console.log(`first visit through 10 Mbit/s and ${lineLatency} ms a request, median of ${rounds}:`);
    for (const name of onLine)
      console.log(`  ${name.padEnd(32)} ${summary(times[name])}`);
    console.log(`  with the worker / without: ${(median(times[names[0]]) / median(times[withoutWorker])).toFixed(3)} (at most 1.05)`);

    times = await firstVisits(browser, line.origin, [names[0], names[1]], 4);
    const wire = (startBytes(names[0]) / lineRate) * 1000;
    console.log(`a phone's first visit (that line, the CPU slowed 4x), median of ${rounds}:`);
    for (const name of [names[0], names[1]])
      console.log(`  ${name.padEnd(32)} ${summary(times[name])}`);
    console.log(`  pegulon / ${names[1]}: ${(median(times[names[0]]) / median(times[names[1]])).toFixed(3)} (at most 1.10)`);
    console.log(`  pegulon / its ${startBytes(names[0])} bytes at that rate (${wire.toFixed(0)} ms): ` +
                `${(median(times[names[0]]) / wire).toFixed(3)} (at most 1.25)`);

    console.log(`repeat visit, locally, median of ${rounds}:`);
    for (const [name, withWorker] of [[names[0], true], [withoutWorker, false]]) {
      const { first, again } = await repeatVisits(local.origin, name, withWorker);
      console.log(`  ${name.padEnd(32)} first ${summary(first)}, again ${summary(again)}: ` +
                  `${(median(again) / median(first)).toFixed(3)} (aim: 0.5)`);
    }
  } finally {
    await browser.close();
    local.server.kill();
    line.server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
