// The whole client on a bad network: the main journeys through the fault proxy (150 ± 50 ms added
// to every round trip, 1 % of connections reset, 1 % stalled), with the stand-in restarted three
// times and the cable pulled four times, for `--minutes` in one setting: Chromium, or the desktop
// window (a shell built for the proxy's origin). A second listener in Chromium answers the messages.
// Prints screens left loading longer than the time limit plus 2 s (budget 0), records lost or
// doubled (budget 0), the failure sentences seen, and how long the screen took to come back after
// each outage (median and max).
//
//   node measure.mjs --setting chromium|window --service PATH --dist DIR [--minutes 10]
//        [--proxy-port 8840] [--service-port 8842] [--seed N]
//        window only: --shell PATH --webdriver PATH
import { request as playwrightRequest } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { freshSeed } from '../../tools/fault-proxy/faultFates.mjs';
import { startFaultProxy } from '../../tools/fault-proxy/faultProxy.mjs';
import {
  bridgeChunk,
  DEMO,
  openWindow,
  signInWindow,
  stopProcess,
} from '../../shell/tests/desktop/harness.mjs';
import { options } from '../shared/bench_support.mjs';
import { launchChromium } from '../shared/chromium.mjs';
import { lostAndDoubled, ScreenWatch, stats } from './figures.mjs';
import {
  BLANK_RELOAD_MS,
  COMMENT_TRACK,
  FEED_POSTS,
  journeys,
  MARKS_SCOPE,
  openScreen,
  sleep,
  TRACK_MARKS,
  until,
} from './journeys.mjs';
import { StandIn } from './standIn.mjs';
import { ChromiumTarget, WindowTarget } from './targets.mjs';

const REQUEST_LIMIT_MS = 15_000;
const STUCK_AFTER_MS = REQUEST_LIMIT_MS + 2_000;
const FAULTS = { latencyMs: 150, jitterMs: 50, resetRate: 0.01, stallRate: 0.01 };
const PULL_MS = 8_000;
const RESTART_DOWN_MS = 5_000;
const RECOVERY_LIMIT_MS = 60_000;
const MARKER = { 'x-requested-via': 'radezuvevad' };

// The screens visited while the network is away, in turn, and what each shows once it is back.
const OUTAGE_SCREENS = (conversationId) => [
  { name: 'discover', path: '/discover', ready: { selector: 'main h2' } },
  { name: 'feed', path: '/home', ready: FEED_POSTS },
  { name: 'library', path: '/library', ready: { selector: 'main .library-rows a, main .library-status' } },
  { name: 'conversation', path: `/inbox/${conversationId}`, ready: { field: 'Message' } },
  { name: 'track', path: `/tracks/${COMMENT_TRACK}`, ready: { field: 'Comment' } },
  { name: 'profile', path: '/me', ready: { selector: 'main h1' } },
  { name: 'release', path: '/albums/velko/rel_after_hours', ready: { name: 'Play', scope: 'main' } },
];

async function ok(reply, what) {
  if (!reply.ok())
    throw new Error(`${what} answered ${reply.status()}: ${(await reply.text()).slice(0, 300)}`);
  return reply.json();
}

/** A listener made through the stand-in itself, signed up and verified; its request context keeps the session. */
async function newAccount(origin, label) {
  const api = await playwrightRequest.newContext({ baseURL: origin });
  const stamp = `${Date.now().toString(36)}${Math.floor(Math.random() * 1e4)}`;
  const account = {
    email: `${label}.${stamp}@velko.local`,
    password: 'Chaos2026pass',
    username: `${label}_${stamp}`,
  };
  await ok(await api.post('/api/signup/email/web', { headers: MARKER, data: account }), 'the sign-up');
  await ok(await api.post('/api/email/verify/send', { headers: MARKER }), 'the code request');
  const mail = await ok(await api.get(`/dev/outbox?to=${encodeURIComponent(account.email)}`), 'the outbox');
  const code = mail.result.messages.find((message) => message.kind === 'verify')?.code;
  await ok(await api.post('/api/email/verify/confirm', { headers: MARKER, data: { code } }), 'the code');
  const session = await ok(await api.get('/api/session'), 'the session');
  return { api, account, id: session.result.user.id };
}

async function demoAccount(origin) {
  const api = await playwrightRequest.newContext({ baseURL: origin });
  await ok(
    await api.post('/api/login/email/web', {
      headers: MARKER,
      data: { email: DEMO.email, password: DEMO.password },
    }),
    'the demo log-in',
  );
  const session = await ok(await api.get('/api/session'), 'the session');
  return { api, account: { email: DEMO.email, password: DEMO.password }, id: session.result.user.id };
}

/** Every page of a cursor-paged list, straight from the stand-in. */
async function allPages(api, path, pick) {
  const out = [];
  let cursor = null;
  for (let page = 0; page < 50; page += 1) {
    const reply = await ok(
      await api.get(
        `${path}${path.includes('?') ? '&' : '?'}limit=40${cursor ? `&cursor=${encodeURIComponent(cursor)}` : ''}`,
      ),
      path,
    );
    const { items, next } = pick(reply);
    out.push(...items);
    if (!next) break;
    cursor = next;
  }
  return out;
}

/** Signs the listener in through the log-in screen, as a person would (the journey's first step). */
async function signInThroughScreen(target, account, ledger) {
  let shown = false;
  for (let load = 0; load < 3 && !shown; load += 1) {
    if (load > 0) ledger.reloads += 1;
    await target.open('/login');
    shown = await until(() => target.call('ready', { field: 'you@example.com' }), BLANK_RELOAD_MS);
  }
  if (!shown) return false;
  for (let attempt = 0; attempt < 6; attempt += 1) {
    await target.call('type', 'you@example.com', account.email);
    await target.call('type', '••••••••', account.password);
    await target.call('submit', 'you@example.com');
    const inside = await until(
      async () => {
        const seen = await target.call('observe');
        return seen && seen.path !== '/login' ? true : null;
      },
      20_000,
      300,
    );
    if (inside) return true;
  }
  return false;
}

const ms = (value) => (value === null || value === undefined ? 'never' : `${Math.round(value)} ms`);

async function main() {
  const opts = options({ setting: 'chromium', minutes: '10', 'proxy-port': '8840', 'service-port': '8842' });
  const setting = opts.setting;
  const durationMs = Number(opts.minutes) * 60_000;
  const proxyPort = Number(opts['proxy-port']);
  const pageOrigin = `http://127.0.0.1:${proxyPort}`;
  const standIn = new StandIn({
    binary: opts.service,
    port: Number(opts['service-port']),
    dist: opts.dist,
    pageOrigin,
  });
  const seed = opts.seed !== undefined ? Number(opts.seed) : freshSeed();
  const faultCounts = { reset: 0, stall: 0, refused: 0, cut: 0 };
  let proxy = null;
  let browser = null;
  let driver = null;
  let wd = null;
  const cache = mkdtempSync(join(tmpdir(), 'velko-net-chaos-window-'));
  let exitCode = 1;
  try {
    await standIn.start();
    proxy = await startFaultProxy({
      upstreamPort: standIn.port,
      port: proxyPort,
      seed,
      ...FAULTS,
      onEvent: (event) => {
        if (event.kind in faultCounts) faultCounts[event.kind] += 1;
      },
    });
    console.log(
      `net chaos (${setting}): ${opts.minutes} min through ${pageOrigin}, seed ${seed} (replay with --seed ${seed}), ` +
        `${FAULTS.latencyMs} ± ${FAULTS.jitterMs} ms, ${FAULTS.resetRate * 100} % reset, ${FAULTS.stallRate * 100} % stalled`,
    );

    // The listeners: the one in the setting measured, and a second one in Chromium for the messages.
    // The journeys press controls from script, which is no user gesture: playing must not need one.
    browser = await launchChromium({ args: ['--autoplay-policy=no-user-gesture-required'] });
    const other = await newAccount(standIn.origin, 'chaosb');
    const otherContext = await browser.newContext({
      baseURL: pageOrigin,
      storageState: await other.api.storageState(),
    });
    const otherPage = await otherContext.newPage();
    const second = new ChromiumTarget(otherPage, 'second listener');
    let self;
    let target = null;
    let signedIn;
    // Loads of a page afresh by the listener, before the journeys' ledger exists and after.
    const early = { reloads: 0 };
    // Looks at the measured screen once a second, all along (from the sign-in on).
    const watch = new ScreenWatch();
    let watching = true;
    const watcher = (async () => {
      while (watching) {
        const seen = target ? await target.call('observe') : null;
        if (seen) watch.look(Date.now(), seen);
        await sleep(1_000);
      }
    })();
    if (setting === 'window') {
      self = await demoAccount(standIn.origin);
      ({ wd, driver } = await openWindow({
        webdriver: opts.webdriver,
        shell: opts.shell,
        env: { XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: join(cache, 'config') },
        capture: join(cache, 'capture'),
      }));
      target = new WindowTarget(wd, 'window');
      signedIn = await until(
        async () => {
          try {
            await signInWindow(wd, { chunk: bridgeChunk(opts.dist), api: pageOrigin, path: '/library' });
            return true;
          } catch {
            return false;
          }
        },
        120_000,
        1_000,
      );
    } else {
      self = await newAccount(standIn.origin, 'chaosa');
      const context = await browser.newContext({
        baseURL: pageOrigin,
        viewport: { width: 1280, height: 800 },
      });
      const page = await context.newPage();
      target = new ChromiumTarget(page, 'chromium');
      signedIn = await signInThroughScreen(target, self.account, early);
    }
    if (!signedIn) throw new Error('the listener could not sign in through the proxy');
    const conversation = await ok(
      await other.api.post('/api/messages/dm/ensure', { headers: MARKER, data: { otherUserId: self.id } }),
      'the conversation',
    );
    const created = await ok(
      await self.api.post('/api/playlists/create', {
        headers: MARKER,
        data: { name: `Chaos ${setting}`, visibility: 'public' },
      }),
      'the playlist',
    );
    const ledger = {
      playlistId: created.result.playlistId,
      conversationId: conversation.result.conversationId,
      comments: [],
      commentsTried: [],
      messages: [],
      messagesTried: [],
      playlistItems: 0,
      marks: new Map(),
      undone: 0,
      reloads: early.reloads,
    };
    await second.open(`/inbox/${ledger.conversationId}`);
    const flows = journeys({ ledger, stamp: `${setting} ${Date.now().toString(36)}` });

    const start = Date.now();
    const end = start + durationMs;
    const screens = OUTAGE_SCREENS(ledger.conversationId);
    const outages = [
      ...[0.25, 0.5, 0.75].map((share) => ({ at: start + durationMs * share, kind: 'restart' })),
      ...[0.125, 0.375, 0.625, 0.875].map((share) => ({ at: start + durationMs * share, kind: 'pull' })),
    ].sort((a, b) => a.at - b.at);
    const recoveries = [];
    const results = new Map();
    const note = (name, result) => {
      const tally = results.get(name) ?? { ok: 0, failed: 0, notes: new Map() };
      if (result.ok) tally.ok += 1;
      else tally.failed += 1;
      if (result.note) tally.notes.set(result.note, (tally.notes.get(result.note) ?? 0) + 1);
      results.set(name, tally);
    };

    const runOutage = async (outage, screen) => {
      if (outage.kind === 'pull') {
        proxy.pull();
        await sleep(1_500);
        await target.call('go', screen.path);
        await sleep(PULL_MS - 1_500);
        proxy.restore();
      } else {
        await standIn.stop();
        await sleep(1_500);
        await target.call('go', screen.path);
        await sleep(RESTART_DOWN_MS - 1_500);
        await standIn.start();
      }
      const back = Date.now();
      // The listener waits: the screen is to come back by itself.
      let lastSeen = null;
      const healthy = await until(
        async () => {
          const seen = await target.call('observe');
          lastSeen = seen;
          if (!seen || seen.blank || seen.offline || seen.crashed) return false;
          if (seen.loading.length > 0 || seen.failures.length > 0) return false;
          return target.call('ready', screen.ready);
        },
        RECOVERY_LIMIT_MS,
        100,
      );
      recoveries.push({ kind: outage.kind, screen: screen.name, ms: healthy ? Date.now() - back : null });
      console.log(
        `  ${new Date().toISOString().slice(11, 19)} ${outage.kind === 'pull' ? 'cable pulled' : 'stand-in restarted'} on ${screen.name}: ` +
          `back after ${healthy ? ms(Date.now() - back) : `more than 60 s, showing ${JSON.stringify(lastSeen)}`}`,
      );
    };

    const kinds = Object.keys(flows);
    let turn = 0;
    while (Date.now() < end) {
      const due = outages.find((outage) => !outage.done && outage.at <= Date.now());
      if (due) {
        due.done = true;
        await runOutage(due, screens[recoveries.length % screens.length]);
        continue;
      }
      const name = kinds[turn % kinds.length];
      turn += 1;
      let result;
      try {
        result = name === 'messages' ? await flows.messages(target, second) : await flows[name](target);
      } catch (error) {
        result = { ok: false, note: String(error?.message ?? error).slice(0, 120) };
      }
      note(name, result);
      await sleep(500 + Math.floor(Math.random() * 1_000));
    }
    for (const outage of outages.filter((o) => !o.done))
      await runOutage(outage, screens[recoveries.length % screens.length]);

    watching = false;
    await watcher;
    watch.finish();

    // What the stand-in holds, straight from it, against what the listeners sent.
    const storedComments = await allPages(
      other.api,
      `/api/music/velko/songs/${COMMENT_TRACK}/comments`,
      (reply) => ({
        items: reply.result.comments.map((comment) => comment.content?.text ?? ''),
        next: reply.metadata?.pagination?.hasMore ? reply.metadata.pagination.nextCursor : null,
      }),
    );
    const storedMessages = await allPages(
      other.api,
      `/api/conversations/${ledger.conversationId}`,
      (reply) => ({
        items: reply.result.messages.map((message) => message.textPlain ?? ''),
        next: reply.result.hasMore ? reply.result.nextCursor : null,
      }),
    );
    const playlist = await ok(await self.api.get(`/api/playlists/${ledger.playlistId}`), 'the playlist');
    const comments = lostAndDoubled(ledger.comments, storedComments);
    const commentsTried = lostAndDoubled(ledger.commentsTried, storedComments);
    const messages = lostAndDoubled(ledger.messages, storedMessages);
    const messagesTried = lostAndDoubled(ledger.messagesTried, storedMessages);
    const itemCount = playlist.result.playlist.track_count;
    // What the screens show: the newest messages once on both sides, the marks as last pressed.
    const shownWrong = [];
    for (const side of [target, second]) {
      await openScreen(side, `/inbox/${ledger.conversationId}`, { field: 'Message' });
      await sleep(2_000);
      for (const text of ledger.messages.slice(-10)) {
        const rows = await side.call('count', '[data-testid="thread"] [data-message-id]', text);
        if (rows !== 1) shownWrong.push(`${side.label}: "${text}" ${rows}×`);
      }
    }
    const marksWrong = [];
    for (const [track, expected] of ledger.marks) {
      await target.open(`/tracks/${track}`);
      await until(() => target.call('ready', TRACK_MARKS), 45_000);
      const liked = await target.call('has', 'Unlike', MARKS_SCOPE);
      const saved = await target.call('has', 'Unsave', MARKS_SCOPE);
      const held = await ok(await self.api.get(`/api/music/velko/songs/${track}`), 'the track');
      const stored = {
        liked: held.result.viewer?.isLiked === true,
        saved: held.result.viewer?.isSaved === true,
      };
      if (
        liked !== expected.liked ||
        saved !== expected.saved ||
        stored.liked !== expected.liked ||
        stored.saved !== expected.saved
      )
        marksWrong.push(
          `${track}: liked ${liked} shown, ${stored.liked} stored, ${expected.liked} pressed; ` +
            `saved ${saved} shown, ${stored.saved} stored, ${expected.saved} pressed`,
        );
    }

    const stuck = watch.stuck(STUCK_AFTER_MS);
    const lost =
      comments.lost.length +
      messages.lost.length +
      Math.max(0, ledger.playlistItems - itemCount) +
      marksWrong.length;
    const doubled =
      commentsTried.doubled.length +
      messagesTried.doubled.length +
      Math.max(0, itemCount - ledger.playlistItems) +
      shownWrong.length;
    const recovered = recoveries.filter((r) => r.ms !== null).map((r) => r.ms);
    const recovery = stats(recovered);

    console.log(
      `\nnet chaos (${setting}) figures, ${((Date.now() - start) / 60_000).toFixed(1)} min, seed ${seed}`,
    );
    for (const [name, tally] of results) {
      const notes = [...tally.notes].map(([text, count]) => `${text} ×${count}`).join('; ');
      console.log(
        `  journey ${name.padEnd(18)} ${String(tally.ok).padStart(3)} ok, ${tally.failed} not${notes ? ` (${notes})` : ''}`,
      );
    }
    console.log(
      `screens left loading longer than ${STUCK_AFTER_MS / 1000} s: ${stuck.length} (budget 0)${stuck.length ? ` ${JSON.stringify(stuck)}` : ''}`,
    );
    console.log(
      `records lost: ${lost}, duplicated: ${doubled} (budget 0) — comments ${ledger.comments.length} posted (${ledger.commentsTried.length} tried), ` +
        `messages ${ledger.messages.length} sent (${ledger.messagesTried.length} tried), playlist items ${ledger.playlistItems} added / ${itemCount} stored, ` +
        `marks ${ledger.marks.size} tracks`,
    );
    for (const wrong of [...comments.lost, ...messages.lost]
      .map((t) => `lost "${t}"`)
      .concat(
        [...commentsTried.doubled, ...messagesTried.doubled].map((t) => `stored twice "${t}"`),
        shownWrong,
        marksWrong,
      ))
      console.log(`  ${wrong}`);
    const sentences = [...watch.failureCounts].sort((a, b) => b[1] - a[1]);
    console.log(
      `failure sentences seen: ${sentences.reduce((sum, [, count]) => sum + count, 0)}${sentences.length ? ` — ${sentences.map(([text, count]) => `"${text}" ×${count}`).join(', ')}` : ''}`,
    );
    console.log(
      `"No connection. Trying again…" shown ${watch.offlineShown}×; crash screens ${watch.crashes}; ` +
        `pages the listener loaded afresh after ${BLANK_RELOAD_MS / 1000} s blank: ${ledger.reloads}; ` +
        `likes and saves undone by a failure and pressed again: ${ledger.undone}`,
    );
    console.log(
      `recovery after the network came back: median ${ms(recovery?.median)}, max ${ms(recovery?.max)} (${recovered.length} of ${recoveries.length} outages came back within 60 s)`,
    );
    for (const r of recoveries) console.log(`  ${r.kind.padEnd(8)} ${r.screen.padEnd(13)} ${ms(r.ms)}`);
    const s = proxy.stats();
    console.log(
      `proxy: ${s.connections} connections, ${faultCounts.reset} reset, ${faultCounts.stall} stalled, ${faultCounts.refused} refused while the stand-in was away, ${faultCounts.cut} cut by a pulled cable`,
    );
    const pass =
      stuck.length === 0 &&
      lost === 0 &&
      doubled === 0 &&
      recovered.length === recoveries.length &&
      watch.crashes === 0;
    exitCode = pass ? 0 : 1;
    console.log(pass ? `net chaos (${setting}): PASS` : `net chaos (${setting}): FAIL`);
  } catch (error) {
    console.log(`net chaos (${setting}): FAIL ${error?.stack ?? error}`);
  } finally {
    await wd?.stop();
    await stopProcess(driver, 3_000);
    await browser?.close().catch(() => undefined);
    await proxy?.close();
    await standIn.dispose();
    rmSync(cache, { recursive: true, force: true });
  }
  process.exit(exitCode);
}

main();
