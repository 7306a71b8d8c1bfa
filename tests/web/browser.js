// What the site's tests and its benchmark share: headless Chromium's start and the site served on
// 127.0.0.1 as `scripts/web.sh --serve` serves it (fault_server.py, with its faults).
// PEGULON_CHROMIUM names the Chromium to run; without it, `chromium` on PATH.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

// The Chromium to run: PEGULON_CHROMIUM (a path, or a name looked up on PATH), or `chromium` on
// PATH. Puppeteer wants a path.
function chromiumPath() {
  const given = process.env.PEGULON_CHROMIUM;
  const name = given || 'chromium';
  const file = name.includes('/') ? path.resolve(name) : onPath(name);
  if (file === null || !runs(file)) {
    throw new Error(given ? `PEGULON_CHROMIUM names no program to run: ${given}`
                          : 'no chromium on PATH: scripts/setup.sh web installs it, or ' +
                                'PEGULON_CHROMIUM names another');
  }
  return file;
}

function runs(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    if (dir && runs(path.join(dir, name)))
      return path.join(dir, name);
  }
  return null;
}

// Headless Chromium, set to the language (none: the browser's own).
function launchChromium({ language = 'de-DE', args: more = [] } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                // WebGL without a GPU: Chromium's automatic fallback to it is on its way out.
                '--enable-unsafe-swiftshader', ...more];
  // A browser set to German: the program's numbers follow navigator.language.
  if (language)
    args.push(`--accept-lang=${language}`);
  // Chromium's sandbox cannot start for root; a user keeps it.
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                            ignoreDefaultArgs: ['--headless=new'] });
}

// The servers still running. One left behind by a test that ended early, Chromium's start
// failed, say, would hold the test's output open and the test with it.
const servers = new Set();
process.on('exit', () => {
  for (const server of servers)
    server.kill();
});

// The site as `scripts/web.sh --serve` serves it, on the port or one the system picks, with the
// faults that fault_server.py switches on; `options` are the server's own (--rate, --latency).
function serve(dir, port = 0, options = []) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, 'fault_server.py'), dir, String(port),
                                     ...options],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    servers.add(server);
    server.on('exit', () => servers.delete(server));
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port)
        resolve({ server, port: Number(port[1]), origin: `http://127.0.0.1:${port[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

module.exports = { chromiumPath, launchChromium, serve };
