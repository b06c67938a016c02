// Where the time of a frame goes while the feed snaps from post to post: a performance trace of
// headless Chromium (through the DevTools protocol) over a run of "Next post" presses, summed up:
//  - per thread: busy time of its top-level tasks (the page's main thread, the compositor, raster);
//  - on the page's main thread: CPU per frame (wall time on a loaded machine also counts the time the
//    thread waited for a core), time per kind of work (script, style, layout, paint, garbage
//    collection, intersection observers…), how often layout and style ran, and the long tasks
//    (over 50 ms) with what filled them;
//  - the scripts that took longest (function and file).
//
//   node bench/feed/trace.mjs [--port 8881] [--moves 30] [--out trace.json]
import { writeFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { bench, commandLine, missingPart, startFeedSession } from './feedSession.mjs';

const args = commandLine();
const port = Number(args.port ?? 8881);
const moves = Number(args.moves ?? 30);
const WARM_UP_POSTS = 8;
const LONG_TASK_MS = 50;
/** One frame at 60 per second. */
const FRAME_BUDGET_MS = 16.7;
/** The main thread's part of producing a frame. */
const MAIN_FRAME = 'ProxyMain::BeginMainFrame';
const CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'disabled-by-default-devtools.timeline.frame',
  'blink',
  'cc',
  'v8',
  'toplevel',
  'loading',
];
/** Top-level task events: one per task a thread's loop ran (the second name wraps the first). */
const TASK = 'ThreadControllerImpl::RunTask';
const WRAPPED_TASK = 'RunTask';

const missing = missingPart();
if (missing) {
  console.log(missing);
  process.exit(0);
}

async function record(page, work) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: CATEGORIES, recordMode: 'recordAsMuchAsPossible' },
    transferMode: 'ReportEvents',
  });
  await work();
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  return events;
}

/** Complete events with their duration in ms (B/E pairs joined), per thread. */
function spans(events) {
  const open = new Map();
  const out = [];
  for (const event of events) {
    const thread = `${event.pid}:${event.tid}`;
    if (event.ph === 'X' && typeof event.dur === 'number')
      out.push({
        ...event,
        thread,
        ms: event.dur / 1000,
        cpu: (event.tdur ?? 0) / 1000,
        end: event.ts + event.dur,
      });
    else if (event.ph === 'B') {
      const stack = open.get(thread) ?? [];
      stack.push(event);
      open.set(thread, stack);
    } else if (event.ph === 'E') {
      const begun = open.get(thread)?.pop();
      if (begun)
        out.push({
          ...begun,
          thread,
          ms: (event.ts - begun.ts) / 1000,
          end: event.ts,
          args: { ...begun.args, ...event.args },
        });
    }
  }
  return out;
}

function threadNames(events) {
  const names = new Map();
  for (const event of events)
    if (event.ph === 'M' && event.name === 'thread_name')
      names.set(`${event.pid}:${event.tid}`, event.args.name);
  return names;
}

const add = (map, key, ms) => map.set(key, (map.get(key) ?? 0) + ms);
const top = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
const ms = (value) => `${value.toFixed(1)} ms`;
const isTask = (span) => span.name === TASK;
const isWork = (span) => span.name !== TASK && span.name !== WRAPPED_TASK;

function summarise(events, wallMs, movesMade) {
  const names = threadNames(events);
  const all = spans(events);
  const busy = new Map();
  const busyCpu = new Map();
  for (const span of all) {
    if (!isTask(span)) continue;
    add(busy, names.get(span.thread) ?? span.thread, span.ms);
    add(busyCpu, names.get(span.thread) ?? span.thread, span.cpu);
  }
  console.log(
    `recorded ${ms(wallMs)} over ${movesMade} moves; load average ${loadavg()
      .map((v) => v.toFixed(2))
      .join(' ')}`,
  );
  console.log('busy time per thread (top-level tasks: wall, share of the recording, CPU):');
  for (const [name, total] of top(busy, 10)) {
    const share = `${((100 * total) / wallMs).toFixed(0)}%`;
    console.log(
      `  ${name.padEnd(34)} ${ms(total).padStart(10)} ${share.padStart(4)} ${ms(busyCpu.get(name)).padStart(10)}`,
    );
  }

  // The page's main thread: the renderer main thread that ran the most tasks.
  const perMain = new Map();
  for (const span of all)
    if (names.get(span.thread) === 'CrRendererMain' && isTask(span)) add(perMain, span.thread, span.ms);
  const main = top(perMain, 1)[0]?.[0];
  if (!main) throw new Error('no renderer main thread in the trace');
  const onMain = all.filter((span) => span.thread === main);
  const kinds = new Map();
  const kindsCpu = new Map();
  const counts = new Map();
  for (const span of onMain) {
    if (!isWork(span)) continue;
    add(kinds, span.name, span.ms);
    add(kindsCpu, span.name, span.cpu);
    add(counts, span.name, 1);
  }
  console.log(
    'page main thread, per kind of work (wall, CPU, count, CPU per move; nested kinds overlap their parents):',
  );
  for (const [name, total] of top(kindsCpu, 28))
    console.log(
      `  ${name.slice(0, 50).padEnd(50)} ${ms(kinds.get(name)).padStart(10)} ${ms(total).padStart(10)}  x${String(counts.get(name)).padEnd(5)} ${ms(total / movesMade).padStart(9)}`,
    );

  const frames = onMain.filter((span) => span.name === MAIN_FRAME);
  const cpu = frames.map((span) => span.cpu).sort((x, y) => x - y);
  const wall = frames.map((span) => span.ms).sort((x, y) => x - y);
  const at = (list, share) => list[Math.min(list.length - 1, Math.floor(list.length * share))] ?? 0;
  console.log(
    `main-thread frames: ${frames.length}; CPU per frame mean ${ms(cpu.reduce((sum, v) => sum + v, 0) / Math.max(1, cpu.length))}, ` +
      `95th percentile ${ms(at(cpu, 0.95))}, longest ${ms(at(cpu, 1))}; wall 95th percentile ${ms(at(wall, 0.95))}, longest ${ms(at(wall, 1))}`,
  );
  const tasks = onMain.filter((span) => isTask(span));
  const overFrame = tasks.filter((task) => task.cpu > FRAME_BUDGET_MS);
  console.log(`main-thread tasks over ${FRAME_BUDGET_MS} ms of CPU: ${overFrame.length} of ${tasks.length}`);
  const long = tasks.filter((task) => task.ms > LONG_TASK_MS).sort((a, b) => b.ms - a.ms);
  console.log(
    `long tasks (over ${LONG_TASK_MS} ms): ${long.length} of ${tasks.length}, ${ms(long.reduce((s, t) => s + t.ms, 0))} in all`,
  );
  for (const task of long.slice(0, 8)) {
    const inside = new Map();
    for (const span of onMain)
      if (isWork(span) && span.ts >= task.ts && span.end <= task.end) add(inside, span.name, span.ms);
    const parts = top(inside, 5).map(([name, total]) => `${name} ${total.toFixed(0)}`);
    console.log(`  ${ms(task.ms)}: ${parts.join(', ')}`);
  }

  const scripts = new Map();
  const scriptsCpu = new Map();
  for (const span of onMain) {
    if (span.name !== 'FunctionCall' && span.name !== 'EventDispatch' && span.name !== 'TimerFire') continue;
    const data = span.args?.data ?? {};
    const where = data.functionName || data.type || data.timerId || '?';
    const file = (data.url ?? '').split('/').pop();
    const key = `${span.name} ${where}${file ? ` (${file}:${data.lineNumber ?? ''})` : ''}`;
    add(scripts, key, span.ms);
    add(scriptsCpu, key, span.cpu);
  }
  console.log('scripts that took longest (wall, CPU, CPU per move):');
  for (const [name, total] of top(scriptsCpu, 12))
    console.log(
      `  ${name.slice(0, 70).padEnd(70)} ${ms(scripts.get(name)).padStart(10)} ${ms(total).padStart(10)} ${ms(total / movesMade).padStart(9)}`,
    );
}

let session = null;
let failed = false;
try {
  session = await startFeedSession(port);
  const page = await session.openFeed();
  await bench(page, 'movesTo', WARM_UP_POSTS);
  const from = await bench(page, 'activeIndex');
  const started = Date.now();
  const events = await record(page, () => bench(page, 'movesTo', from + moves));
  const wallMs = Date.now() - started;
  if (args.out) writeFileSync(args.out, JSON.stringify({ traceEvents: events }));
  summarise(events, wallMs, moves);
} catch (error) {
  failed = true;
  console.error(`feed trace failed: ${error.stack ?? error.message}`);
} finally {
  await session?.close();
}
process.exit(failed ? 1 : 0);
