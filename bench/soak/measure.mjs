// The soak: an accelerated day of use against the stand-in, in Chromium and in the desktop
// window side by side. After a warm-up, cycles of playing and skipping, opening pages, scrolling
// the long playlist and the feed, menus and sheets, chatting with a second listener, commenting,
// and signing out and in repeat until the time is up; memory is sampled on the same screen after
// every cycle. The warm-up lasts 20 minutes by default: most of the interface's hot functions are
// compiled into optimised code by then. The optimising compilers go on taking in more of them for
// longer, ever more slowly (a few functions a minute after half an hour, bounded by the
// interface's own code): the engine's census of every sample's collection gives their code apart
// from everything else in the JS heap.
//
// Budget: at most 5 % growth after the warm-up in the window's process tree, in Chromium's JS heap
// and in that heap apart from optimised code, and no rising trend in the page's DOM nodes or event
// listeners (the fitted line over the run rises by no more than 2 % of the value after the warm-up).
//
//   node bench/soak/measure.mjs [--minutes 30] [--warmup-cycles 2] [--warmup-minutes 20]
//                               [--targets chromium,desktop]
//                               [--shell PATH] [--port 8735]
//                               [--snapshots on|off]  (Chromium's heap snapshots, see below)
//                               [--retainers NAME]  (print what keeps objects named like NAME alive)
//
// With --snapshots on (off by default), Chromium takes a heap snapshot at every sample and at the
// run's start and end, and the report places what grew: compiled code, object shapes, the page's
// own values, what the heap holds by constructor. The snapshots' collections throw away compiled
// code that the engine then compiles back through the run, so the budget is judged on a run
// without them.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { options } from '../shared/bench_support.mjs';
import { startService } from '../shared/service.mjs';
import { openChromium } from './chromium_target.mjs';
import { REST_PATH, TargetLost, runCycle } from './cycle.mjs';
import { openDesktop } from './desktop_target.mjs';
import { diffCounts } from './heap_snapshot.mjs';
import { censusChanges } from './object_stats.mjs';
import { retainedChanges } from './retained.mjs';
import { endWindow, judge, seriesFigures } from './figures.mjs';

const GROWTH_BUDGET = 0.05;
const TREND_TOLERANCE = 0.02;
const SIGN_OUT_EVERY = 3;
const DEMO = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };
const SECOND = { email: 'second@velko.local', password: DEMO.password, otherUserId: 'usr_demo' };

const o = options();
const minutes = Number(o.minutes ?? process.env.VELKO_SOAK_MINUTES ?? 30);
const warmupCycles = Number(o['warmup-cycles'] ?? 2);
const warmupMinutes = Number(o['warmup-minutes'] ?? process.env.VELKO_SOAK_WARMUP_MINUTES ?? 20);
const targets = (o.targets ?? process.env.VELKO_SOAK_TARGETS ?? 'chromium,desktop').split(',');
const port = Number(o.port ?? process.env.VELKO_SOAK_PORT ?? 8735);
const snapshots = o.snapshots === 'on';
const retainersOf = o.retainers ?? null;
const root = resolve(new URL('../..', import.meta.url).pathname);
const webRoot = join(root, 'dist');
const serviceBin = process.env.VELKO_SERVICE_BIN ?? join(root, 'build/service/velko-service');
// Every sample of a run, per target, for plotting or a closer look after the run.
const samplesDir = join(root, 'build/reports');

/** Which measured figures each target reports, and the budget that applies to each. */
const SERIES = {
  chromium: [
    ['jsHeapMb', 'JS heap after GC (MB)', { maxGrowth: GROWTH_BUDGET }],
    // The engine's census of the same collection: Maglev's and Turbofan's code apart.
    ['optimisedCodeMb', 'of it: optimised machine code and its data (MB)', {}],
    ['heapApartFromOptimisedMb', 'of it: everything else (MB)', { maxGrowth: GROWTH_BUDGET }],
    // The live objects of a heap snapshot (with --snapshots on), by part of the heap.
    ['liveCodeMb', 'heap snapshot: compiled code (MB)', {}],
    ['liveShapesMb', 'heap snapshot: object shapes (MB)', {}],
    ['liveValuesMb', "heap snapshot: the page's values (MB)", {}],
    [
      'interfaceNodes',
      "the page's DOM nodes (in the document + detached)",
      { maxTrendRise: TREND_TOLERANCE },
    ],
    ['documentNodes', 'elements in the document', { maxTrendRise: TREND_TOLERANCE }],
    ['detachedNodes', 'detached DOM nodes', {}],
    ['listeners', 'JS event listeners', { maxTrendRise: TREND_TOLERANCE }],
    // Every live node of the renderer, not yet collected ones included: SVG pictures (the
    // artwork) are documents of their own, held by the image cache, so this follows `documents`.
    ['domNodes', 'DOM nodes of all documents (SVG pictures too)', {}],
    ['documents', 'documents (SVG pictures too)', {}],
    ['mediaElements', 'media elements in the document', {}],
  ],
  desktop: [
    ['treeRssMb', 'process tree RSS (MB)', { maxGrowth: GROWTH_BUDGET }],
    ['shellRssMb', 'shell process alone RSS (MB)', {}],
    ['webRssMb', 'web process RSS (MB)', {}],
    ['networkRssMb', 'network process RSS (MB)', {}],
    ['anonMb', 'tree: anonymous pages (MB)', {}],
    ['fileMb', 'tree: file pages (MB)', {}],
    ['shmemMb', 'tree: shared memory (MB)', {}],
    ['documentNodes', 'elements in the document', { maxTrendRise: TREND_TOLERANCE }],
    ['processes', 'processes in the tree', {}],
    ['threads', 'threads in the tree', {}],
    ['mediaElements', 'media elements in the document', {}],
  ],
};

const pct = (fraction) => `${(fraction * 100).toFixed(2)} %`;
const num = (value) =>
  Number.isFinite(value) ? (Math.abs(value) >= 100 ? value.toFixed(0) : value.toFixed(2)) : 'n/a';

async function soak(target, { other, log }) {
  const samples = [];
  const failures = [];
  let cycles = 0;
  /** Runs one cycle; answers why the target was lost in it, or null. */
  const cycle = async () => {
    let failed;
    let lostIn = null;
    try {
      failed = await runCycle(target, {
        index: cycles,
        name: target.name,
        other,
        account: DEMO,
        signOut: cycles % SIGN_OUT_EVERY === SIGN_OUT_EVERY - 1,
      });
    } catch (error) {
      if (!(error instanceof TargetLost)) throw error;
      lostIn = error.message;
      failed = [lostIn];
    }
    cycles += 1;
    failures.push(...failed.map((line) => `cycle ${cycles}: ${line}`));
    for (const line of failed) log(`${target.name} cycle ${cycles}: ${line}`);
    return lostIn;
  };
  // The warm-up lasts both its cycles and its minutes, and samples as the run does, its figures
  // unused, so that the run's first samples are taken the way all later ones are: after a
  // warm-up without samples, the first forced collection read half a megabyte more compiled
  // code than every sample after it.
  const warmupEnd = Date.now() + warmupMinutes * 60_000;
  let lostInWarmup = null;
  while (lostInWarmup === null && (cycles < warmupCycles || Date.now() < warmupEnd)) {
    lostInWarmup = await cycle();
    // A sample that fails here fails again in the run, which reports it.
    if (lostInWarmup === null) await target.sample().catch(() => undefined);
  }
  const started = Date.now();
  const deadline = started + minutes * 60_000;
  /** Takes a sample; answers why the target was lost if it could not be taken, or null. */
  const take = async () => {
    const hours = (Date.now() - started) / 3.6e6;
    try {
      samples.push({ hours, cycle: cycles, ...(await target.sample()) });
      return null;
    } catch (error) {
      return error.message;
    }
  };
  // A target that stops answering (its window or page gone, or hung) ends its own run; the figures
  // up to then are still reported, and the other target runs on.
  let lost = lostInWarmup ?? (await take());
  const censusBefore = target.census?.() ?? null;
  const before = lost === null && target.heldCounts ? await target.heldCounts() : null;
  const keptBefore = lost === null && target.retained ? await target.retained() : null;
  const warmedUp = cycles;
  log(`${target.name}: warm-up done after ${cycles} cycles`);
  while (Date.now() < deadline && lost === null) {
    lost = (await cycle()) ?? (await take());
    if (cycles % 5 === 0) log(`${target.name}: ${cycles} cycles, ${JSON.stringify(samples.at(-1))}`);
  }
  if (lost !== null) {
    failures.push(`the target stopped answering after ${cycles} cycles: ${lost}`);
    return { samples, failures, cycles, grown: null, kept: null, warmedUp, census: null, lost };
  }
  const after = before ? await target.heldCounts() : null;
  const kept = keptBefore ? retainedChanges(keptBefore, await target.retained()) : null;
  const retainers = retainersOf && target.retainerPaths ? await target.retainerPaths(retainersOf) : null;
  return {
    samples,
    failures,
    cycles,
    warmedUp,
    census: censusBefore?.size ? censusChanges(censusBefore, target.census()) : null,
    grown: before ? diffCounts(before, after) : null,
    // The engine's compiled code apart: what grew there tells optimising from code made anew.
    grownCode:
      before && target.splitHeld
        ? diffCounts(before, after, { limit: 15, only: (key) => key.startsWith('code:') })
        : null,
    split:
      before && target.splitHeld
        ? { before: target.splitHeld(before), after: target.splitHeld(after) }
        : null,
    heldLabel: target.heldLabel,
    kept,
    retainers,
  };
}

function report(
  name,
  { samples, failures, cycles, warmedUp, census, grown, grownCode, heldLabel, split, kept, retainers, lost },
) {
  console.log(
    `\n== ${name}: ${cycles} cycles (${cycles - warmedUp} after a warm-up of ${warmedUp}), ${samples.length} samples on ${REST_PATH}`,
  );
  mkdirSync(samplesDir, { recursive: true });
  const samplesFile = join(samplesDir, `soak-${name}.json`);
  writeFileSync(samplesFile, JSON.stringify(samples));
  console.log(`samples: ${samplesFile}`);
  if (samples.length < 2) {
    console.log(
      `too few samples after the warm-up for figures${lost ? `: the target stopped answering (${lost})` : ''}`,
    );
    return false;
  }
  console.log(
    `"after warm-up" and "at the end" are medians of the first and last ${endWindow(samples.length)} samples`,
  );
  const rows = [
    [
      'figure',
      'after warm-up',
      'at the end',
      'growth',
      'growth per hour',
      'trend (fitted rise over the run)',
    ],
  ];
  let ok = true;
  for (const [key, label, budget] of SERIES[name]) {
    const series = samples.map((s) => ({ hours: s.hours, value: s[key] }));
    if (!series.every((s) => Number.isFinite(s.value))) {
      rows.push([label, 'n/a', 'n/a', '', '', '']);
      continue;
    }
    const f = seriesFigures(series);
    const verdict = judge(f, budget);
    ok &&= verdict.ok;
    const mark = (text, good, applies) => (applies ? `${text} ${good ? 'ok' : 'OVER'}` : text);
    rows.push([
      label,
      num(f.first),
      num(f.last),
      mark(pct(f.growth), verdict.growthOk, budget.maxGrowth !== undefined),
      pct(f.growthPerHour),
      mark(
        `${num(f.slopePerHour)}/h = ${pct(f.trendRise)}`,
        verdict.trendOk,
        budget.maxTrendRise !== undefined,
      ),
    ]);
  }
  const widths = rows[0].map((_, col) => Math.max(...rows.map((row) => String(row[col]).length)));
  for (const row of rows) console.log(row.map((cell, col) => String(cell).padEnd(widths[col])).join('  '));
  console.log(`hours of use measured: ${samples.at(-1).hours.toFixed(3)}`);
  console.log(
    `steps that failed: ${failures.length}${failures.length ? `\n  ${failures.slice(0, 12).join('\n  ')}` : ''}`,
  );
  if (split) {
    const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
    const part = (key, label) =>
      `${label} ${mb(split.before[key])} -> ${mb(split.after[key])} (${pct((split.after[key] - split.before[key]) / split.before[key])})`;
    console.log(
      `heap snapshot: ${part('code', 'compiled code')}; ${part('shapes', 'object shapes')}; ` +
        `${part('values', "the page's values")}; ${part('native', 'native, outside the JS heap')}`,
    );
  }
  const printGrown = (rows, title) => {
    console.log(`${heldLabel} after the warm-up vs at the end, ${title}:`);
    for (const row of rows) {
      console.log(
        `  ${row.key.padEnd(60)} ${String(row.before).padStart(7)} -> ${String(row.after).padStart(7)}  +${row.added} (${(row.bytesAdded / 1024).toFixed(1)} KiB)`,
      );
    }
  };
  if (census) {
    console.log("the engine's census after the warm-up vs at the end, the types that changed most:");
    for (const { type, before, after, bytesAdded } of census) {
      const sign = bytesAdded > 0 ? '+' : '';
      console.log(
        `  ${type.padEnd(40)} ${String(before.count).padStart(6)} -> ${String(after.count).padStart(6)} objects  ${sign}${(bytesAdded / 1024).toFixed(1)} KiB`,
      );
    }
  }
  if (grown) printGrown(grown, `what grew, most bytes first (top ${grown.length})`);
  if (grownCode) printGrown(grownCode, `compiled code that grew, most bytes first (top ${grownCode.length})`);
  if (kept) {
    console.log('listeners on window/document and live instances that changed over the run:');
    console.log(kept.length ? `  ${kept.join('\n  ')}` : '  none');
  }
  if (retainers) {
    console.log(`what keeps objects named like "${retainersOf}" alive (most common chains):`);
    for (const { kept: many, path } of retainers) console.log(`  ${many} kept by\n    ${path}`);
  }
  const valid = failures.length === 0;
  const verdict = lost
    ? 'NOT JUDGED: the target stopped answering before the run was over'
    : `${ok ? 'within budget' : 'OVER BUDGET'}${valid ? '' : ' (with failed steps: the cycle did not run as written)'}`;
  console.log(
    `budget: at most ${pct(GROWTH_BUDGET)} growth, no rising trend (<= ${pct(TREND_TOLERANCE)}): ${verdict}`,
  );
  return ok && valid && !lost;
}

async function main() {
  for (const [what, path] of [
    ['the interface build (dist/)', join(webRoot, 'index.html')],
    ['the stand-in service', serviceBin],
  ]) {
    if (!existsSync(path)) {
      console.log(`${what} is missing at ${path}: build it first`);
      return true;
    }
  }
  const loadBefore = loadavg();
  const log = (line) => console.error(`[${new Date().toISOString().slice(11, 19)}] ${line}`);
  const service = await startService(serviceBin, {
    port,
    webRoot,
    benchSeeds: ['--seed-bench-playlists', '--seed-bench-posts'],
  });
  const opened = [];
  try {
    const { signInSecondListener } = await import('./second_listener.mjs');
    const other = await signInSecondListener(service.origin, SECOND);
    if (targets.includes('chromium'))
      opened.push(
        await openChromium({
          origin: service.origin,
          account: DEMO,
          startPath: REST_PATH,
          snapshots,
        }),
      );
    if (targets.includes('desktop')) {
      if (!o.shell || !existsSync(o.shell)) throw new Error(`no desktop shell at ${o.shell}: give --shell`);
      opened.push(await openDesktop({ shell: resolve(o.shell), account: DEMO }));
    }
    console.log(
      `soak: ${minutes} min after a warm-up of ${warmupCycles} cycles and ${warmupMinutes} min, targets ${opened.map((t) => t.name).join(', ')}, service ${service.origin}`,
    );
    const results = await Promise.all(opened.map((target) => soak(target, { other, log })));
    let ok = true;
    opened.forEach((target, i) => {
      ok = report(target.name, results[i]) && ok;
    });
    const avg = (values) => values.map((v) => v.toFixed(2)).join(' ');
    console.log(`\nload average before (1/5/15 min): ${avg(loadBefore)}`);
    console.log(`load average after  (1/5/15 min): ${avg(loadavg())}`);
    return ok;
  } finally {
    for (const target of opened) await target.close().catch(() => undefined);
    await service.stop();
  }
}

main().then(
  () => process.exit(0),
  (error) => {
    console.log(`soak benchmark failed: ${error.stack ?? error.message}`);
    process.exit(1);
  },
);
