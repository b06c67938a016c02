// A 20 MB download read in the page: through the shell's native bridge against the web view's
// own fetch of the same file from the same local server (alternating, medians).
//
//   node throughput.mjs --shell PATH --dist DIR [--port N] [--runs N]
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, options, sleep } from '../shared/bench_support.mjs';
import { median } from '../shared/process_tree.mjs';

// Must be inside the allow-list the measured shell was built with (run.sh builds one for 18787).
const PORT = Number(options().port ?? 18787);
const SIZE = 20 * 1024 * 1024;

const READ_BOTH = `
  const [chunk, url, done] = arguments;
  (async () => {
    const { nativeFetch } = await import(chunk);
    const time = async (get) => {
      const t0 = performance.now();
      const response = await get(url);
      const bytes = (await response.arrayBuffer()).byteLength;
      return { ms: performance.now() - t0, bytes };
    };
    const native = await time(nativeFetch);
    const web = await time((u) => fetch(u, { cache: 'no-store' }));
    done({ native, web });
  })().catch((e) => done({ failure: String(e && e.message || e) }));
`;

async function main() {
  const o = options();
  const payload = Buffer.alloc(SIZE);
  for (let i = 0; i < SIZE; i += 1) payload[i] = (i * 31) & 0xff;
  const server = createHttpServer((req, res) => {
    res.writeHead(200, {
      'content-type': 'application/octet-stream',
      'content-length': String(SIZE),
      'access-control-allow-origin': '*',
      'cache-control': 'no-store',
    });
    res.end(payload);
  });
  try {
    await new Promise((ok, fail) => {
      server.once('error', fail);
      server.listen(PORT, '127.0.0.1', ok);
    });
  } catch (error) {
    console.log(`throughput benchmark skipped: port ${PORT} is busy (${error.code})`);
    return;
  }
  const chunkFile = readdirSync(join(o.dist, 'assets')).find((f) => /^dist-js-.*\.js$/.test(f));
  const cache = mkdtempSync(join(tmpdir(), 'velko-bench-'));
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache },
  });
  const wd = new WebDriver(`http://127.0.0.1:${port}`);
  try {
    for (let i = 0; i < 100; i += 1) {
      if (
        await fetch(`${wd.base}/status`).then(
          (r) => r.ok,
          () => false,
        )
      )
        break;
      await sleep(50);
    }
    await wd.start(resolve(o.shell));
    await wd.call('POST', `${wd.session}/timeouts`, { script: 600000 });
    const native = [];
    const web = [];
    for (let i = 0; i < Number(o.runs); i += 1) {
      const r = await wd.run(READ_BOTH, `/assets/${chunkFile}`, `http://127.0.0.1:${PORT}/bench/20mb?${i}`);
      if (r.failure) throw new Error(r.failure);
      if (r.native.bytes !== SIZE || r.web.bytes !== SIZE)
        throw new Error(`short read: ${JSON.stringify(r)}`);
      native.push(r.native.ms);
      web.push(r.web.ms);
    }
    const mbps = (ms) => SIZE / 1024 / 1024 / (ms / 1000);
    const n = median(native);
    const w = median(web);
    console.log(`20 MB download in the page (${o.runs} runs, medians)`);
    console.log(
      `native bridge ${n.toFixed(0)} ms (${mbps(n).toFixed(1)} MiB/s)  web view fetch ${w.toFixed(0)} ms (${mbps(w).toFixed(1)} MiB/s)  throughput ratio ${(w / n).toFixed(3)} (budget >= 0.5)`,
    );
    await wd.stop();
  } finally {
    driver.kill('SIGTERM');
    server.close();
    await sleep(300);
    rmSync(cache, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`throughput benchmark failed: ${error.message}`);
});
