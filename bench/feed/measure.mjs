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
import { loadavg } from 'node:os';
import { frameRates } from '../playlist/stats.mjs';
import { bench, commandLine, missingPart, startFeedSession } from './feedSession.mjs';

const args = commandLine();
const port = Number(args.port ?? 8881);
const countedMoves = Number(args['counted-moves'] ?? 50);
const longFeed = Number(args.posts ?? 200);
const FIRST_PAGE = 8;
const CELLS_PER_MOVE_BUDGET = 2;
const MEMORY_RATIO_BUDGET = 1.3;
const FPS_BUDGET = 55;

const missing = missingPart();
if (missing) {
  console.log(missing);
  process.exit(0);
}

/** JS heap after a forced collection, the document's counts, and the machine's load. */
async function memory(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize').value;
  return { heapMb: heap / 1e6, load: loadavg()[0], ...(await bench(page, 'counts')) };
}

async function drawsPerMove(openFeed) {
  const page = await openFeed();
  const counted = await bench(page, 'countedMoves', countedMoves);
  await page.close();
  return counted;
}

async function longScroll(openFeed) {
  const page = await openFeed();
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

let session = null;
let failed = false;
try {
  const loadBefore = loadavg();
  session = await startFeedSession(port);

  const counted = await drawsPerMove(session.openFeed);
  const drawn = counted.perMove.map((move) => move.drawn.length);
  const mounted = counted.perMove.map((move) => move.mounted.length);
  const long = await longScroll(session.openFeed);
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
      [
        `${label}: post cells / slots drawn / posts loaded`,
        `${at.postCells} / ${at.drawnSlots} / ${at.loadedPosts}`,
      ],
      [`${label}: load average (1 min)`, at.load.toFixed(2)],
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
  await session?.close();
}
process.exit(failed ? 1 : 0);
