// Two figures of the player in a real browser:
//  1. time from playTrack to the audio element's `playing` event, warmed by the preload cache
//     versus cold (medians, and their ratio; the budget is at most 0.5);
//  2. React commits per second of the frame outside the player bars and the now-playing panel
//     during 60 seconds of playback (the budget is at most 1).
// Media come from a small local server with Range support and a fixed delay per request standing
// in for the network distance to the media host.
//
//   node bench/player/measure.mjs [--runs N] [--seconds S] [--delay MS]
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { synthesiseWav } from './media.mjs';
import { options, printRows, SelfChecks } from '../shared/bench_support.mjs';

const args = options();
const runs = Number(args.runs ?? 7);
const playSeconds = Number(args.seconds ?? 60);
const delayMs = Number(args.delay ?? 120);
const root = resolve(new URL('../..', import.meta.url).pathname);
const pageDir = join(root, 'build/bench/player');
if (!existsSync(join(pageDir, 'index.html'))) {
  console.log('build/bench/player is missing: run bench/player/run.sh');
  process.exit(0);
}

const wav = synthesiseWav(75);
const lyrics = {
  success: true,
  result: {
    lyrics: {
      is_synced: true,
      original_language: 'en',
      has_translation: false,
      plain_text: '',
      lyrics_json: Array.from({ length: 40 }, (_, i) => ({
        t: i * 2500,
        e: `Line ${i + 1} of the night drive`,
        o: '',
      })),
    },
  },
};
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = createServer(async (req, res) => {
  const url = new URL(req.url, 'http://x');
  if (url.pathname.startsWith('/media/')) {
    await sleep(delayMs);
    const range = /^bytes=(\d+)-(\d*)$/.exec(req.headers.range ?? '');
    const headers = {
      'Content-Type': 'audio/wav',
      'Accept-Ranges': 'bytes',
      'Cache-Control': 'public, max-age=3600',
      'Access-Control-Allow-Origin': '*',
    };
    if (range) {
      const start = Number(range[1]);
      const end = Math.min(range[2] ? Number(range[2]) : wav.length - 1, wav.length - 1);
      res.writeHead(206, {
        ...headers,
        'Content-Range': `bytes ${start}-${end}/${wav.length}`,
        'Content-Length': end - start + 1,
      });
      res.end(wav.subarray(start, end + 1));
    } else {
      res.writeHead(200, { ...headers, 'Content-Length': wav.length });
      res.end(wav);
    }
    return;
  }
  if (/^\/api\/music\/velko\/songs\/[^/]+\/lyrics$/.test(url.pathname)) {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(lyrics));
    return;
  }
  const file = join(pageDir, url.pathname === '/' ? 'index.html' : url.pathname);
  const found =
    file.startsWith(pageDir) && existsSync(file) && extname(file) ? file : join(pageDir, 'index.html');
  res.writeHead(200, { 'Content-Type': types[extname(found)] ?? 'application/octet-stream' });
  res.end(readFileSync(found));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
  args: [
    '--no-sandbox',
    '--autoplay-policy=no-user-gesture-required',
    '--disable-gpu',
    '--mute-audio',
    '--disable-dev-shm-usage',
  ],
});
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(`${base}/home`);
  await page.waitForFunction(() => typeof window.bench === 'object');
  // The frame must be drawn for its commits to mean anything: a page that failed to render commits nothing.
  const frameDrawn = await page
    .getByRole('heading', { name: 'Benchmark screen' })
    .waitFor({ timeout: 10000 })
    .then(() => true)
    .catch(() => false);

  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; i += 1) {
    cold.push(
      await page.evaluate((u) => window.bench.timeToPlaying(u, { warm: false }), `/media/cold-${i}.wav`),
    );
    warm.push(
      await page.evaluate((u) => window.bench.timeToPlaying(u, { warm: true }), `/media/warm-${i}.wav`),
    );
  }
  const coldMedian = median(cold);
  const warmMedian = median(warm);

  // Self-check of the commit probe: the first track makes the frame mark itself as playing, which
  // must show up as a frame commit.
  await page.evaluate(() => window.bench.startCounting());
  await page.evaluate(() => window.bench.playForCounting('/media/session.wav'));
  await sleep(1000);
  const startTally = await page.evaluate(() => window.bench.stopCounting());
  await page.evaluate(() => window.bench.startCounting());
  const startPosition = await page.evaluate(() => window.bench.position());
  await sleep(playSeconds * 1000);
  const endPosition = await page.evaluate(() => window.bench.position());
  const tally = await page.evaluate(() => window.bench.stopCounting());

  const rows = [
    ['time to playing, cold (median ms)', coldMedian.toFixed(1)],
    ['time to playing, warmed (median ms)', warmMedian.toFixed(1)],
    ['warm / cold ratio (budget <= 0.5)', (warmMedian / coldMedian).toFixed(3)],
    [
      `frame commits per second outside the player views over ${playSeconds} s (budget <= 1)`,
      (tally.frameCommits / playSeconds).toFixed(3),
    ],
    ['all commits per second', (tally.commits / playSeconds).toFixed(2)],
    ['commits touching only the player views per second', (tally.playerOnlyCommits / playSeconds).toFixed(2)],
  ];
  printRows(rows);
  console.log(
    `(runs ${runs}, media delay ${delayMs} ms; cold ${cold.map((x) => x.toFixed(0)).join(' ')}; warm ${warm.map((x) => x.toFixed(0)).join(' ')})`,
  );
  if (tally.frameComponents.length > 0)
    console.log(
      `frame components that rendered: ${tally.frameComponents.map(([n, c]) => `${n}×${c}`).join(', ')}`,
    );
  const checks = new SelfChecks();
  checks.expect(
    'the page drew the frame and its screen, without a page error',
    frameDrawn && pageErrors.length === 0,
    pageErrors.length ? pageErrors.join(' | ') : frameDrawn ? 'drawn' : 'no screen',
  );
  checks.expect(
    'frame commits when playback starts (expect >= 1)',
    startTally.frameCommits >= 1,
    startTally.frameCommits,
  );
  checks.expect(
    'commits during playback (the playing bar redraws its time)',
    tally.commits >= 1,
    tally.commits,
  );
  checks.expect(
    'the media played through the counting (s)',
    endPosition - startPosition >= playSeconds * 0.9,
    (endPosition - startPosition).toFixed(1),
  );
  checks.report();
} finally {
  await browser.close();
  server.close();
}
