// Downloads read in the page. 20 MB through the shell's native bridge against the web view's own
// fetch of the same file from the same local server, both in each run (the ratio of each run, and
// their spread); then 200 MB through the bridge, once per run, while the shell's own resident
// memory is sampled (its growth in each run, and their spread).
//
//   node throughput.mjs --shell PATH --dist DIR [--port N] [--runs N]
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, options, sleep } from '../shared/bench_support.mjs';
import { descendants, executable, median, rssKiB } from '../shared/process_tree.mjs';

// Must be inside the allow-list the measured shell was built with (run.sh builds one for 18787).
const PORT = Number(options({ runs: '5' }).port ?? 18787);
const MIB = 1024 * 1024;
const SIZE = 20 * MIB;
const LARGE = 200 * MIB;
const RATIO_BUDGET = 0.8;
const RSS_GROWTH_BUDGET_MIB = 20;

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

// Reads a body piece by piece and lets each go, as a media consumer would: only the count stays.
const READ_LARGE = `
  const [chunk, url, done] = arguments;
  (async () => {
    const { nativeFetch } = await import(chunk);
    const t0 = performance.now();
    const reader = (await nativeFetch(url)).body.getReader();
    let bytes = 0;
    for (;;) {
      const { done: ended, value } = await reader.read();
      if (ended) break;
      bytes += value.byteLength;
    }
    done({ bytes, ms: performance.now() - t0 });
  })().catch((e) => done({ failure: String(e && e.message || e) }));
`;

function serve(payload) {
  return createHttpServer((req, res) => {
    const size = req.url.startsWith('/bench/200mb') ? LARGE : SIZE;
    res.writeHead(200, {
      'content-type': 'application/octet-stream',
      'content-length': String(size),
      'access-control-allow-origin': '*',
      'cache-control': 'no-store',
    });
    // Written in 1 MiB pieces as the socket drains, so the server holds no more than one.
    let sent = 0;
    const more = () => {
      while (sent < size) {
        const piece = payload.subarray(0, Math.min(payload.length, size - sent));
        sent += piece.length;
        if (!res.write(piece)) return res.once('drain', more);
      }
      res.end();
    };
    more();
  });
}

const spread = (values, digits) =>
  `min ${Math.min(...values).toFixed(digits)}  median ${median(values).toFixed(digits)}  max ${Math.max(...values).toFixed(digits)}`;

async function main() {
  const o = options({ runs: '5' });
  const payload = Buffer.alloc(MIB);
  for (let i = 0; i < MIB; i += 1) payload[i] = (i * 31) & 0xff;
  const server = serve(payload);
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
    const shell = resolve(o.shell);
    await wd.start(shell);
    await wd.call('POST', `${wd.session}/timeouts`, { script: 600000 });
    const shellPid = descendants(driver.pid).find((p) => executable(p) === shell);
    console.log(
      `load average at the start: ${loadavg()
        .map((l) => l.toFixed(2))
        .join(' ')}`,
    );

    const ratios = [];
    const nativeMs = [];
    const webMs = [];
    for (let i = 0; i < Number(o.runs); i += 1) {
      const r = await wd.run(READ_BOTH, `/assets/${chunkFile}`, `http://127.0.0.1:${PORT}/bench/20mb?${i}`);
      if (r.failure) throw new Error(r.failure);
      if (r.native.bytes !== SIZE || r.web.bytes !== SIZE)
        throw new Error(`short read: ${JSON.stringify(r)}`);
      nativeMs.push(r.native.ms);
      webMs.push(r.web.ms);
      ratios.push(r.web.ms / r.native.ms);
    }
    const mibps = (bytes, ms) => bytes / MIB / (ms / 1000);
    console.log(`20 MB download in the page, ${o.runs} runs, bridge and web view fetch in each`);
    console.log(
      `  native bridge MiB/s  ${spread(
        nativeMs.map((ms) => mibps(SIZE, ms)),
        1,
      )}`,
    );
    console.log(
      `  web view fetch MiB/s ${spread(
        webMs.map((ms) => mibps(SIZE, ms)),
        1,
      )}`,
    );
    console.log(`  ratio per run ${ratios.map((r) => r.toFixed(3)).join(' ')}`);
    console.log(`  throughput ratio ${spread(ratios, 3)} (budget >= ${RATIO_BUDGET})`);

    if (shellPid) {
      const growths = [];
      for (let i = 0; i < Number(o.runs); i += 1) {
        const before = rssKiB(shellPid);
        let peak = before;
        const sampler = setInterval(() => {
          peak = Math.max(peak, rssKiB(shellPid));
        }, 50);
        const large = await wd.run(
          READ_LARGE,
          `/assets/${chunkFile}`,
          `http://127.0.0.1:${PORT}/bench/200mb?${i}`,
        );
        clearInterval(sampler);
        const after = rssKiB(shellPid);
        if (large.failure || large.bytes !== LARGE) throw new Error(`200 MB read: ${JSON.stringify(large)}`);
        growths.push((peak - before) / 1024);
        console.log(
          `200 MB through the bridge at ${mibps(LARGE, large.ms).toFixed(1)} MiB/s: shell RSS ${(before / 1024).toFixed(1)} MiB before, peak ${(peak / 1024).toFixed(1)} MiB, after ${(after / 1024).toFixed(1)} MiB, growth ${((peak - before) / 1024).toFixed(1)} MiB`,
        );
      }
      console.log(`  shell RSS growth MiB ${spread(growths, 1)} (budget <= ${RSS_GROWTH_BUDGET_MIB})`);
    } else {
      console.log('the shell process was not found: no memory figure');
    }
    console.log(
      `load average at the end: ${loadavg()
        .map((l) => l.toFixed(2))
        .join(' ')}`,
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
