// Restarts of the stand-in during a two-listener chat: the demo listener in the desktop window, a
// second listener in Chromium. After each restart both must hold exactly one realtime socket (as
// counted by the stand-in), then each side sends a message and both threads must show each
// message exactly once. Prints per restart how long the stand-in took to answer again, how long
// until both sockets were back, and how long both messages took to show on both sides.
//
//   node measure.mjs --shell PATH --webdriver PATH --service PATH --dist DIR --api-origin ORIGIN
//                    --xdotool PATH [--restarts 20]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  closeChromiumListener,
  directConversationWith,
  newChromiumListener,
  rowsInChromium,
  sayInChromium,
  userIdOf,
} from '../../shell/tests/desktop/chromium_listener.mjs';
import {
  args,
  bridgeChunk,
  DEMO,
  loopbackOrigin,
  navigateInApp,
  openWindow,
  shellWindow,
  signInWindow,
  sleep,
  startService,
  stopProcess,
  typeAndEnter,
  until,
} from '../../shell/tests/desktop/harness.mjs';

const SOCKETS_WAIT_MS = 60000;
const DELIVERY_WAIT_MS = 30000;
// A second socket opened late would show up within this long after both were first counted.
const SOCKETS_STEADY_MS = 1500;
const WINDOW_COMPOSER = `return document.querySelector('textarea[aria-label="Message"], input[aria-label="Message"]');`;
const WINDOW_ROWS = `
  const rows = [...document.querySelectorAll('[data-testid="thread"] [data-message-id]')].filter((r) => r.textContent.includes(arguments[0]));
  done({ rows: rows.length, sending: rows.filter((r) => r.querySelector('.inbox-bubble--sending')).length });`;

async function socketsOf(api, username) {
  const reply = await fetch(`${api}/dev/sockets?username=${encodeURIComponent(username)}`);
  if (!reply.ok) throw new Error(`the socket count answered ${reply.status}: ${await reply.text()}`);
  return (await reply.json()).result.sockets;
}

async function bothSockets(api, names) {
  return Promise.all(names.map((name) => socketsOf(api, name)));
}

// Both sides show the message exactly once and no longer as sending.
async function shownOnBothSides(wd, page, text) {
  const [inWindow, inChromium] = await Promise.all([wd.eval(WINDOW_ROWS, text), rowsInChromium(page, text)]);
  return { window: inWindow, chromium: inChromium };
}
const shownOnce = (seen) =>
  seen.window.rows === 1 &&
  seen.window.sending === 0 &&
  seen.chromium.rows === 1 &&
  seen.chromium.sending === 0;

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {
    n: sorted.length,
    min: sorted[0],
    p50: at(0.5),
    max: sorted[sorted.length - 1],
    mean: sorted.reduce((a, b) => a + b, 0) / sorted.length,
  };
}
const ms = (value) => `${Math.round(value)} ms`;

async function main() {
  const opts = args();
  const restarts = Number(opts.restarts ?? 20);
  const { origin: api, port } = loopbackOrigin(opts['api-origin']);
  const dataDir = mkdtempSync(join(tmpdir(), 'velko-chat-chaos-data-'));
  const cache = mkdtempSync(join(tmpdir(), 'velko-chat-chaos-window-'));
  const storage = ['--data-dir', dataDir];
  const xdotool = opts.xdotool ?? 'xdotool';
  let service = null;
  let driver = null;
  let wd = null;
  let other = null;
  const rows = [];
  const sent = [];
  let exitCode = 1;
  try {
    service = await startService(opts.service, { port, dist: opts.dist, storage });
    ({ wd, driver } = await openWindow({
      webdriver: opts.webdriver,
      shell: opts.shell,
      env: { XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: join(cache, 'config') },
    }));
    const window = shellWindow(xdotool);
    await signInWindow(wd, { chunk: bridgeChunk(opts.dist), api, path: '/inbox' });
    other = await newChromiumListener(api, 'chaos');
    const conversationId = await directConversationWith(other, await userIdOf(other, DEMO.username));
    await until('the inbox in the window', () =>
      wd.eval(`done(location.pathname === '/inbox' && !!document.querySelector('main'))`),
    );
    await navigateInApp(wd, `/inbox/${conversationId}`);
    await until(
      'the conversation in the window',
      () => wd.eval(`done(!!(() => { ${WINDOW_COMPOSER} })())`),
      30000,
    );
    await other.page.goto(`/inbox/${conversationId}`);
    const names = [DEMO.username, other.listener.username];
    await until(
      'one socket on each side',
      async () => (await bothSockets(api, names)).every((n) => n === 1),
      SOCKETS_WAIT_MS,
    );

    const stamp = Date.now().toString(36);
    const exchange = async (label) => {
      const fromWindow = `window ${label} ${stamp}`;
      const fromChromium = `chromium ${label} ${stamp}`;
      const started = Date.now();
      await typeAndEnter(wd, xdotool, window, WINDOW_COMPOSER, fromWindow);
      await sayInChromium(other.page, fromChromium);
      sent.push(fromWindow, fromChromium);
      let seen = null;
      const ok = await until(
        `both messages of ${label} on both sides`,
        async () => {
          seen = await Promise.all([
            shownOnBothSides(wd, other.page, fromWindow),
            shownOnBothSides(wd, other.page, fromChromium),
          ]);
          return seen.every(shownOnce);
        },
        DELIVERY_WAIT_MS,
        100,
      ).catch(() => false);
      return { ok, ms: Date.now() - started, seen };
    };
    const first = await exchange('before');
    if (!first.ok)
      throw new Error(`the chat does not work before any restart: ${JSON.stringify(first.seen)}`);

    console.log(
      'restart  answering  sockets back  from the stop  sockets  typed and sent to shown once on both sides',
    );
    for (let round = 1; round <= restarts; round += 1) {
      await stopProcess(service);
      const down = Date.now();
      service = await startService(opts.service, { port, dist: opts.dist, storage });
      const answering = Date.now() - down;
      const upAt = Date.now();
      let counts = [];
      const back = await until(
        'one socket on each side',
        async () => {
          counts = await bothSockets(api, names);
          return counts.every((n) => n === 1);
        },
        SOCKETS_WAIT_MS,
        50,
      ).then(
        () => Date.now() - upAt,
        () => null,
      );
      await sleep(SOCKETS_STEADY_MS);
      const steady = await bothSockets(api, names);
      const delivery = await exchange(`after restart ${round}`);
      const row = { round, answering, back, counts: back === null ? counts : steady, delivery };
      rows.push(row);
      console.log(
        `${String(round).padStart(7)}  ${ms(answering).padStart(9)}  ${(back === null ? 'never' : ms(back)).padStart(12)}  ` +
          `${(back === null ? 'never' : ms(answering + back)).padStart(13)}  ` +
          `${row.counts.join('/').padStart(7)}  ${delivery.ok ? ms(delivery.ms) : `NOT ONCE ${JSON.stringify(delivery.seen)}`}`,
      );
    }

    // What the stand-in stored: every accepted message exactly once.
    const page = await other.context.request.get(`/api/conversations/${conversationId}?limit=100`);
    const stored = (await page.json()).result.messages.map((m) => m.textPlain ?? m.text ?? '');
    const storedWrong = sent.filter((text) => stored.filter((s) => s === text).length !== 1);
    const reconnects = rows.filter((r) => r.back !== null).map((r) => r.back);
    const socketFaults = rows.filter((r) => r.back === null || !r.counts.every((n) => n === 1)).length;
    const deliveryFaults = rows.filter((r) => !r.delivery.ok).length;
    console.log(`restarts: ${rows.length}; messages sent: ${sent.length} (2 before, 2 after each restart)`);
    if (reconnects.length) {
      const s = stats(reconnects);
      console.log(
        `sockets back after the stand-in answered: min ${ms(s.min)}, p50 ${ms(s.p50)}, mean ${ms(s.mean)}, max ${ms(s.max)}`,
      );
      const f = stats(rows.filter((r) => r.back !== null).map((r) => r.answering + r.back));
      console.log(
        `sockets back after the stand-in stopped: min ${ms(f.min)}, p50 ${ms(f.p50)}, mean ${ms(f.mean)}, max ${ms(f.max)}`,
      );
    }
    const a = stats(rows.map((r) => r.answering));
    console.log(`stand-in stopped to answering again: min ${ms(a.min)}, p50 ${ms(a.p50)}, max ${ms(a.max)}`);
    const d = stats(rows.filter((r) => r.delivery.ok).map((r) => r.delivery.ms));
    if (d.n)
      console.log(
        `typed in the window and in Chromium to shown once on both sides: min ${ms(d.min)}, p50 ${ms(d.p50)}, max ${ms(d.max)}`,
      );
    console.log(`restarts without exactly one socket per window: ${socketFaults}`);
    console.log(`restarts whose messages were not shown exactly once on both sides: ${deliveryFaults}`);
    console.log(
      `messages not stored exactly once by the stand-in: ${storedWrong.length}${storedWrong.length ? ` ${JSON.stringify(storedWrong)}` : ''}`,
    );
    exitCode =
      socketFaults === 0 && deliveryFaults === 0 && storedWrong.length === 0 && rows.length === restarts
        ? 0
        : 1;
    console.log(exitCode === 0 ? 'chat chaos: PASS' : 'chat chaos: FAIL');
  } catch (error) {
    console.log(`chat chaos: FAIL ${error?.stack ?? error}`);
  } finally {
    await closeChromiumListener(other);
    await wd?.stop();
    await stopProcess(driver, 3000);
    await stopProcess(service, 3000);
    rmSync(dataDir, { recursive: true, force: true });
    rmSync(cache, { recursive: true, force: true });
  }
  process.exit(exitCode);
}

main();
