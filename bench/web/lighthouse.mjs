// Runs Lighthouse's default (mobile) preset on each page, several times, and prints the figures
// against the budget. Usage: node bench/web/lighthouse.mjs <origin> <report folder>
import { mkdir, writeFile } from 'node:fs/promises';
import { loadavg } from 'node:os';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

const [origin, reportDir] = process.argv.slice(2);
if (!origin || !reportDir) throw new Error('usage: lighthouse.mjs <origin> <report folder>');
const pages = ['/', '/login'];
const runs = Number(process.env.BENCH_RUNS ?? 3);

/** Budget per figure: the lowest score or the highest time allowed. */
const budget = [
  { figure: 'performance', atLeast: 0.95 },
  { figure: 'accessibility', atLeast: 1 },
  { figure: 'bestPractices', atLeast: 0.96 },
  { figure: 'lcpMs', atMost: 2500 },
];

const chromeFlags = [
  '--headless=new',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-dev-shm-usage',
  '--no-first-run',
];

function figuresOf(lhr) {
  const audit = (id) => lhr.audits[id]?.numericValue ?? Number.NaN;
  return {
    performance: lhr.categories.performance?.score ?? Number.NaN,
    accessibility: lhr.categories.accessibility?.score ?? Number.NaN,
    bestPractices: lhr.categories['best-practices']?.score ?? Number.NaN,
    fcpMs: audit('first-contentful-paint'),
    lcpMs: audit('largest-contentful-paint'),
    tbtMs: audit('total-blocking-time'),
    cls: audit('cumulative-layout-shift'),
  };
}

/** What kept a score below 1: the failing audits of the category, named. */
function shortfalls(lhr, categoryId) {
  const category = lhr.categories[categoryId];
  if (!category) return [];
  return category.auditRefs
    .filter((ref) => ref.weight > 0 && (lhr.audits[ref.id]?.score ?? 1) < 1)
    .map((ref) => `${ref.id} (${lhr.audits[ref.id].score})`);
}

function misses(figures) {
  return budget
    .filter(({ figure, atLeast, atMost }) =>
      atLeast !== undefined ? !(figures[figure] >= atLeast) : !(figures[figure] <= atMost),
    )
    .map(({ figure }) => figure);
}

const row = (cells) => cells.map((cell, i) => String(cell).padEnd(i === 1 ? 8 : 12)).join('');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

await mkdir(reportDir, { recursive: true });
const results = [];
console.log(
  row(['run', 'page', 'perf', 'a11y', 'best-pr.', 'FCP ms', 'LCP ms', 'TBT ms', 'CLS', 'load avg']),
);
for (let run = 1; run <= runs; run += 1) {
  for (const page of pages) {
    const load = loadavg()[0].toFixed(2);
    const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH, chromeFlags });
    try {
      const result = await lighthouse(`${origin}${page}`, {
        port: chrome.port,
        output: 'json',
        logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices'],
      });
      if (!result) throw new Error(`Lighthouse gave no result for ${page}`);
      const name = `run${run}-${page === '/' ? 'landing' : page.slice(1)}.json`;
      await writeFile(path.join(reportDir, name), result.report);
      const figures = figuresOf(result.lhr);
      results.push({ page, figures, lhr: result.lhr });
      console.log(
        row([
          run,
          page,
          figures.performance.toFixed(2),
          figures.accessibility.toFixed(2),
          figures.bestPractices.toFixed(2),
          figures.fcpMs.toFixed(0),
          figures.lcpMs.toFixed(0),
          figures.tbtMs.toFixed(0),
          figures.cls.toFixed(3),
          load,
        ]),
      );
    } finally {
      await chrome.kill();
    }
  }
}

console.log(
  '\nmedian over the runs, against the budget (performance >= 0.95, accessibility 1, best practices >= 0.96, LCP <= 2500 ms):',
);
for (const page of pages) {
  const mine = results.filter((result) => result.page === page);
  const figures = Object.fromEntries(
    Object.keys(mine[0].figures).map((key) => [key, median(mine.map((result) => result.figures[key]))]),
  );
  const missed = misses(figures);
  console.log(
    `${page.padEnd(8)} perf ${figures.performance.toFixed(2)}  a11y ${figures.accessibility.toFixed(2)}  ` +
      `best-pr. ${figures.bestPractices.toFixed(2)}  LCP ${figures.lcpMs.toFixed(0)} ms  ` +
      (missed.length === 0 ? 'within budget' : `MISSED: ${missed.join(', ')}`),
  );
  const last = mine[mine.length - 1].lhr;
  for (const category of ['performance', 'accessibility', 'best-practices']) {
    const held = shortfalls(last, category);
    if (held.length > 0) console.log(`         ${category} held back by: ${held.join(', ')}`);
  }
}
console.log(`reports: ${reportDir}`);
