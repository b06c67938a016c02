// Delivery in real time between two listeners, each in a Chromium page of their own (one browser,
// two contexts) against the stand-in: the time from pressing Enter in one page's composer to the
// message's row being added, and drawn, in the other page's open conversation.
//
//   node bench/messaging/delivery.mjs [--port 0] [--messages 200] [--warm-up 10]
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { percentile } from '../playlist/stats.mjs';
import { pageClock, watchArrivals, watchSends } from './deliveryProbe.mjs';
import {
  REQUEST_MARKER,
  benchEmail,
  DEMO_PASSWORD,
  requireBuilds,
  serviceBin,
  startMessagingService,
  webRoot,
} from './service.mjs';
import { options } from '../shared/bench_support.mjs';
import { launchChromium } from '../shared/chromium.mjs';

const args = options();
const port = Number(args.port ?? 0); // 0: the stand-in picks a free port and prints it
const counted = Number(args.messages ?? 200);
const warmUp = Number(args['warm-up'] ?? 10);
// About one frame: the message is drawn in the frame after it arrives.
const P50_BUDGET_MS = 20;
const P99_BUDGET_MS = 35;
const NUMBERED = 'dlv-(\\d+)-x';
const textOf = (index) => `dlv-${index}-x`;

requireBuilds([
  ['the interface build (dist/)', join(webRoot, 'index.html')],
  ['the stand-in service', serviceBin],
]);

const loads = () =>
  loadavg()
    .map((v) => v.toFixed(2))
    .join(' ');

async function signedInContext(browser, origin, email) {
  const context = await browser.newContext({ baseURL: origin, viewport: { width: 1200, height: 800 } });
  const reply = await context.request.post('/api/login/email/web', {
    headers: REQUEST_MARKER,
    data: { email, password: DEMO_PASSWORD },
  });
  if (!reply.ok()) throw new Error(`sign-in of ${email} failed with ${reply.status()}`);
  return { context, userId: (await reply.json()).result.user.id };
}

async function openConversation(context, conversationId) {
  const page = await context.newPage();
  await page.goto(`/inbox/${conversationId}`);
  await page.getByTestId('thread').waitFor();
  await page.getByRole('textbox', { name: 'Message', exact: true }).waitFor();
  return page;
}

/**
 * How far the receiving page's clock stands from the sending page's: the receiver's clock read between
 * two reads of the sender's, the tightest of several tries.
 */
async function clockSkew(sender, receiver, tries = 20) {
  let best = null;
  for (let i = 0; i < tries; i += 1) {
    const before = await sender.evaluate(pageClock);
    const theirs = await receiver.evaluate(pageClock);
    const after = await sender.evaluate(pageClock);
    const reading = { skewMs: theirs - (before + after) / 2, uncertaintyMs: (after - before) / 2 };
    if (!best || reading.uncertaintyMs < best.uncertaintyMs) best = reading;
  }
  return best;
}

async function sendAll(sender, receiver, from, to) {
  const composer = sender.getByRole('textbox', { name: 'Message', exact: true });
  for (let index = from; index < to; index += 1) {
    await composer.fill(textOf(index));
    await composer.press('Enter');
    await receiver.waitForFunction((key) => window.__arrivals.drawn[key] !== undefined, String(index), {
      polling: 'raf',
      timeout: 10_000,
    });
  }
}

/** Exactly one row per numbered message in the receiving thread. */
async function rowCounts(receiver) {
  return receiver.evaluate((pattern) => {
    const numbered = new RegExp(pattern);
    const keys = [...document.querySelectorAll('[data-testid="thread"] [data-message-id]')]
      .map((row) => numbered.exec(row.textContent ?? '')?.[1])
      .filter((key) => key !== undefined);
    return { rows: keys.length, distinct: new Set(keys).size };
  }, NUMBERED);
}

let service = null;
let browser = null;
let failed = false;
try {
  const loadBefore = loads();
  service = await startMessagingService({ port, listeners: 2 });
  browser = await launchChromium();
  const a = await signedInContext(browser, service.origin, benchEmail(1));
  const b = await signedInContext(browser, service.origin, benchEmail(2));
  const ensured = await a.context.request.post('/api/messages/dm/ensure', {
    headers: REQUEST_MARKER,
    data: { otherUserId: b.userId },
  });
  if (!ensured.ok()) throw new Error(`the conversation was refused (${ensured.status()})`);
  const conversationId = (await ensured.json()).result.conversationId;

  const sender = await openConversation(a.context, conversationId);
  const receiver = await openConversation(b.context, conversationId);
  // A hidden page's timers and frames are throttled: the figures count only with both pages shown.
  const visibility = await Promise.all(
    [sender, receiver].map((page) => page.evaluate(() => document.visibilityState)),
  );
  if (visibility.some((state) => state !== 'visible'))
    throw new Error(`the pages are not both visible (sender ${visibility[0]}, receiver ${visibility[1]})`);
  await sender.evaluate(watchSends, NUMBERED);
  await receiver.evaluate(watchArrivals, NUMBERED);
  const skew = await clockSkew(sender, receiver);

  await sendAll(sender, receiver, 0, warmUp);
  const loadAtStart = loads();
  const started = Date.now();
  await sendAll(sender, receiver, warmUp, warmUp + counted);
  const seconds = (Date.now() - started) / 1000;
  const loadAtEnd = loads();

  const sent = await sender.evaluate(() => window.__sent);
  const arrivals = await receiver.evaluate(() => window.__arrivals);
  const keys = Array.from({ length: counted }, (_, i) => String(warmUp + i));
  const missing = keys.filter((key) => sent[key] === undefined || arrivals.drawn[key] === undefined);
  if (missing.length > 0) throw new Error(`no timing for ${missing.length} messages (first: ${missing[0]})`);
  const inserted = keys.map((key) => arrivals.inserted[key] - sent[key]);
  const drawn = keys.map((key) => arrivals.drawn[key] - sent[key]);
  const counts = await rowCounts(receiver);
  const total = warmUp + counted;

  const rows = [
    ['messages timed (after warm-up)', `${counted} (warm-up ${warmUp}), ${seconds.toFixed(1)} s`],
    ['Enter -> row added: p50 / p99 / max (ms)', fmt(inserted)],
    ['Enter -> row drawn (next frame): p50 / p99 / max (ms)', fmt(drawn)],
    ['receiving rows / distinct messages (expected)', `${counts.rows} / ${counts.distinct} (${total})`],
    ['pages visible (sender / receiver)', visibility.join(' / ')],
    ['page clocks: receiver - sender (ms)', `${skew.skewMs.toFixed(3)} ± ${skew.uncertaintyMs.toFixed(3)}`],
    ['load average before service start (1/5/15)', loadBefore],
    ['load average at start / end of timed run', `${loadAtStart}  /  ${loadAtEnd}`],
  ];
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [label, value] of rows) console.log(`${label.padEnd(width)}  ${value}`);
  const p50 = percentile(drawn, 50);
  const p99 = percentile(drawn, 99);
  const within = p50 <= P50_BUDGET_MS && p99 <= P99_BUDGET_MS;
  console.log(
    `budget: Enter -> drawn p50 at most ${P50_BUDGET_MS} ms, p99 at most ${P99_BUDGET_MS} ms: ${within ? 'within budget' : 'OVER BUDGET'}`,
  );
  if (counts.rows !== total || counts.distinct !== total) {
    failed = true;
    console.error(`delivery benchmark: the receiving thread holds ${counts.rows} rows for ${total} messages`);
  }
} catch (error) {
  failed = true;
  console.error(`delivery benchmark failed: ${error.message}`);
} finally {
  await browser?.close();
  await service?.stop();
}
process.exit(failed ? 1 : 0);

function fmt(values) {
  return [percentile(values, 50), percentile(values, 99), Math.max(...values)]
    .map((v) => v.toFixed(1))
    .join(' / ');
}
