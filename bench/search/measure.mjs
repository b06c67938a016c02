// Search-as-you-type: from the last keystroke in the discover search field to the suggestions drawn,
// over 20 different queries against the stand-in service, minus the page's 220 ms pause. Both times
// are taken inside the page. Prints the median and the max; the budget is a median of at most 50 ms.
//
//   node bench/search/measure.mjs [--port N]
import { spawn } from 'node:child_process';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from '@playwright/test';
import { installSearchProbe } from './pageProbe.mjs';
import { QUERIES, WARM_UP } from './queries.mjs';
import { max, median } from './stats.mjs';

const SUGGESTION_DELAY_MS = 220;
const BUDGET_MEDIAN_MS = 50;
const ROWS = '.discover-page .catalog-rows li';
const EMPTY_TEXT = 'Search for artists, songs, playlists, and profiles.';

const argv = process.argv.slice(2);
const flag = (name, fallback) => {
  const i = argv.indexOf(`--${name}`);
  return i >= 0 && argv[i + 1] ? argv[i + 1] : fallback;
};
const root = path.resolve(process.env.VELKO_ROOT ?? path.join(import.meta.dirname, '../..'));
const serviceBin = process.env.VELKO_SERVICE_BIN ?? path.join(root, 'build/service/velko-service');
const port = Number(flag('port', 8872));
const base = `http://127.0.0.1:${port}`;
const demo = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };

function startService() {
  const child = spawn(
    serviceBin,
    [
      '--bind',
      '127.0.0.1',
      '--port',
      String(port),
      '--memory',
      '--seed',
      'demo',
      '--dev',
      '--web-root',
      path.join(root, 'dist'),
    ],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let log = '';
  child.stderr.on('data', (chunk) => (log = (log + chunk).slice(-4000)));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`the service did not start within 20 s\n${log}`)),
      20_000,
    );
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the service exited with ${code}\n${log}`));
    });
    createInterface({ input: child.stdout }).on('line', (line) => {
      if (line.startsWith('listening on ')) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        resolve(child);
      }
    });
  });
}

/** Empties the field, types the query and answers the in-page times of the last key and the drawn rows. */
async function timeQuery(page, query) {
  const field = page.getByRole('searchbox', { name: 'Search' });
  if ((await field.inputValue()) !== '') await page.getByRole('button', { name: 'Clear search' }).click();
  await page.getByText(EMPTY_TEXT, { exact: true }).waitFor();
  await page.evaluate(() => window.__searchProbe.arm());
  await page.keyboard.type(query);
  const handle = await page
    .waitForFunction(() => window.__searchProbe.drawn, null, { timeout: 10_000 })
    .catch(() => null);
  if (handle === null) {
    const shown = await page
      .locator('.discover-page .catalog-status, .discover-page .catalog-error')
      .allInnerTexts();
    throw new Error(
      `no suggestions drawn for "${query}" (the page shows: ${shown.join(' / ') || 'nothing'})`,
    );
  }
  const drawn = await handle.jsonValue();
  if (drawn.text !== query)
    throw new Error(`suggestions were drawn while the field held "${drawn.text}", not "${query}"`);
  if (drawn.keyAt === null || drawn.domAt < drawn.keyAt)
    throw new Error(`suggestions for "${query}" came before its last keystroke`);
  return {
    dom: drawn.domAt - drawn.keyAt - SUGGESTION_DELAY_MS,
    frame: drawn.frameAt - drawn.keyAt - SUGGESTION_DELAY_MS,
  };
}

const service = await startService();
const browser = await chromium.launch({
  executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-dev-shm-usage',
  ],
});
let failed = false;
try {
  const context = await browser.newContext({ baseURL: base });
  const page = await context.newPage();
  await page.addInitScript(installSearchProbe, ROWS);
  const login = await page.request.post('/api/login/email/web', {
    headers: { 'x-requested-via': 'radezuvevad' },
    data: demo,
  });
  if (!login.ok()) throw new Error(`sign-in failed with ${login.status()}: ${await login.text()}`);
  await page.goto('/discover');
  await page.getByRole('searchbox', { name: 'Search' }).click();

  await timeQuery(page, WARM_UP);
  const figures = [];
  for (const query of QUERIES) figures.push({ query, ...(await timeQuery(page, query)) });

  const frame = figures.map((f) => f.frame);
  const dom = figures.map((f) => f.dom);
  const rows = [
    [
      `last keystroke to suggestions drawn, minus ${SUGGESTION_DELAY_MS} ms, median (budget <= ${BUDGET_MEDIAN_MS} ms)`,
      median(frame).toFixed(1),
    ],
    ['same, max (ms)', max(frame).toFixed(1)],
    ['last keystroke to rows in the document, minus the pause, median (ms)', median(dom).toFixed(1)],
    ['same, max (ms)', max(dom).toFixed(1)],
  ];
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) console.log(`${label.padEnd(width)}  ${value}`);
  console.log(
    `(${figures.length} queries; drawn = the first animation frame after the rows entered the document)`,
  );
  console.log(figures.map((f) => `${f.query}: ${f.frame.toFixed(0)}`).join(', '));
  console.log(median(frame) <= BUDGET_MEDIAN_MS ? 'within budget' : 'OVER BUDGET');
} catch (error) {
  failed = true;
  console.error(`search benchmark failed: ${error instanceof Error ? error.message : error}`);
} finally {
  await browser.close();
  service.kill('SIGTERM');
}
process.exit(failed ? 1 : 0);
