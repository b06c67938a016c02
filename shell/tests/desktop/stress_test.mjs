// Stress test of the real window: while a demo track plays, it drives what a listener does all day
// from the X server's keyboard and pointer (typing and Enter in the Discover search, the
// new-playlist sheet, the comment composer and the message composer), and between those it reloads
// and navigates with bridge calls still open, cancels bodies halfway, sends the bridge every kind
// of value a page can send, and restarts the stand-in underneath so the realtime socket reconnects.
// It fails at once when the shell ends abnormally (printing a backtrace and the shell's log), and at
// the end when what was typed did not reach the stand-in.
//
//   node stress_test.mjs --shell PATH --webdriver PATH --service PATH --dist DIR --api-origin ORIGIN
//                        [--xdotool PATH] [--rounds N | --minutes M] [--restart-every N]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crashReport, endedAbnormally, settledShellEnd, shellEnd } from './crash_capture.mjs';
import {
  BRIDGE_CALL,
  Checks,
  DEMO,
  MUSIC_NOW,
  MUSIC_WATCH,
  REQUEST_MARKER,
  args,
  bridgeChunk,
  loopbackOrigin,
  navigateInApp,
  openPage,
  openWindow,
  pointerClick,
  shellWindow,
  signInWindow,
  sleep,
  startService,
  stopProcess,
  until,
} from './harness.mjs';

const DEMO_TRACK = 'trk_low_tide';
const PLAYBACK_WAIT_MS = 45000;
const FIELD_WAIT_MS = 20000;
const checks = new Checks();

// ---- the stand-in, restartable on the same port and storage -------------------------------------

class Service {
  constructor(binary, port, dist) {
    Object.assign(this, { binary, port, dist, dataDir: mkdtempSync(join(tmpdir(), 'velko-stress-data-')) });
  }
  async start() {
    this.child = await startService(this.binary, { port: this.port, dist: this.dist, storage: ['--data-dir', this.dataDir] });
  }
  async restart() {
    await stopProcess(this.child, 3000);
    await this.start();
  }
  async stop() {
    await stopProcess(this.child, 3000);
    rmSync(this.dataDir, { recursive: true, force: true });
  }
}

// A demo listener's session at the stand-in, from this process (not through the window).
async function session(api, email) {
  const res = await fetch(`${api}/api/login/email/web`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', ...REQUEST_MARKER },
    body: JSON.stringify({ email, password: DEMO.password }),
  });
  const cookies = res.headers.getSetCookie().map((c) => c.split(';')[0]);
  const cookie = cookies.join('; ');
  const csrf = (cookies.find((c) => c.startsWith('csrfToken=')) ?? '').slice('csrfToken='.length);
  return {
    get: async (path) => (await fetch(`${api}/api${path}`, { headers: { cookie } })).json(),
    post: async (path, body) =>
      (await fetch(`${api}/api${path}`, {
        method: 'POST',
        headers: { cookie, 'content-type': 'application/json', 'x-csrf-token': csrf, ...REQUEST_MARKER },
        body: JSON.stringify(body),
      })).json(),
  };
}

const demoSession = (api) => session(api, DEMO.email);
// The demo listener's friend, who writes to them while they read.
const SECOND_EMAIL = 'second@velko.local';

// ---- the listener's hands -----------------------------------------------------------------------

function keys(ctx, ...names) {
  execFileSync(ctx.xdotool, ['key', '--window', ctx.window, ...names]);
}

function type(ctx, text) {
  execFileSync(ctx.xdotool, ['type', '--delay', '12', text]);
}

// Clicks a field found by `find` (a script body), types `text` and presses Enter.
async function typeInto(ctx, find, text) {
  const focused = () => ctx.wd.eval(`done(document.activeElement === (() => { ${find} })());`);
  // A click can land while the screen still moves (a sheet opening, a list loading): try again.
  for (let attempt = 1; ; attempt += 1) {
    await pointerClick(ctx.wd, ctx.xdotool, ctx.window, find);
    const took = await until('the field to take the focus', focused, FIELD_WAIT_MS / 4).catch((error) => error);
    if (took === true) break;
    if (attempt === 3) throw took;
  }
  type(ctx, text);
  await until('the typed text in the field', () => ctx.wd.eval(`done((() => { ${find} })()?.value.endsWith(arguments[0]));`, text), FIELD_WAIT_MS);
  keys(ctx, 'Return');
}

async function at(ctx, path, ready) {
  const here = await ctx.wd.eval(`done(location.pathname);`);
  if (here !== path) await navigateInApp(ctx.wd, path);
  await until(`${path} to draw`, () => ctx.wd.eval(`done(!!(() => { ${ready} })());`), 30000);
}

// ---- rounds -------------------------------------------------------------------------------------

const SEARCH_FIELD = `return document.querySelector('input[aria-label="Search"]');`;
const PLAYLIST_NAME = `return document.querySelector('.playlist-form input:not([type="file"])');`;
const COMMENT_FIELD = `return document.querySelector('[aria-label="Comment"]');`;
const MESSAGE_FIELD = `return document.querySelector('textarea[aria-label="Message"], input[aria-label="Message"]');`;

async function searchRound(ctx, n) {
  await at(ctx, '/discover', SEARCH_FIELD);
  await typeInto(ctx, SEARCH_FIELD, ['lo', 'tide', 'st', 'ca'][n % 4]);
  await sleep(150);
  keys(ctx, 'ctrl+a', 'BackSpace');
}

async function playlistRound(ctx, n) {
  await at(ctx, '/library', `return document.querySelector('.library-tab__create, [aria-label="Create playlist"]');`);
  await ctx.wd.eval(`document.querySelector('.library-tab__create, [aria-label="Create playlist"]').click(); done(true);`);
  const name = `Stress ${ctx.runId} ${n}`;
  await typeInto(ctx, PLAYLIST_NAME, name);
  ctx.made.playlists.push(name);
  // The sheet closes and the new playlist opens once the stand-in made it.
  await until('the new playlist to open', () => ctx.wd.eval(`done(/^\\/library\\/playlists\\//.test(location.pathname));`), 30000);
}

async function commentRound(ctx, n) {
  await at(ctx, `/tracks/${DEMO_TRACK}`, COMMENT_FIELD);
  const text = `stress comment ${ctx.runId} ${n}`;
  await typeInto(ctx, COMMENT_FIELD, text);
  ctx.made.comments.push(text);
  await until('the comment field to empty', () => ctx.wd.eval(`done((() => { ${COMMENT_FIELD} })()?.value === '');`), 30000);
}

async function messageRound(ctx, n) {
  await at(ctx, `/inbox/${ctx.conversationId}`, MESSAGE_FIELD);
  const text = `stress message ${ctx.runId} ${n}`;
  await typeInto(ctx, MESSAGE_FIELD, text);
  ctx.made.messages.push(text);
  await until('the message box to empty', () => ctx.wd.eval(`done((() => { ${MESSAGE_FIELD} })()?.value === '');`), 30000);
}

// Bridge calls the page leaves open when its document goes: media bodies being read, a request
// never answered.
const OPEN_CALLS = `
  const [media, count] = arguments;
  ${BRIDGE_CALL}
  for (let i = 0; i < count; i++) {
    bridgeCall({ cmd: 'fetch', clientConfig: { method: 'GET', url: media, headers: [['range', 'bytes=0-']] } })
      .then((rid) => bridgeCall({ cmd: 'fetch_send', rid }))
      .then((head) => head && head.rid && bridgeCall({ cmd: 'fetch_read_body', rid: head.rid }))
      .catch(() => undefined);
  }`;

async function reloadRound(ctx) {
  await ctx.wd.run(`${OPEN_CALLS}; window.__velkoLeaving = true; arguments[arguments.length - 1](true); location.reload();`, ctx.media, 40);
  await until('the page to come back after the reload', () =>
    ctx.wd.eval(`done(!window.__velkoLeaving && !!document.querySelector('main'));`), 30000);
  // A reload ends the page's playback; the listener starts the track again.
  await startPlayback(ctx);
}

// Requests of the page's own kind still running while the screen changes under them.
async function navigateRound(ctx, n) {
  await ctx.wd.eval(
    `const [chunk, api] = arguments;
     const { nativeFetch } = await import(chunk);
     for (const path of ['/api/discover', '/api/trending', '/api/me/playlists', '/api/inbox', '/api/session', '/api/search?q=lo'])
       nativeFetch(api + path).then((r) => r.text()).catch(() => undefined);
     done(true);`,
    ctx.chunk,
    ctx.api,
  );
  await navigateInApp(ctx.wd, ['/home', '/discover', '/library', `/tracks/${DEMO_TRACK}`][n % 4]);
}

// A media body read for one chunk, then given up; another given up before its first chunk.
async function cancelledBodyRound(ctx) {
  const reply = await ctx.wd.eval(
    `const [chunk, media] = arguments;
     const { nativeFetch } = await import(chunk);
     const first = new AbortController();
     const r = await nativeFetch(media, { signal: first.signal });
     const reader = r.body.getReader();
     const part = await reader.read();
     first.abort();
     const second = new AbortController();
     const pending = nativeFetch(media, { signal: second.signal }).then((s) => s.body.getReader().read());
     second.abort();
     const late = await pending.then(() => 'read', (e) => e.message);
     done({ status: r.status, bytes: part.value ? part.value.length : 0, late });`,
    ctx.chunk,
    ctx.media,
  );
  if (!(reply.status >= 200 && reply.bytes > 0)) throw new Error(`a cancelled body read nothing: ${JSON.stringify(reply)}`);
}

// Every kind of value a page can post, bare and as a call, and a thousand calls open at a reload:
// each is refused with a message, none takes the shell down.
const ODD_MESSAGES = `
  ${BRIDGE_CALL}
  const handler = window.webkit.messageHandlers.velko;
  const long = 'x'.repeat(1 << 20);
  const nested = []; let cursor = nested; for (let i = 0; i < 200; i++) { const next = []; cursor.push(next); cursor = next; }
  const odd = [42, -0, NaN, Infinity, true, null, undefined, 'text', 'nul\\u0000inside', long, [1, [2, [3]]], nested,
    new Uint8Array([1, 2, 3]), new Float64Array(4), new ArrayBuffer(16), { cmd: 7 }, { cmd: 'fetch' },
    { cmd: 'fetch', clientConfig: { url: 'http://127.0.0.1:1/' + long } }, { cmd: 'nope\\u0000' },
    { cmd: 'fetch_read_body', rid: 1e300 }, { cmd: 'ws_send', id: -1, data: long }, { cmd: 'fetch', clientConfig: { data: new Uint8Array(1 << 16) } }];
  const asCalls = odd.filter((m) => m && typeof m === 'object' && !ArrayBuffer.isView(m) && !(m instanceof ArrayBuffer) && !Array.isArray(m));
  const settled = await Promise.allSettled([...odd.map((m) => handler.postMessage(m)), ...asCalls.map((m) => bridgeCall(m))]);
  const refusedWithText = settled.filter((s) => s.status === 'rejected' && String(s.reason && s.reason.message || s.reason).length > 0).length;
  done({ sent: settled.length, refusedWithText });`;

async function oddMessagesRound(ctx) {
  const reply = await ctx.wd.eval(ODD_MESSAGES);
  ctx.odd = reply;
  await ctx.wd.run(
    `${BRIDGE_CALL}
     for (let i = 0; i < 1000; i++) bridgeCall({ cmd: 'ws_next_event', id: 1 + (i % 7) }).catch(() => undefined);
     window.__velkoLeaving = true; arguments[0](true); location.reload();`,
  );
  await until('the page to come back after a thousand open calls', () =>
    ctx.wd.eval(`done(!window.__velkoLeaving && !!document.querySelector('main'));`), 30000);
  await startPlayback(ctx);
}

// The listener stops to read for longer than the engine keeps an idle script context; meanwhile
// their friend writes. The socket's event the page asked for before the pause is answered after it.
const PAUSE_MS = 11500;

async function pauseRound(ctx, n) {
  await at(ctx, `/inbox/${ctx.conversationId}`, MESSAGE_FIELD);
  await sleep(PAUSE_MS);
  const text = `while you read ${ctx.runId} ${n}`;
  const sent = await ctx.friend.post('/messages/create', { conversationId: ctx.conversationId, clientId: `stress-${ctx.runId}-${n}`, kind: 'text', text });
  if (!sent.success) throw new Error(`the friend could not write: ${JSON.stringify(sent)}`);
  await until('the friend\'s message in the open conversation', () =>
    ctx.wd.eval(`done(!!document.querySelector('[data-testid="thread"]')?.textContent.includes(arguments[0]));`, text), 20000);
}

async function restartRound(ctx) {
  await ctx.service.restart();
}

const ROUNDS = [
  ['search', searchRound],
  ['playlist', playlistRound],
  ['search', searchRound],
  ['comment', commentRound],
  ['reload', reloadRound],
  ['search', searchRound],
  ['message', messageRound],
  ['navigate', navigateRound],
  ['cancelled body', cancelledBodyRound],
  ['odd messages', oddMessagesRound],
  ['pause', pauseRound],
];

// The music the listener hears: the player's element, or its decoded audio on the audio clock.
const MUSIC = `const music = ${MUSIC_NOW};`;

// ---- start: signed in, a track playing ----------------------------------------------------------

// Presses Play on the track page with a real click (a script's click is no user gesture).
async function startPlayback(ctx) {
  await openPage(ctx.wd, `/tracks/${DEMO_TRACK}`);
  await until('the track page to offer Play', () =>
    ctx.wd.eval(`
      const button = [...(document.querySelector('main')?.querySelectorAll('button') ?? [])].find((b) => b.textContent.trim() === 'Play');
      if (!button) return done(false);
      ${MUSIC_WATCH}
      const cover = document.createElement('div');
      Object.assign(cover.style, { position: 'fixed', inset: '0', zIndex: '2147483647' });
      cover.addEventListener('click', () => { cover.remove(); button.click(); }, { once: true });
      document.body.append(cover);
      done(true);`),
  );
  await pointerClick(ctx.wd, ctx.xdotool, ctx.window, `return document.body;`);
  return until('the demo track to play', () =>
    ctx.wd.eval(`${MUSIC} done(music ? true : null);`),
  PLAYBACK_WAIT_MS);
}

// The demo listener's conversation with their friend.
async function firstConversation(view) {
  const inbox = await view.get('/inbox');
  const list = inbox.result?.inbox ?? [];
  const first = list.find((c) => c.id === 'cnv_demo_second') ?? list[0];
  if (!first?.id) throw new Error(`the demo listener has no conversation: ${JSON.stringify(inbox).slice(0, 300)}`);
  return first.id;
}

async function playing(ctx) {
  return ctx.wd.eval(`${MUSIC} done(!!music);`);
}

// ---- what reached the stand-in ------------------------------------------------------------------

// Every page of a list at the stand-in, as JSON text, following its cursors.
async function allPages(view, path) {
  const pages = [];
  let cursor = null;
  for (let page = 0; page < 200; page += 1) {
    const glue = path.includes('?') ? '&' : '?';
    const body = await view.get(`${path}${cursor ? `${glue}cursor=${encodeURIComponent(cursor)}` : ''}`);
    pages.push(JSON.stringify(body));
    const pagination = body.metadata?.pagination ?? body.result?.pagination;
    if (!pagination?.hasMore || !pagination.nextCursor) break;
    cursor = pagination.nextCursor;
  }
  return pages.join('\n');
}

async function checkArrivals(ctx) {
  const view = await demoSession(ctx.api);
  const lostIn = async (made, path) => {
    const held = await allPages(view, path);
    return made.filter((text) => !held.includes(JSON.stringify(text)));
  };
  for (const [what, made, path] of [
    ['playlist made', ctx.made.playlists, '/me/playlists?limit=50'],
    ['comment sent', ctx.made.comments, `/music/velko/songs/${DEMO_TRACK}/comments?limit=50`],
    ['message sent', ctx.made.messages, `/conversations/${encodeURIComponent(ctx.conversationId)}?limit=50`],
  ]) {
    const lost = await lostIn(made, path);
    checks.check(`every ${what} with Enter reached the stand-in (${made.length})`, lost.length === 0, JSON.stringify(lost.slice(0, 20)));
  }
}

async function main() {
  const opts = args();
  const rounds = opts.minutes ? Infinity : Number(opts.rounds ?? 60);
  const deadline = opts.minutes ? Date.now() + Number(opts.minutes) * 60000 : Infinity;
  const restartEvery = Number(opts['restart-every'] ?? 25);
  const work = mkdtempSync(join(tmpdir(), 'velko-stress-'));
  const { origin: api, port } = loopbackOrigin(opts['api-origin']);
  const service = new Service(process.env.VELKO_SERVICE_BIN || opts.service, port, opts.dist);
  const ctx = { api, service, xdotool: opts.xdotool ?? 'xdotool', chunk: bridgeChunk(opts.dist), runId: Date.now().toString(36),
    made: { playlists: [], comments: [], messages: [] } };
  const env = { XDG_CACHE_HOME: join(work, 'cache'), XDG_DATA_HOME: join(work, 'data'), XDG_STATE_HOME: join(work, 'state'), XDG_CONFIG_HOME: join(work, 'config') };
  const capture = join(work, 'capture');
  let driver;
  let done = 0;
  const started = Date.now();
  try {
    await service.start();
    const opened = await openWindow({ webdriver: opts.webdriver, shell: opts.shell, env, capture });
    ctx.wd = opened.wd;
    driver = opened.driver;
    ctx.window = shellWindow(ctx.xdotool);
    await signInWindow(ctx.wd, { chunk: ctx.chunk, api, path: '/discover' });
    const demo = await demoSession(api);
    ctx.conversationId = await firstConversation(demo);
    ctx.friend = await session(api, SECOND_EMAIL);
    // The playing track's media file, whose body the cancelled-body rounds read through the shell.
    ctx.media = (await demo.get(`/music/velko/songs/${DEMO_TRACK}`)).result?.track?.music_url;
    const heard = await startPlayback(ctx).catch((error) => String(error));
    checks.check('a demo track plays in the window before the stress starts', !!ctx.media && heard === true, String(heard));
    for (let n = 0; n < rounds && Date.now() < deadline; n += 1) {
      const [name, round] = ROUNDS[n % ROUNDS.length];
      try {
        await round(ctx, n);
        if (restartEvery > 0 && n > 0 && n % restartEvery === 0) await restartRound(ctx);
      } catch (error) {
        if (shellEnd(capture)) break;
        throw new Error(`round ${n} (${name}): ${error.message}`);
      }
      if (shellEnd(capture)) break;
      done = n + 1;
      if (done % 20 === 0) console.log(`info  ${done} rounds in ${Math.round((Date.now() - started) / 1000)} s, playing: ${await playing(ctx)}`);
    }
    const end = shellEnd(capture);
    checks.check(`the shell stays up through ${done} rounds (${Math.round((Date.now() - started) / 1000)} s)`, !end, end ? JSON.stringify(end) : '');
    if (!end) {
      checks.check('the odd bridge messages were each refused with a message', ctx.odd && ctx.odd.refusedWithText >= ctx.odd.sent - 2, JSON.stringify(ctx.odd));
      checks.check('the track still plays after the stress', await playing(ctx));
      await checkArrivals(ctx);
    }
  } catch (error) {
    checks.fail(error);
  } finally {
    await ctx.wd?.stop();
    await stopProcess(driver, 3000);
    await service.stop();
    const end = await settledShellEnd(capture);
    if (endedAbnormally(end, { stopped: true }) || checks.failures.length) console.log(crashReport(capture, opts.shell));
    if (endedAbnormally(end, { stopped: true })) checks.fail(`the shell ended abnormally: ${JSON.stringify(end)}`);
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
