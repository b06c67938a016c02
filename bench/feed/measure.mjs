// The home feed in headless Chromium, served by the stand-in with its long benchmark feed.
//
//  - draws per move: 50 presses of "Next post", each waited for until the snap has come to rest,
//    with every commit of a post cell counted through the hook React reports commits to. Per move:
//    the cells drawn again (budget: at most 2, the one that stops and the one that starts being
//    active) and the cells mounted (the window of drawn cells moving on); per cell: its commits.
//  - memory: JS heap (after a forced garbage collection), DOM nodes and media elements after the
//    first 8 posts and after 200 (budget: at most 1.3 x).
//  - frame rate: mean and 5th-percentile frames per second while snapping through the 200 posts
//    (budget: a mean of at least 55).
//
//   node bench/feed/measure.mjs [--port 8881] [--counted-moves 50] [--posts 200]
import { existsSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startService } from '../shared/service.mjs';
import { frameRates } from '../playlist/stats.mjs';
import { installProbe } from './probe.mjs';

const args = Object.fromEntries(
  process.argv
    .slice(2)
    .reduce(
      (pairs, value, i, all) => (i % 2 ? pairs : [...pairs, [value.replace(/^--/, ''), all[i + 1]]]),
      [],
    ),
);
const port = Number(args.port ?? 8881);
const countedMoves = Number(args['counted-moves'] ?? 50);
const longFeed = Number(args.posts ?? 200);
const FIRST_PAGE = 8;
const CELLS_PER_MOVE_BUDGET = 2;
const MEMORY_RATIO_BUDGET = 1.3;
const FPS_BUDGET = 55;
const root = resolve(new URL('../..', import.meta.url).pathname);
const webRoot = join(root, 'dist');
const serviceBin = process.env.VELKO_SERVICE_BIN ?? join(root, 'build/service/velko-service');
const demo = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };
/** The header every non-GET request to the service carries. */
const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };

for (const [what, path] of [
  ['the interface build (dist/)', join(webRoot, 'index.html')],
  ['the stand-in service', serviceBin],
]) {
  if (!existsSync(path)) {
    console.log(`${what} is missing at ${path}: build it first`);
    process.exit(0);
  }
}

const bench = (page, method, ...values) =>
  page.evaluate(([name, list]) => window.__feedBench[name](...list), [method, values]);

async function openFeed(context) {
  const page = await context.newPage();
  await page.goto('/home');
  await bench(page, 'ready');
  return page;
}

/** JS heap after a forced collection, and the document's counts. */
async function memory(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize').value;
  return { heapMb: heap / 1e6, ...(await bench(page, 'counts')) };
}

async function drawsPerMove(context) {
  const page = await openFeed(context);
  const counted = await bench(page, 'countedMoves', countedMoves);
  await page.close();
  return counted;
}

async function longScroll(context) {
  const page = await openFeed(context);
  await bench(page, 'movesTo', FIRST_PAGE - 1);
  const frames = await bench(page, 'takeFrames');
  const first = await memory(page);
  const reached = await bench(page, 'movesTo', longFeed - 1);
  frames.push(...(await bench(page, 'takeFrames')));
  const last = await memory(page);
  await page.close();
  if (reached !== longFeed - 1) throw new Error(`reached post ${reached + 1}, not ${longFeed}`);
  return { first, last, rates: frameRates(frames) };
}

const max = (values) => Math.max(...values);
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const verdict = (ok) => (ok ? 'within budget' : 'OVER BUDGET');

function printTable(rows) {
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) console.log(`${label.padEnd(width)}  ${value}`);
}

let service = null;
let browser = null;
let failed = false;
try {
  const loadBefore = loadavg();
  service = await startService(serviceBin, { port, webRoot, benchSeeds: ['--seed-bench-posts'] });
  browser = await chromium.launch({
    executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-dev-shm-usage',
      '--no-first-run',
      '--disable-background-networking',
    ],
  });
  const context = await browser.newContext({
    viewport: { width: 1400, height: 900 },
    baseURL: service.origin,
  });
  await context.addInitScript(installProbe);
  const signIn = await context.request.post('/api/login/email/web', { headers: REQUEST_MARKER, data: demo });
  if (!signIn.ok()) throw new Error(`sign-in failed with ${signIn.status()}: ${await signIn.text()}`);

  const counted = await drawsPerMove(context);
  const drawn = counted.perMove.map((move) => move.drawn.length);
  const mounted = counted.perMove.map((move) => move.mounted.length);
  const long = await longScroll(context);
  const ratio = (key) => long.last[key] / long.first[key];

  const rows = [
    [`moves counted`, String(counted.perMove.length)],
    [`cells drawn again per move (max / mean)`, `${max(drawn)} / ${mean(drawn).toFixed(2)}`],
    [`cells mounted per move (max / mean)`, `${max(mounted)} / ${mean(mounted).toFixed(2)}`],
    [`cells that were drawn again`, String(counted.draws.length)],
  ];
  for (const [label, at] of [
    [`after ${FIRST_PAGE} posts`, long.first],
    [`after ${longFeed} posts`, long.last],
  ]) {
    rows.push(
      [`${label}: JS heap (MB)`, at.heapMb.toFixed(2)],
      [`${label}: DOM nodes`, String(at.domNodes)],
      [`${label}: media elements in the document`, String(at.mediaElements)],
      [`${label}: post cells drawn / posts loaded`, `${at.postCells} / ${at.loadedPosts}`],
    );
  }
  rows.push(
    [`ratio ${longFeed}:${FIRST_PAGE} JS heap`, ratio('heapMb').toFixed(2)],
    [`ratio ${longFeed}:${FIRST_PAGE} DOM nodes`, ratio('domNodes').toFixed(2)],
    [`ratio ${longFeed}:${FIRST_PAGE} media elements`, ratio('mediaElements').toFixed(2)],
    [`snapping through ${longFeed} posts: mean fps`, long.rates.meanFps.toFixed(1)],
    [`snapping through ${longFeed} posts: 5th-percentile fps`, long.rates.p5Fps.toFixed(1)],
    [`longest frame (ms)`, long.rates.longestMs.toFixed(1)],
    [`load average before (1/5/15 min)`, loadBefore.map((v) => v.toFixed(2)).join(' ')],
    [
      `load average after (1/5/15 min)`,
      loadavg()
        .map((v) => v.toFixed(2))
        .join(' '),
    ],
  );
  printTable(rows);
  const drawsOf = new Map(counted.draws);
  const mountsOf = new Map(counted.mounts);
  const cells = [...new Set([...mountsOf.keys(), ...drawsOf.keys()])].sort().reverse();
  const perCell = cells.map(
    (postId) => `${postId} ${(drawsOf.get(postId) ?? 0) + (mountsOf.get(postId) ?? 0)}`,
  );
  console.log(`commits per cell during the counted moves (drawn again + mounted):\n  ${perCell.join(', ')}`);

  const memoryOk = ['heapMb', 'domNodes', 'mediaElements'].every((key) => ratio(key) <= MEMORY_RATIO_BUDGET);
  console.log(
    `budget: at most ${CELLS_PER_MOVE_BUDGET} cells drawn again per move: ${verdict(max(drawn) <= CELLS_PER_MOVE_BUDGET)}`,
  );
  console.log(
    `budget: memory after ${longFeed} posts at most ${MEMORY_RATIO_BUDGET} x: ${verdict(memoryOk)}`,
  );
  console.log(`budget: mean fps at least ${FPS_BUDGET}: ${verdict(long.rates.meanFps >= FPS_BUDGET)}`);
} catch (error) {
  failed = true;
  console.error(`feed benchmark failed: ${error.message}`);
} finally {
  await browser?.close();
  await service?.stop();
}
process.exit(failed ? 1 : 0);
