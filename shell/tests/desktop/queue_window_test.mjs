// A queued track starts where the previous one ends, in the real desktop window under Xvfb, driven
// through WebKitWebDriver with the X server's pointer and keyboard:
//
//   node queue_window_test.mjs --shell PATH --webdriver PATH --service PATH --dist DIR --api-origin ORIGIN
//                              [--xdotool PATH]
//
// As the demo listener, on the page of the gapless demo album: Play, then "Play next" on the last
// track's row, whose hint reads "Added to queue", and the queue the player publishes holds it
// first. Moved near the end of the playing track with the seek shortcut, the player joins the
// queued track on the audio clock: its sound is scheduled on the very sample where the previous
// track's sound ends (the Web Audio sources the page starts are recorded), the player bar shows
// it, and time moves on in it. The window's sound goes to a PulseAudio null sink of the test's own.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crashVerdict } from './crash_capture.mjs';
import {
  args, bridgeChunk, Checks, loopbackOrigin, openWindow, pointerClick, shellWindow, signInWindow, sleep, startService,
  stopProcess, until,
} from './harness.mjs';
import { startSoundServer } from './sound_server.mjs';

const ALBUM = '/albums/velko/rel_long_light';
const QUEUED = 'Last Light';
// On a busy machine the first audio once took over 20 s to start.
const PLAYBACK_WAIT_MS = 45000;
// A sample at 44.1 kHz, and a little over: the join must land on the previous sound's last sample.
const SAMPLE_S = 1 / 44100;

const checks = new Checks();
const check = checks.check.bind(checks);

// Records every Web Audio source the page starts: when, from where, and how long its audio is.
const SOURCE_HOOK = `
  if (!window.__velkoSources) {
    window.__velkoSources = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, ...rest) {
      window.__velkoSources.push({ when, offset, duration: this.buffer ? this.buffer.duration : NaN, at: this.context.currentTime });
      return start.call(this, when, offset, ...rest);
    };
  }
  done(true);`;
const PLAYER_TITLE = `done(document.querySelector('[aria-label="Player"] .player-info__title')?.textContent ?? '');`;
const ROW_OPTIONS = `return document.querySelector('main button[aria-label="Options for ${QUEUED}"]');`;
const PLAY_NEXT = `return [...document.querySelectorAll('[role="menu"] [role="menuitem"]')].find((b) => b.textContent === 'Play next');`;
const PLAY = `return [...document.querySelectorAll('main button')].find((b) => b.textContent.trim() === 'Play');`;

async function run(wd, xdotool, window) {
  await wd.eval(SOURCE_HOOK);
  await pointerClick(wd, xdotool, window, PLAY);
  const first = await until('the album to play', () => wd.eval(PLAYER_TITLE), PLAYBACK_WAIT_MS);
  check('Play on the album page plays its first track', first === 'First Light', first);

  await pointerClick(wd, xdotool, window, ROW_OPTIONS);
  await pointerClick(wd, xdotool, window, PLAY_NEXT);
  const hint = await until('the hint in the menu', () =>
    wd.eval(`done(document.querySelector('[role="menu"]')?.textContent.includes('Added to queue') || null)`), 10000).catch(() => false);
  check('"Play next" shows the hint "Added to queue"', hint === true);
  execFileSync(xdotool, ['key', '--window', window, 'Escape']);

  // The first track has to reach the audio clock before it can be joined exactly.
  const onClock = await until('the first track on the audio clock', () =>
    wd.eval(`done(window.__velkoSources.length > 0 || null)`), PLAYBACK_WAIT_MS).catch(() => false);
  check('the playing track moves onto the audio clock', onClock === true);

  // Near the end of the 21 s track: three presses of the seek shortcut, 5 s each.
  await pointerClick(wd, xdotool, window, `return document.querySelector('main h1');`);
  for (let i = 0; i < 3; i += 1) {
    execFileSync(xdotool, ['key', '--window', window, 'Right']);
    await sleep(150);
  }
  const joined = await until(`the player bar to show ${QUEUED}`, async () => ((await wd.eval(PLAYER_TITLE)) === QUEUED ? true : null), 30000)
    .catch(() => false);
  check(`the queued track plays next: the player bar shows "${QUEUED}" after "First Light"`, joined === true);

  const sources = await wd.eval(`done(window.__velkoSources)`);
  const [previous, next] = sources.slice(-2);
  const previousEnds = previous ? previous.when - previous.offset + previous.duration : NaN;
  check('the queued track starts from its beginning', next?.offset === 0, JSON.stringify(next));
  check(
    "the queued track's sound starts on the sample where the previous track's sound ends",
    next !== undefined && Math.abs(next.when - previousEnds) <= SAMPLE_S,
    JSON.stringify({ previous, next, previousEnds }),
  );
  check('it was scheduled ahead, not started late', next !== undefined && next.at < next.when, JSON.stringify(next));
  const fill = `done(parseFloat(document.querySelector('.player-compact__progress-fill, .player-slider__fill')?.style.width ?? 'NaN'))`;
  const before = await wd.eval(fill);
  await sleep(1500);
  const after = await wd.eval(fill);
  check('time moves on in the queued track', after > before, JSON.stringify({ before, after }));
}

async function main() {
  const opts = args();
  const home = mkdtempSync(join(tmpdir(), 'velko-queue-window-'));
  const children = [];
  let wd = null;
  let sound = null;
  try {
    const { origin: api, port } = loopbackOrigin(opts['api-origin']);
    sound = await startSoundServer();
    children.push(await startService(process.env.VELKO_SERVICE_BIN || opts.service, { port, dist: opts.dist }));
    const env = { XDG_CACHE_HOME: home, XDG_DATA_HOME: home, XDG_CONFIG_HOME: join(home, 'config'), ...sound.clientEnv };
    const opened = await openWindow({ webdriver: opts.webdriver, shell: opts.shell, env, capture: join(home, 'capture') });
    wd = opened.wd;
    children.push(opened.driver);
    const xdotool = opts.xdotool ?? 'xdotool';
    await signInWindow(wd, { chunk: bridgeChunk(opts.dist), api, path: ALBUM });
    await run(wd, xdotool, shellWindow(xdotool));
  } catch (error) {
    checks.fail(error);
  } finally {
    await wd?.stop().catch(() => undefined);
    for (const child of children.reverse()) await stopProcess(child, 3000);
    await sound?.stop();
    const crash = await crashVerdict(join(home, 'capture'), opts.shell);
    if (crash) {
      checks.fail('the shell ended abnormally');
      console.log(crash);
    }
    rmSync(home, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
