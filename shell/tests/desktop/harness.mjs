// What the social window checks and the chat benchmark share: named checks, waiting, the stand-in
// on the shell's loopback origin, a window driven through WebKitWebDriver, the X server's pointer
// and keyboard on that window, and screenshots.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { captureLauncher } from './crash_capture.mjs';
import { shellWindows } from './pointer_path.mjs';
import { WebDriver } from './webdriver.mjs';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export const DEMO = {
  email: 'demo@velko.local',
  username: 'demo',
  password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026',
};

// The header the service asks of every request that changes something.
export const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };

// `--name value` pairs from the command line.
export function args(argv = process.argv.slice(2)) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  return out;
}

// Named checks with a tally; a run in which no check ran counts as failed.
export class Checks {
  constructor() {
    this.passed = 0;
    this.failures = [];
  }
  check(name, condition, detail = '') {
    if (condition) {
      this.passed += 1;
      console.log(`ok    ${name}`);
    } else {
      this.failures.push(name);
      console.log(`FAIL  ${name} ${detail}`);
    }
    return !!condition;
  }
  fail(error) {
    this.failures.push(String(error));
    console.log(`FAIL  ${error?.stack ?? error}`);
  }
  finish() {
    if (this.passed === 0 && this.failures.length === 0) this.failures.push('no check ran');
    console.log(`${this.passed} passed, ${this.failures.length} failed`);
    return this.failures.length === 0 ? 0 : 1;
  }
}

// Polls `fn` until it returns something truthy; throws naming `what` when `ms` run out.
export async function until(what, fn, ms = 30000, everyMs = 200) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    try {
      last = await fn();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    await sleep(everyMs);
  }
  throw new Error(`timed out waiting for ${what}: ${last instanceof Error ? last.message : JSON.stringify(last)}`);
}

export function freePort() {
  return new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The loopback origin the shell was built for; the stand-in must answer there.
export function loopbackOrigin(apiOrigin) {
  const origin = new URL(apiOrigin);
  if (origin.hostname !== '127.0.0.1' || origin.protocol !== 'http:')
    throw new Error(`the window checks need a shell built for a loopback http origin, not ${origin.origin}`);
  return { origin: origin.origin, port: Number(origin.port || 80) };
}

// The stand-in with the demo data and the development routes, serving the web interface too so that
// a browser can open it. `storage` is ['--memory'] or ['--data-dir', DIR]. Resolves once it answers.
export async function startService(binary, { port, dist, storage = ['--memory'] }) {
  const child = spawn(
    binary,
    ['--bind', '127.0.0.1', '--port', String(port), ...storage, '--seed', 'demo', '--dev', '--web-root', dist],
    { stdio: ['ignore', 'ignore', 'pipe'] },
  );
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr += chunk;
  });
  await until(
    'the stand-in to answer',
    async () => {
      if (child.exitCode !== null) throw new Error(`the stand-in exited: ${stderr}`);
      return fetch(`http://127.0.0.1:${port}/api/session`).then(() => true);
    },
    60000,
    50,
  );
  return child;
}

export async function stopProcess(child, graceMs = 10000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), graceMs);
  await exited;
  clearTimeout(timer);
}

// A WebDriver session that can also photograph the view.
export class WindowDriver extends WebDriver {
  async screenshot(file) {
    const png = await this.call('GET', `${this.session}/screenshot`);
    mkdirSync(join(file, '..'), { recursive: true });
    writeFileSync(file, Buffer.from(png, 'base64'));
    return file;
  }
  // Runs a script body that ends by calling `done(value)`; `args` are given as `arguments`.
  eval(body, ...scriptArgs) {
    return this.run(`const done = arguments[arguments.length - 1]; (async () => { ${body} })().catch((e) => done({ failure: String((e && e.message) || e) }));`, ...scriptArgs);
  }
}

// WebKitWebDriver with the shell as its browser; `env` reaches the shell (its folders, its bus).
// The shell runs behind the crash-capture launcher in `capture` (see crash_capture.mjs).
export async function openWindow({ webdriver, shell, env, capture }) {
  const port = await freePort();
  const driver = spawn(webdriver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'ignore'], env: { ...process.env, ...env } });
  const wd = new WindowDriver(`http://127.0.0.1:${port}`);
  await until('WebKitWebDriver', () => fetch(`${wd.base}/status`).then((r) => r.ok));
  await wd.start(captureLauncher(shell, capture, env));
  await until('the interface to draw', () => wd.eval(`done(!!document.getElementById('root')?.children.length);`));
  return { wd, driver };
}

// Makes `bridgeCall(message)` available to a script body: a bridge call made by the test with the
// page's own protocol. The call goes to the shell with an id from a range the page never uses, and
// its answer is taken from the page's settle function before the page's receiver sees it.
export const BRIDGE_CALL = `
  const bridgeCall = (() => {
    if (!window.__velkoTestBridge) {
      const waiting = new Map();
      const page = window.__velkoBridgeSettle;
      let next = 2 ** 52;
      window.__velkoBridgeSettle = (id, ok, payload) => {
        const call = waiting.get(id);
        if (!call) return page && page(id, ok, payload);
        waiting.delete(id);
        const value = JSON.parse(payload);
        if (ok) call.resolve(value);
        else call.reject(new Error(value));
      };
      window.__velkoTestBridge = (message) => new Promise((resolve, reject) => {
        const callId = next++;
        waiting.set(callId, { resolve, reject });
        window.webkit.messageHandlers.velko.postMessage({ ...message, callId }).catch((error) => {
          waiting.delete(callId);
          reject(error);
        });
      });
    }
    return window.__velkoTestBridge;
  })();`;

// What sounds in the page: the player's element or its decoded audio on the audio clock.
export { MUSIC_NOW, MUSIC_WATCH } from '../../../tools/music-watch/musicWatch.mjs';

// The interface's bridge chunk, whose nativeFetch sends requests through the shell with its cookie.
export function bridgeChunk(dist) {
  const file = readdirSync(join(dist, 'assets')).find((f) => /^dist-js-.*\.js$/.test(f));
  if (!file) throw new Error(`no bridge chunk in ${dist}/assets`);
  return `/assets/${file}`;
}

// Signs the window in as the demo listener through the shell, then opens `path` afresh so the
// interface starts with the session.
export async function signInWindow(wd, { chunk, api, path }) {
  const reply = await wd.eval(
    `const [chunk, api, credentials] = arguments;
     const { nativeFetch } = await import(chunk);
     const r = await nativeFetch(api + '/api/login/email/web', {
       method: 'POST', headers: { 'content-type': 'application/json', 'x-requested-via': 'radezuvevad' },
       body: JSON.stringify(credentials) });
     done({ status: r.status });`,
    chunk,
    api,
    { email: DEMO.email, password: DEMO.password },
  );
  if (reply.status !== 200) throw new Error(`the window could not sign in: ${JSON.stringify(reply)}`);
  await openPage(wd, path);
}

// Loads `path` as a fresh document and waits until that document (not the one before it, which
// answers until the new one commits) is at `path` and `ready`, a script body returning true.
export async function openPage(wd, path, ready = 'return true;', ms = 30000) {
  await wd.run(`window.__velkoLeaving = true; arguments[1](true); location.assign(arguments[0]);`, path);
  await until(`${path} to load`, () =>
    wd.run(
      `const [path, done] = arguments;
       done(!window.__velkoLeaving && location.pathname === path && (() => { ${ready} })());`,
      path,
    ),
  ms);
}

// Follows an in-app link the way the interface's own navigation does, keeping the page's state.
export function navigateInApp(wd, path) {
  return wd.eval(
    `const [path] = arguments;
     history.pushState(null, '', path);
     dispatchEvent(new PopStateEvent('popstate'));
     done(true);`,
    path,
  );
}

// The shell's one window on the display.
export function shellWindow(xdotool) {
  const [window] = shellWindows(xdotool);
  if (!window) throw new Error('no shell window on the display');
  return window;
}

// Where an element's middle is in window coordinates (the web view fills the window's lower part),
// once it is on screen and not covered; `find` is a script body returning the element.
export async function windowPoint(wd, xdotool, window, find) {
  const box = await wd.eval(`
    const el = (() => { ${find} })();
    if (!el) return done(null);
    el.scrollIntoView({ block: 'center' });
    const r = el.getBoundingClientRect();
    const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
    done({ x, y, shown: el.contains(document.elementFromPoint(x, y)), innerHeight });`);
  if (!box || !box.shown) return null;
  const geometry = execFileSync(xdotool, ['getwindowgeometry', '--shell', window]).toString();
  const height = Number(/HEIGHT=(\d+)/.exec(geometry)[1]);
  return { x: Math.round(box.x), y: Math.round(box.y + height - box.innerHeight) };
}

// Clicks an element with the X server's pointer, as a person would.
export async function pointerClick(wd, xdotool, window, find) {
  const point = await until('an element to click', () => windowPoint(wd, xdotool, window, find), 20000);
  execFileSync(xdotool, ['mousemove', '--window', window, String(point.x), String(point.y), 'click', '1']);
  return point;
}

// One turn of the mouse wheel over a point of the window (down, or up with `up`).
export function wheel(xdotool, window, point, { up = false } = {}) {
  execFileSync(xdotool, ['mousemove', '--window', window, String(point.x), String(point.y), 'click', up ? '4' : '5']);
}

// How long keys typed from the X server may take to reach a field on a loaded machine.
const TYPING_WAIT_MS = 20000;

// Clicks into a text field, types the text on the keyboard and presses Enter.
export async function typeAndEnter(wd, xdotool, window, find, text) {
  await pointerClick(wd, xdotool, window, find);
  await until('the field to take the focus', () => wd.eval(`done(document.activeElement === (() => { ${find} })());`), TYPING_WAIT_MS);
  execFileSync(xdotool, ['type', '--delay', '15', text]);
  await until('the typed text in the field', () => wd.eval(`done((() => { ${find} })()?.value === arguments[0]);`, text), TYPING_WAIT_MS);
  execFileSync(xdotool, ['key', 'Return']);
}
