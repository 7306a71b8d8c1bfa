// First frames of the sites in site_bench.sh's folder, in headless Chromium: each start in a
// fresh browser context (no cache, no service worker), the sites in turn, the median of each.
//   node site_bench.js SITES_DIR NAME...
'use strict';

const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

const [sitesDir, ...names] = process.argv.slice(2);
const rounds = Number(process.env.PEGULON_BENCH_ROUNDS || 9);

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                     '--directory', dir, '0'],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port)
        resolve({ server, origin: `http://127.0.0.1:${port[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const { server, origin } = await serve(sitesDir);
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                // WebGL without a GPU: Chromium's automatic fallback to it is on its way out.
                '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           args, ignoreDefaultArgs: ['--headless=new'] });
  const times = Object.fromEntries(names.map((name) => [name, []]));
  try {
    for (let round = 0; round < rounds; ++round) {
      for (const name of names) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 900, height: 600 });
        await page.goto(`${origin}/${name}/`, { waitUntil: 'load' });
        await page.waitForFunction('window.pegulon.firstFrameMs !== undefined',
                                   { timeout: 120000 });
        times[name].push(await page.evaluate('window.pegulon.firstFrameMs'));
        await context.close();
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`first frame, median of ${rounds} fresh starts:`);
  for (const name of names)
    console.log(`  ${name.padEnd(30)} ${median(times[name]).toFixed(0)} ms ` +
                `(${Math.min(...times[name]).toFixed(0)} to ${Math.max(...times[name]).toFixed(0)})`);
  const ratio = median(times.pegulon) / median(times[names[1]]);
  console.log(`first frame, pegulon / ${names[1]}: ${ratio.toFixed(3)} (at most 1.25)`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
