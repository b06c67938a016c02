// Cold start to the interface's first paint, and resident memory of the process tree once the
// landing page has drawn: the shell against the reference window, alternating runs, medians.
//
//   node startup_memory.mjs --shell PATH --reference PATH --dist DIR [--runs N]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, options, sleep } from '../shared/bench_support.mjs';
import { descendants, executable, median, startEpochMs, treeRssKiB } from '../shared/process_tree.mjs';

// First contentful paint in epoch ms, once the interface has drawn into #root.
const PAINT_PROBE = `
  const done = arguments[arguments.length - 1];
  const root = document.getElementById('root');
  const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
  done(root && root.children.length > 0 && paint ? performance.timeOrigin + paint.startTime : null);
`;

async function measure(binary, args) {
  const cache = mkdtempSync(join(tmpdir(), 'velko-bench-'));
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: cache },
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
    await wd.start(binary, args);
    const pid = descendants(driver.pid).find((p) => executable(p) === binary);
    if (!pid) throw new Error(`no process for ${binary}`);
    let firstPaint = null;
    for (let i = 0; i < 300 && firstPaint === null; i += 1) {
      firstPaint = await wd.run(PAINT_PROBE);
      if (firstPaint === null) await sleep(50);
    }
    if (firstPaint === null) throw new Error(`${binary}: the interface never painted`);
    const startMs = firstPaint - startEpochMs(pid);
    await sleep(1500); // let the landing page settle before reading memory
    const rss = treeRssKiB(pid);
    await wd.stop();
    return { startMs, rss };
  } finally {
    driver.kill('SIGTERM');
    await sleep(300);
    rmSync(cache, { recursive: true, force: true });
  }
}

async function main() {
  const o = options({ runs: '5' });
  const shell = resolve(o.shell);
  const reference = resolve(o.reference);
  const runs = Number(o.runs);
  const results = { shell: [], reference: [] };
  // One warm-up of each so that both find the libraries in the page cache alike.
  await measure(shell, []);
  await measure(reference, [resolve(o.dist)]);
  for (let i = 0; i < runs; i += 1) {
    results.shell.push(await measure(shell, []));
    results.reference.push(await measure(reference, [resolve(o.dist)]));
  }
  const start = (k) => median(results[k].map((r) => r.startMs));
  const rss = (k) => median(results[k].map((r) => r.rss));
  console.log(`runs per program: ${runs} (medians)`);
  console.log(
    `start to first paint  shell ${start('shell').toFixed(0)} ms  reference ${start('reference').toFixed(0)} ms  ratio ${(start('shell') / start('reference')).toFixed(3)} (budget 1.05)`,
  );
  console.log(
    `resident memory tree  shell ${(rss('shell') / 1024).toFixed(1)} MiB  reference ${(rss('reference') / 1024).toFixed(1)} MiB  ratio ${(rss('shell') / rss('reference')).toFixed(3)} (budget 1.10)`,
  );
}

main().catch((error) => {
  console.log(`startup/memory benchmark failed: ${error.message}`);
});
