// The social screens in the real desktop window, under Xvfb and driven through WebKitWebDriver with
// the X server's pointer, wheel and keyboard:
//
//   node social_window_test.mjs --shell PATH --webdriver PATH --service PATH --dist DIR --api-origin ORIGIN
//                               --xdotool PATH --import PATH --shots DIR
//
// As the demo listener: the track page of the demo's own track shows its comments and takes a new
// one, which is still there after a reload; the own profile shows its post grid and opens a post
// as a modal over it; the home feed, moved with the wheel, plays a video post and a music post's
// preview; and a message typed by another listener in Chromium arrives in the window's open
// conversation without a reload, and the window's answer reaches Chromium. Each moment is
// photographed into the --shots folder.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crashVerdict } from './crash_capture.mjs';
import { closeChromiumListener, directConversationWith, newChromiumListener, rowsInChromium, sayInChromium, userIdOf } from './chromium_listener.mjs';
import {
  args, bridgeChunk, Checks, DEMO, MUSIC_WATCH, loopbackOrigin, navigateInApp, openWindow, pointerClick, shellWindow, signInWindow,
  sleep, startService, stopProcess, typeAndEnter, until, wheel, windowPoint,
} from './harness.mjs';

// On a busy machine, right after the other suites, the first audio once took over 20 s to start.
const PLAYBACK_WAIT_MS = 45000;
// How far a playing element must move between two readings to count as advancing.
const ADVANCE_S = 0.5;
const DEMO_TRACK = 'trk_demo_porch_sketch';
// The demo feed holds video posts first and music posts after them, within this many moves.
const FEED_STEPS = 16;
// A post without a preview shows no preview button at all; one with a preview shows it this soon.
const PREVIEW_OFFER_MS = 8000;

const checks = new Checks();
const check = checks.check.bind(checks);
const unique = (label) => `${label} ${Date.now().toString(36)}`;

const COMMENTS_SECTION = `return document.querySelector('main section[aria-label="Comments"], main [role="region"][aria-label="Comments"]');`;
const COMMENT_FIELD = `return (() => { ${COMMENTS_SECTION} })()?.querySelector('textarea[aria-label="Comment"], input[aria-label="Comment"]');`;

async function checkComments(wd, ctx) {
  const section = await until('the comments section of the demo track', () =>
    wd.eval(`const s = (() => { ${COMMENTS_SECTION} })();
      done(s && s.querySelector('article.comment-row') ? { rows: s.querySelectorAll('article.comment-row').length,
        heading: s.querySelector('h2, h3')?.textContent } : null);`), 30000).catch((e) => ({ failure: String(e) }));
  check('the track page of the demo track shows its comments section with comments', section.rows > 0 && /^Comments/.test(section.heading ?? ''),
    JSON.stringify(section));
  const text = unique('From the desktop window');
  await typeAndEnter(wd, ctx.xdotool, ctx.window, COMMENT_FIELD, text);
  const shown = await until('the posted comment in the section', () =>
    wd.eval(`const s = (() => { ${COMMENTS_SECTION} })();
      const rows = [...(s?.querySelectorAll('article.comment-row') ?? [])].filter((r) => r.textContent.includes(arguments[0]));
      done(rows.length ? { rows: rows.length, field: (() => { ${COMMENT_FIELD} })()?.value } : null);`, text), 20000)
    .catch((e) => ({ failure: String(e) }));
  check('a comment typed into the section appears in it once and the field empties', shown.rows === 1 && shown.field === '', JSON.stringify(shown));
  await ctx.shot(wd, 'comments-posted-on-demo-track.png');
  await wd.run(`arguments[0](true); location.reload();`);
  const kept = await until('the comment after a reload', () =>
    wd.eval(`const s = (() => { ${COMMENTS_SECTION} })();
      done(s && [...s.querySelectorAll('article.comment-row')].filter((r) => r.textContent.includes(arguments[0])).length || null);`, text), 30000)
    .catch((e) => String(e));
  check('the posted comment is stored: it is there after a reload', kept === 1, String(kept));
}

async function checkProfile(wd, ctx) {
  await navigateInApp(wd, '/me');
  const grid = await until('the own profile with its post grid', () =>
    wd.eval(`const cells = [...document.querySelectorAll('main a[aria-label="Open post"]')];
      done(location.pathname === '/me' && cells.length ? { cells: cells.length, first: cells[0].getAttribute('href'),
        tabs: !!document.querySelector('[role="tablist"][aria-label="Profile sections"]'),
        name: document.querySelector('main h1')?.textContent } : null);`), 30000).catch((e) => ({ failure: String(e) }));
  check('/me shows the own profile with its post grid', grid.cells > 0 && grid.tabs && /^\/p\/.+/.test(grid.first ?? ''), JSON.stringify(grid));
  await ctx.shot(wd, 'profile-me-post-grid.png');
  if (!(grid.cells > 0)) return;
  await pointerClick(wd, ctx.xdotool, ctx.window, `return document.querySelector('main a[aria-label="Open post"]');`);
  const modal = await until('the post as a modal over the profile', () =>
    wd.eval(`const modal = document.querySelector('[data-testid="post-modal"]');
      done(modal ? { mode: modal.querySelector('[data-testid="post-page"]')?.getAttribute('data-mode'), path: location.pathname,
        profileBehind: !!document.querySelector('[role="tablist"][aria-label="Profile sections"]') } : null);`), 20000)
    .catch((e) => ({ failure: String(e) }));
  check('a post opened from the grid shows as a modal over the profile',
    modal.mode === 'modal' && modal.path === grid.first && modal.profileBehind, JSON.stringify({ modal, grid }));
  const layout = await wd.eval(`
    const modal = document.querySelector('[data-testid="post-modal"]');
    const box = (el) => { const r = el?.getBoundingClientRect(); return r && { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height }; };
    const probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;top:0;height:100vh;width:1px;visibility:hidden';
    document.body.append(probe);
    const vh = probe.getBoundingClientRect().height;
    probe.remove();
    done({ innerHeight, vh, frame: box(modal?.querySelector('.post-page__frame')), caption: box(modal?.querySelector('.post-cell__caption')) });`);
  const inside = (inner, outer) => !inner || (inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1 && inner.left >= outer.left - 1 && inner.right <= outer.right + 1);
  const screen = { top: 0, bottom: layout.innerHeight, left: 0, right: Infinity };
  check("the modal shows the whole post on screen in most of the window's height, its caption inside it",
    !!layout.frame && layout.frame.height >= 0.6 * layout.innerHeight && inside(layout.frame, screen) && inside(layout.caption, layout.frame),
    JSON.stringify(layout));
  await until('the modal to finish loading its comments', () =>
    wd.eval(`done(!document.querySelector('[data-testid="post-modal"]')?.textContent.includes('Loading'))`), 10000).catch(() => undefined);
  await ctx.shot(wd, 'profile-post-modal-over-grid.png');
  await pointerClick(wd, ctx.xdotool, ctx.window, `return document.querySelector('[data-testid="post-modal"] button[aria-label="Close"]');`);
  const closed = await until('the modal to close', () =>
    wd.eval(`done(!document.querySelector('[data-testid="post-modal"]') && location.pathname === '/me')`), 10000).catch(() => false);
  check('closing the modal returns to /me', closed === true);
}

// Records every media element asked to play: the preview keeps its audio out of the document.
const ACTIVE_CELL = `document.querySelector('[data-testid="post-cell"][data-active]')`;
const ACTIVE_STATE = `
  const cell = ${ACTIVE_CELL};
  const video = cell?.querySelector('[data-testid="post-video"]');
  const preview = cell && [...cell.querySelectorAll('button')].find((b) => /preview$/.test(b.getAttribute('aria-label') ?? ''));
  const audio = (window.__velkoPlaying || []).find((m) => m instanceof HTMLAudioElement && !m.paused);
  const scroller = document.querySelector('[data-testid="feed-scroller"]');
  const slot = cell?.closest('[data-feed-slot]');
  done(cell ? { id: cell.getAttribute('data-post-id'), settled: !!scroller && !!slot && Math.abs(scroller.scrollTop - slot.offsetTop) < 2,
    video: video ? { paused: video.paused, time: video.currentTime, width: video.videoWidth } : null,
    preview: preview ? preview.getAttribute('aria-label') : null,
    audio: audio ? { time: audio.currentTime, src: audio.getAttribute('src') } : null } : null);`;

// Reads the active cell until `moving(first, now)` holds, or the playback wait runs out.
async function advancing(wd, moving) {
  const first = await wd.eval(ACTIVE_STATE);
  const later = await until('playback to advance', async () => {
    const now = await wd.eval(ACTIVE_STATE);
    return now.id === first.id && moving(first, now) ? now : null;
  }, PLAYBACK_WAIT_MS, 500).catch((e) => ({ failure: String(e) }));
  return { first, later };
}

async function checkFeed(wd, ctx) {
  await wd.eval(`${MUSIC_WATCH} done(true);`);
  await navigateInApp(wd, '/home');
  let state = await until('the feed with an active post', async () => {
    const s = await wd.eval(ACTIVE_STATE);
    return s?.settled ? s : null;
  }, 30000);
  const scroller = await until('the feed scroller on screen', () =>
    windowPoint(wd, ctx.xdotool, ctx.window, `return document.querySelector('[data-testid="feed-scroller"]');`), 10000);
  let video = null;
  let preview = null;
  const seen = [state.id];
  for (let step = 0; ; step += 1) {
    if (!video && state.video) {
      // A frame drawn (the clip's size known) and the time moving on.
      video = await advancing(wd, (a, b) => b.video && !b.video.paused && b.video.width > 0 && b.video.time > (a.video?.time ?? 0) + ADVANCE_S);
      check('the active video post plays in the window (not paused, its time advancing)', !video.later.failure,
        JSON.stringify(video));
      // Taken from the X server, not through the driver: a driver screenshot during video playback
      // once ended the automation session on a loaded machine.
      await ctx.screenShot('feed-video-post-playing.png');
    } else if (!preview && !state.video) {
      // The preview's button comes once its audio is ready.
      const offered = await until('a preview on the active post', async () => (await wd.eval(ACTIVE_STATE)).preview, PREVIEW_OFFER_MS)
        .catch(() => null);
      if (offered) {
        preview = await advancing(wd, (a, b) => b.preview === 'Pause preview' && b.audio && a.audio && b.audio.src === a.audio.src &&
          b.audio.time > a.audio.time + ADVANCE_S);
        check("the active music post's preview plays in the window (its time advancing)", !preview.later.failure, JSON.stringify(preview));
        await ctx.shot(wd, 'feed-music-post-preview-playing.png');
      }
    }
    if ((video && preview) || step === FEED_STEPS) break;
    // One turn of the wheel over the feed moves one post.
    wheel(ctx.xdotool, ctx.window, scroller);
    const before = state.id;
    state = await until('the next post to become active', async () => {
      const s = await wd.eval(ACTIVE_STATE);
      return s && s.id !== before && s.settled ? s : null;
    }, 15000);
    seen.push(state.id);
  }
  check('one turn of the wheel moved one post each time', new Set(seen).size === seen.length, JSON.stringify(seen));
  check('the wheel reached a video post in the feed', !!video, JSON.stringify(seen));
  check('the wheel reached a music post with a preview in the feed', !!preview, JSON.stringify(seen));
  await checkFeedTextAcrossResize(wd, ctx);
}

// The active post's caption, handle and title as drawn: their computed size and the height of the
// caption's first line box, the avatar, and the frame's proportions.
const FEED_TEXT = `
  const cell = document.querySelector('[data-feed-slot] [data-post-id]');
  const sizeOf = (selector) => { const el = cell?.querySelector(selector); return el ? getComputedStyle(el).fontSize : null; };
  const caption = cell?.querySelector('.post-cell__caption');
  const line = caption ? (() => { const range = document.createRange(); range.selectNodeContents(caption); return Math.round(range.getClientRects()[0]?.height ?? 0); })() : null;
  const box = cell?.getBoundingClientRect();
  const avatar = cell?.querySelector('.post-cell__avatar')?.getBoundingClientRect();
  done({ caption: sizeOf('.post-cell__caption'), handle: sizeOf('.post-cell__owner'), title: sizeOf('.post-cell__track-title'), line,
    avatar: avatar ? Math.round(avatar.width) : null, ratio: box ? box.width / box.height : null, width: innerWidth });`;

// After playback started, a resize of the window leaves the feed's text at its size and the
// frame at 9:16 where the layout is wide enough to frame it.
async function checkFeedTextAcrossResize(wd, ctx) {
  const before = await wd.eval(FEED_TEXT);
  execFileSync(ctx.xdotool, ['windowsize', '--sync', ctx.window, '1200', '780']);
  const after = await until('the feed to lay out at the new size', async () => {
    const now = await wd.eval(FEED_TEXT);
    return now.width === 1200 ? now : null;
  }, 10000);
  execFileSync(ctx.xdotool, ['windowsize', '--sync', ctx.window, '800', '600']);
  check('a resize leaves the feed text at its size (caption, handle, title, line box, avatar)',
    before.caption === '16px' && ['caption', 'handle', 'title', 'line', 'avatar'].every((k) => before[k] === after[k]),
    JSON.stringify({ before, after }));
  check('the feed frame is 9:16 in the wide layout after the resize', Math.abs(after.ratio - 9 / 16) < 0.02, JSON.stringify(after));
}

const THREAD_ROWS = `
  const rows = [...document.querySelectorAll('[data-testid="thread"] [data-message-id]')].filter((r) => r.textContent.includes(arguments[0]));
  done({ rows: rows.length, sending: rows.filter((r) => r.querySelector('.inbox-bubble--sending')).length, marker: window.__velkoSamePage === true });`;
const WINDOW_COMPOSER = `return document.querySelector('textarea[aria-label="Message"], input[aria-label="Message"]');`;

async function checkMessaging(wd, ctx) {
  const other = await newChromiumListener(ctx.api, 'window_chat');
  ctx.cleanups.push(() => closeChromiumListener(other));
  const demoId = await userIdOf(other, DEMO.username);
  const conversationId = await directConversationWith(other, demoId);
  await navigateInApp(wd, `/inbox/${conversationId}`);
  await until('the conversation open in the window', () =>
    wd.eval(`done(!!document.querySelector('[data-testid="thread"]') && !!(() => { ${WINDOW_COMPOSER} })());`), 30000);
  // Set once: a reload would drop it, so a message shown with it still there came in real time.
  await wd.eval(`window.__velkoSamePage = true; done(true);`);
  await other.page.goto(`/inbox/${conversationId}`);
  await other.page.getByRole('textbox', { name: 'Message', exact: true }).waitFor({ timeout: 30000 });

  const hello = unique('Hello from Chromium');
  await sayInChromium(other.page, hello);
  const arrived = await until('the message from Chromium in the window', async () => {
    const r = await wd.eval(THREAD_ROWS, hello);
    return r.rows > 0 ? r : null;
  }, 20000).catch((e) => ({ failure: String(e) }));
  await sleep(500);
  const settled = await wd.eval(THREAD_ROWS, hello);
  check('a message sent from Chromium arrives in the open conversation of the window, once, without a reload',
    arrived.rows === 1 && settled.rows === 1 && settled.marker, JSON.stringify({ arrived, settled }));

  const answer = unique('Answer from the window');
  await typeAndEnter(wd, ctx.xdotool, ctx.window, WINDOW_COMPOSER, answer);
  const sent = await until('the answer delivered in the window', async () => {
    const r = await wd.eval(THREAD_ROWS, answer);
    return r.rows === 1 && r.sending === 0 ? r : null;
  }, 20000).catch((e) => ({ failure: String(e) }));
  check('the answer typed in the window is sent and shows once', sent.rows === 1, JSON.stringify(sent));
  const seen = await until('the answer in Chromium', async () => {
    const r = await rowsInChromium(other.page, answer);
    return r.rows > 0 ? r : null;
  }, 20000).catch((e) => ({ failure: String(e) }));
  await sleep(500);
  const seenSettled = await rowsInChromium(other.page, answer);
  check("Chromium sees the window's answer once", seen.rows === 1 && seenSettled.rows === 1, JSON.stringify({ seen, seenSettled }));
  await ctx.shot(wd, 'messaging-window-conversation-with-chromium.png');
  await other.page.screenshot({ path: join(ctx.shots, 'messaging-chromium-side.png') });
}

async function main() {
  const opts = args();
  const shots = opts.shots;
  if (!shots) throw new Error('--shots DIR is needed');
  const cache = mkdtempSync(join(tmpdir(), 'velko-social-window-'));
  const children = [];
  const cleanups = [];
  try {
    const { origin: api, port } = loopbackOrigin(opts['api-origin']);
    const servicePath = process.env.VELKO_SERVICE_BIN || opts.service;
    const service = await startService(servicePath, { port, dist: opts.dist });
    children.push(service);
    const env = { XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: join(cache, 'config') };
    const { wd, driver } = await openWindow({ webdriver: opts.webdriver, shell: opts.shell, env, capture: join(cache, 'capture') });
    children.push(driver);
    cleanups.push(() => wd.stop());
    const ctx = {
      api,
      shots,
      cleanups,
      xdotool: opts.xdotool ?? 'xdotool',
      window: null,
      shot: async (driverOfWindow, name) => console.log(`shot  ${await driverOfWindow.screenshot(join(shots, name))}`),
      screenShot: async (name) => {
        execFileSync(opts.import ?? 'import', ['-window', 'root', join(shots, name)]);
        console.log(`shot  ${join(shots, name)}`);
      },
    };
    ctx.window = shellWindow(ctx.xdotool);
    await signInWindow(wd, { chunk: bridgeChunk(opts.dist), api, path: `/tracks/${DEMO_TRACK}` });
    for (const [name, step] of [['comments', checkComments], ['profile', checkProfile], ['feed', checkFeed], ['messaging', checkMessaging]]) {
      try {
        await step(wd, ctx);
      } catch (error) {
        checks.fail(`${name}: ${error?.stack ?? error}`);
        await ctx.shot(wd, `failed-${name}.png`).catch(() => undefined);
      }
    }
  } catch (error) {
    checks.fail(error);
  } finally {
    for (const cleanup of cleanups.reverse()) await cleanup();
    for (const child of children.reverse()) await stopProcess(child, 3000);
    const crash = await crashVerdict(join(cache, 'capture'), opts.shell);
    if (crash) {
      checks.fail('the shell ended abnormally');
      console.log(crash);
    }
    rmSync(cache, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
