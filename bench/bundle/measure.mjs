// Measures the JavaScript a browser loads for the landing page, and the size of the whole build:
// raw, gzip and brotli bytes. Serves dist/ from a small loopback server and records what Chromium fetches.
import { createServer } from 'node:http';
import { readFile, readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { chromium } from '@playwright/test';

const root = path.resolve(process.env.VELKO_ROOT ?? path.join(import.meta.dirname, '../..'));
const dist = path.join(root, 'dist');
const budgetKb = 120;

const sizes = (bytes) => ({
  raw: bytes.length,
  gzip: gzipSync(bytes, { level: 9 }).length,
  brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
});
const add = (a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, brotli: a.brotli + b.brotli });
const zero = { raw: 0, gzip: 0, brotli: 0 };
const kb = (n) => (n / 1024).toFixed(1);

async function filesUnder(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...(await filesUnder(full)));
    else out.push(full);
  }
  return out;
}

function serveDist() {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? '/', 'http://localhost');
    let file = path.normalize(path.join(dist, decodeURIComponent(url.pathname)));
    if (!file.startsWith(dist)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
    } catch {
      file = path.join(dist, 'index.html');
    }
    try {
      const body = await readFile(file);
      const type = file.endsWith('.js')
        ? 'text/javascript'
        : file.endsWith('.css')
          ? 'text/css'
          : file.endsWith('.html')
            ? 'text/html'
            : 'application/octet-stream';
      res.writeHead(200, { 'content-type': type }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const server = await serveDist();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const page = await browser.newPage();
const scripts = new Set();
page.on('response', (response) => {
  if (response.request().resourceType() === 'script') scripts.add(new URL(response.url()).pathname);
});
// The service is not running here: every API call fails fast, which is what a signed-out visitor's landing sees.
await page.route('**/api/**', (route) => route.fulfill({ status: 401, body: '{"success":false}' }));
await page.goto(`${origin}/`, { waitUntil: 'networkidle' });
await browser.close();
server.close();

let landing = zero;
for (const script of scripts) landing = add(landing, sizes(await readFile(path.join(dist, script))));
let whole = zero;
let wholeJs = zero;
for (const file of await filesUnder(dist)) {
  const s = sizes(await readFile(file));
  whole = add(whole, s);
  if (file.endsWith('.js')) wholeJs = add(wholeJs, s);
}

const row = (name, s) =>
  console.log(
    `${name.padEnd(32)} ${kb(s.raw).padStart(9)} ${kb(s.gzip).padStart(9)} ${kb(s.brotli).padStart(9)}`,
  );
console.log(
  `${'bundle (KiB)'.padEnd(32)} ${'raw'.padStart(9)} ${'gzip'.padStart(9)} ${'brotli'.padStart(9)}`,
);
row(`landing JS (${scripts.size} files)`, landing);
row('whole build, JS', wholeJs);
row('whole build, all files', whole);
console.log(
  `landing JS budget: ${budgetKb} KB brotli -> ${landing.brotli <= budgetKb * 1000 ? 'within' : 'OVER'} (${(landing.brotli / 1000).toFixed(1)} KB)`,
);
