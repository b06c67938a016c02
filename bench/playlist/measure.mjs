// The playlist page with a 10,000-item playlist against a 100-item one, in headless Chromium, served
// by the stand-in with its benchmark playlists.
//
// For each playlist: open it, page every item in by scrolling to the end until the paging marker is
// gone, then
//  - draw time: open the playlist from its link on the library page; the time from the click to
//    the end of the first frame drawn with its rows (median of several openings, the two playlists
//    taking turns). All items are already held and fresh, so no request is made (checked): this is
//    the cost of mounting and drawing the page with everything paged in, which a list that drew
//    every row would pay in proportion to its length. The time to the commit alone is printed
//    beside it.
//  - scrolling: from top to bottom at a steady speed, one step per animation frame; frames per
//    second from the intervals between animation frames (mean, and the 5th percentile: the rate 95 %
//    of frames reached), and a check that the middle of the view showed a row.
// Budget: at least 55 fps while scrolling the 10,000-item list; draw time at most 1.2 x the
// 100-item one.
//
//   node bench/playlist/measure.mjs [--port 8871] [--speed PX_PER_S] [--openings N] [--min-seconds S]
//                                   [--web-root DIR (another build of the interface, to compare)]
import { existsSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { installProbe } from './probe.mjs';
import { startService } from '../shared/service.mjs';
import { frameRates, median } from './stats.mjs';
import { options } from '../shared/bench_support.mjs';
import { launchChromium } from '../shared/chromium.mjs';

const args = options();
const port = Number(args.port ?? 8871);
const speed = Number(args.speed ?? 12_000);
const openings = Number(args.openings ?? 25);
const minScrollSeconds = Number(args['min-seconds'] ?? 5);
const root = resolve(new URL('../..', import.meta.url).pathname);
const webRoot = resolve(args['web-root'] ?? join(root, 'dist'));
const serviceBin = process.env.VELKO_SERVICE_BIN ?? join(root, 'build/service/velko-service');
const demo = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };
/** The header every non-GET request to the service carries. */
const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };
const PLAYLISTS = [
  { id: 'pl_bench_100', items: 100 },
  { id: 'pl_bench_10000', items: 10_000 },
];
const PAGING_STALL_MS = 15_000;
const FPS_BUDGET = 55;
const DRAW_RATIO_BUDGET = 1.2;

for (const [what, path] of [
  ['the interface build (dist/)', join(webRoot, 'index.html')],
  ['the stand-in service', serviceBin],
]) {
  if (!existsSync(path)) {
    console.log(`${what} is missing at ${path}: build it first`);
    process.exit(0);
  }
}

/** The playlists' own requests (first pages and later pages), counted from the page. */
function countPlaylistRequests(page) {
  const counter = { total: 0 };
  const paths = new Set(PLAYLISTS.map(({ id }) => `/api/playlists/${id}`));
  page.on('request', (request) => {
    if (paths.has(new URL(request.url()).pathname)) counter.total += 1;
  });
  return counter;
}

const bench = (page, method, ...values) =>
  page.evaluate(([name, list]) => window.__playlistBench[name](...list), [method, values]);

async function pageIn(page, { id, items }) {
  const paging = await bench(page, 'pageIn', PAGING_STALL_MS);
  if (!paging.complete || paging.loaded !== items)
    throw new Error(`${id}: paged in ${paging.loaded} of ${items} items (marker gone: ${paging.complete})`);
  return paging;
}

/** Opens a playlist from the library; once it is paged in, it must come back with every item. */
async function openFromLibrary(page, { id, items }, pagedIn = true) {
  const opened = await bench(page, 'openFromLibrary', id);
  if (pagedIn && opened.held !== items)
    throw new Error(`${id}: opened with ${opened.held} of ${items} items held`);
  return opened;
}

async function scrollFigures(page) {
  const intervals = [];
  let checks = 0;
  let blank = 0;
  let passes = 0;
  do {
    const pass = await bench(page, 'scrollPass', speed);
    intervals.push(...pass.intervals);
    checks += pass.checks;
    blank += pass.blank;
    passes += 1;
  } while (intervals.reduce((sum, ms) => sum + ms, 0) < minScrollSeconds * 1000);
  return { rates: frameRates(intervals), passes, checks, blank };
}

/**
 * Pages both playlists in (the long one first), then opens them from the library by turns, so that
 * both draw times are taken under the same load of the machine, then scrolls each. Every item stays
 * fresh in the interface's cache throughout (it is all done well within its freshness window), and
 * the run fails if anything is asked of the service again after paging.
 */
async function measure(context, origin) {
  const page = await context.newPage();
  const requests = countPlaylistRequests(page);
  const [small, large] = PLAYLISTS;
  const result = new Map(PLAYLISTS.map((p) => [p.id, { ...p, draws: [] }]));

  await page.goto(`${origin}/library/playlists/${large.id}`);
  await page.locator('section[aria-label="Tracks"] ol > li').first().waitFor({ timeout: 20_000 });
  result.get(large.id).scroller = await bench(page, 'describeScroller');
  result.get(large.id).paging = await pageIn(page, large);
  await openFromLibrary(page, small, false);
  result.get(small.id).paging = await pageIn(page, small);
  const pagingRequests = requests.total;

  for (const playlist of PLAYLISTS) await openFromLibrary(page, playlist); // warms the screens' code
  for (let i = 0; i < openings; i += 1) {
    for (const playlist of PLAYLISTS)
      result.get(playlist.id).draws.push(await openFromLibrary(page, playlist));
  }
  for (const playlist of PLAYLISTS) {
    await openFromLibrary(page, playlist);
    Object.assign(result.get(playlist.id), await scrollFigures(page));
  }
  if (requests.total !== pagingRequests)
    throw new Error(
      `the playlists were asked for again after paging (${requests.total - pagingRequests} requests)`,
    );
  await page.close();

  return PLAYLISTS.map(({ id }) => {
    const r = result.get(id);
    return {
      ...r,
      drawMs: median(r.draws.map((d) => d.drawMs)),
      commitMs: median(r.draws.map((d) => d.commitMs)),
      mountedRows: median(r.draws.map((d) => d.rows)),
    };
  });
}

function printTable(rows) {
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) console.log(`${label.padEnd(width)}  ${value}`);
}

let service = null;
let browser = null;
let failed = false;
try {
  service = await startService(serviceBin, { port, webRoot });
  browser = await launchChromium();
  const context = await browser.newContext({
    viewport: { width: 1400, height: 900 },
    baseURL: service.origin,
  });
  await context.addInitScript(installProbe);
  const signIn = await context.request.post('/api/login/email/web', { headers: REQUEST_MARKER, data: demo });
  if (!signIn.ok()) throw new Error(`sign-in failed with ${signIn.status()}: ${await signIn.text()}`);
  for (const { id } of PLAYLISTS) {
    const reply = await context.request.get(`/api/playlists/${id}?limit=1`);
    if (!reply.ok())
      throw new Error(`${id} answers ${reply.status()}: does the stand-in know --seed-bench-playlists?`);
  }

  const results = await measure(context, service.origin);
  const [small, large] = results;
  const ratio = large.drawMs / small.drawMs;

  const rows = [];
  for (const r of results) {
    const label = `${r.items} items`;
    rows.push(
      [`${label}: paged in`, `${r.paging.loaded} items in ${(r.paging.ms / 1000).toFixed(1)} s`],
      [`${label}: draw time after all pages are in (median ms)`, r.drawMs.toFixed(1)],
      [`${label}: of which until the rows were committed (median ms)`, r.commitMs.toFixed(1)],
      [`${label}: rows mounted when drawn`, String(r.mountedRows)],
      [`${label}: scrolling mean fps`, r.rates.meanFps.toFixed(1)],
      [`${label}: scrolling 5th-percentile fps`, r.rates.p5Fps.toFixed(1)],
      [`${label}: longest frame while scrolling (ms)`, r.rates.longestMs.toFixed(1)],
      [
        `${label}: frames, seconds, passes`,
        `${r.rates.frames}, ${r.rates.seconds.toFixed(1)} s, ${r.passes}`,
      ],
      [`${label}: view middle without a row (of checks)`, `${r.blank} of ${r.checks}`],
    );
  }
  rows.push(
    ['commit time ratio 10,000 / 100', (large.commitMs / small.commitMs).toFixed(3)],
    [`draw time ratio 10,000 / 100 (budget <= ${DRAW_RATIO_BUDGET})`, ratio.toFixed(3)],
    [`scrolling 10,000 items, mean fps (budget >= ${FPS_BUDGET})`, large.rates.meanFps.toFixed(1)],
    [`scrolling 10,000 items, 5th-percentile fps (budget >= ${FPS_BUDGET})`, large.rates.p5Fps.toFixed(1)],
  );
  printTable(rows);
  const within =
    ratio <= DRAW_RATIO_BUDGET && large.rates.meanFps >= FPS_BUDGET && large.rates.p5Fps >= FPS_BUDGET;
  console.log(within ? 'within budget' : 'OVER BUDGET');
  console.log(
    `(scroll speed ${speed} px/s, ${openings} openings per playlist; scroll area <${large.scroller.tag} class="${large.scroller.className}"> ` +
      `${large.scroller.height} px tall; draw times 10,000: ${large.draws.map((d) => d.drawMs.toFixed(0)).join(' ')}, ` +
      `100: ${small.draws.map((d) => d.drawMs.toFixed(0)).join(' ')}; load average ${loadavg()
        .map((l) => l.toFixed(2))
        .join(' ')})`,
  );
} catch (error) {
  failed = true;
  console.error(`measurement failed: ${error instanceof Error ? error.message : error}`);
} finally {
  await browser?.close();
  await service?.stop();
}
process.exit(failed ? 1 : 0);
