// The window as a desktop program, under Xvfb on a session bus of the test's own: a second launch
// leaves one window and brings it forward; a link handed to a second launch opens its screen in
// the first window, and anything else opens nothing; a message from a listener in Chromium, while
// the window shows another screen, becomes one desktop notification (a burst is one), and
// activating it opens the conversation.
//
//   node desktop_app_test.mjs --shell PATH --webdriver PATH --service PATH --dist DIR --api-origin ORIGIN
//                             --notifications PATH [--xdotool PATH]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeChromiumListener, directConversationWith, newChromiumListener, sayInChromium, userIdOf } from './chromium_listener.mjs';
import { captureLauncher, crashVerdict } from './crash_capture.mjs';
import {
  Checks, DEMO, args, bridgeChunk, loopbackOrigin, navigateInApp, openWindow, shellWindow, signInWindow, sleep,
  startService, stopProcess, until,
} from './harness.mjs';
import { shellWindows } from './pointer_path.mjs';

const checks = new Checks();
const launchFolders = [];
const check = checks.check.bind(checks);
const opts = args();
const xdotool = opts.xdotool ?? 'xdotool';

const here = (wd) => wd.eval('done(location.pathname);');
// Without a window manager the X server's input focus tells which window is in front.
const focusedWindow = () => execFileSync(xdotool, ['getwindowfocus', '-f']).toString().trim();
function focusElsewhere() {
  const root = /Window id: (0x[0-9a-f]+)/.exec(execFileSync('xwininfo', ['-root']).toString())[1];
  execFileSync(xdotool, ['windowfocus', String(Number(root))]);
}

let launches = 0;

// A second launch of the shell with `links` (behind the crash-capture launcher, its folder kept in
// `launchFolders`); it hands them to the running one and ends.
function launchAgain(env, links) {
  const capture = join(env.XDG_STATE_HOME, '..', `capture-launch-${(launches += 1)}`);
  launchFolders.push(capture);
  return new Promise((resolve) => {
    const second = spawn(captureLauncher(opts.shell, capture, {}), links, { env, stdio: 'ignore' });
    const timer = setTimeout(() => {
      second.kill('SIGKILL');
      resolve('still running after 20 s');
    }, 20000);
    second.once('exit', (code, signal) => {
      clearTimeout(timer);
      resolve(signal ?? code);
    });
  });
}

// The desktop notification server: every Notify call it saw, and a way to click one.
async function startNotificationServer(binary) {
  const server = spawn(binary, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const seen = [];
  let buffer = '';
  server.stdout.on('data', (chunk) => {
    buffer += chunk;
    for (let end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
      const line = buffer.slice(0, end);
      buffer = buffer.slice(end + 1);
      if (line === 'ready') seen.ready = true;
      else if (line.startsWith('{')) seen.push(JSON.parse(line));
    }
  });
  await until('the notification server', () => seen.ready, 10000, 50);
  return {
    server,
    notified: () => seen.filter((event) => event.notify).map((event) => event.notify),
    click: (id) => server.stdin.write(`invoke ${id} default\n`),
  };
}

async function checkOneInstance(ctx) {
  focusElsewhere();
  const ended = await launchAgain(ctx.env, []);
  check('a second launch ends at once, leaving the work to the first', ended === 0, String(ended));
  const windows = await until('the window to take the focus', () => {
    const open = shellWindows(xdotool);
    return open.length === 1 && focusedWindow() === open[0] ? open : null;
  }, 10000).catch(() => shellWindows(xdotool));
  check('there is still one window, and it has the focus', windows.length === 1 && focusedWindow() === windows[0],
    JSON.stringify({ windows, focused: focusedWindow() }));
}

async function checkLinks(ctx) {
  // Another listener's profile: the own one moves on to /me as soon as it loads.
  for (const [link, screen] of [[`${ctx.api}/u/lena`, '/u/lena'], ['velko-music:/tracks/trk_low_tide', '/tracks/trk_low_tide']]) {
    const ended = await launchAgain(ctx.env, [link]);
    const shown = await until(`${screen} in the first window`, async () => ((await here(ctx.wd)) === screen ? screen : null), 15000)
      .catch(async () => here(ctx.wd));
    check(`a link given to a second launch (${link}) opens ${screen} in the first window`, ended === 0 && shown === screen,
      JSON.stringify({ ended, shown }));
    await ctx.wd.eval(`window.__velkoSamePage = true; done(true);`);
  }
  check('the links opened without a reload of the interface', await ctx.wd.eval('done(window.__velkoSamePage === true);'));
  check('one window all along', shellWindows(xdotool).length === 1, JSON.stringify(shellWindows(xdotool)));

  const before = await here(ctx.wd);
  for (const refused of ['https://evil.example/u/demo', `${ctx.api}/settings`, 'velko://localhost/u/demo', 'javascript:alert(1)']) {
    await launchAgain(ctx.env, [refused]);
  }
  await sleep(1500);
  check('links to other hosts and other screens open nothing', (await here(ctx.wd)) === before, await here(ctx.wd));
  const log = readFileSync(join(ctx.capture, 'shell.log'), 'utf8');
  check('each refused link is named in the log', (log.match(/not opened: /g) ?? []).length >= 4, log.slice(-600));
}

// A person's window (the engine grants no notifications to a window under automation): the
// automated one is closed, and the shell starts again with its folders, so it is signed in.
async function checkNotifications(ctx) {
  await ctx.wd.stop();
  process.kill(Number(readFileSync(join(ctx.capture, 'shell.pid'), 'utf8')), 'SIGTERM');
  await until('the automated window to close', () => shellWindows(xdotool).length === 0, 15000);
  const person = spawn(captureLauncher(opts.shell, ctx.personCapture, {}), [], { env: ctx.env, stdio: 'ignore' });
  ctx.cleanups.push(() => person.kill('SIGTERM'));
  const window = await until("the person's window", () => shellWindows(xdotool)[0] ?? null, 30000);
  const other = await newChromiumListener(ctx.api, 'notifier');
  ctx.cleanups.push(() => closeChromiumListener(other));
  const conversation = await directConversationWith(other, await userIdOf(other, DEMO.username));
  // The window signed in and its realtime channel up: it asked for the inbox.
  await until('the window to load its inbox', () => ctx.asked.some((line) => line.includes('GET /api/inbox')), 30000);
  await sleep(1500);
  await other.page.goto(`/inbox/${conversation}`);
  await other.page.getByRole('textbox', { name: 'Message', exact: true }).waitFor({ timeout: 30000 });
  const before = ctx.notifications.notified().length;
  const texts = [`first ${Date.now().toString(36)}`, 'second in the burst', 'third in the burst'];
  for (const text of texts) await sayInChromium(other.page, text);
  const notice = await until('a desktop notification', () => ctx.notifications.notified()[before] ?? null, 20000).catch(() => null);
  await sleep(2500);
  const all = ctx.notifications.notified().slice(before);
  const profile = await (await other.context.request.get(`/api/users/${other.listener.username}`)).json();
  const sender = profile.result?.user?.display_name || other.listener.username;
  check('a message while the window shows another screen becomes a desktop notification with the sender and the text',
    !!notice && notice.summary === sender && notice.body === texts[0], JSON.stringify({ sender, all }));
  check('a burst in one conversation is one notification', all.length === 1, JSON.stringify(all));
  check('the notification comes from the application, with an action to open it',
    notice?.app === 'Velko Music' && notice.actions.includes('default'), JSON.stringify(notice));
  if (!notice) return;
  focusElsewhere();
  const asked = ctx.asked.length;
  ctx.notifications.click(notice.id);
  const opened = await until('the conversation to open', () =>
    ctx.asked.slice(asked).some((line) => line.includes(`GET /api/conversations/${conversation}`)), 15000).catch(() => false);
  check('activating the notification opens the conversation in the window (its thread is asked for)', opened,
    ctx.asked.slice(asked).join('').slice(0, 600));
  check('and brings the window forward', await until('the focus', () => focusedWindow() === window, 5000).catch(() => false),
    focusedWindow());
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'velko-desktop-app-'));
  const cleanups = [];
  const children = [];
  const capture = join(work, 'capture');
  try {
    const { origin: api, port } = loopbackOrigin(opts['api-origin']);
    const service = await startService(process.env.VELKO_SERVICE_BIN || opts.service, { port, dist: opts.dist });
    children.push(service);
    // The stand-in's request log: what the window asked for.
    const asked = [];
    service.stderr.on('data', (chunk) => asked.push(String(chunk)));
    const notifications = await startNotificationServer(opts.notifications);
    children.push(notifications.server);
    const env = {
      XDG_CACHE_HOME: join(work, 'cache'), XDG_DATA_HOME: join(work, 'data'), XDG_STATE_HOME: join(work, 'state'),
      XDG_CONFIG_HOME: join(work, 'config'),
    };
    const { wd, driver } = await openWindow({ webdriver: opts.webdriver, shell: opts.shell, env, capture });
    children.push(driver);
    cleanups.push(() => wd.stop());
    await signInWindow(wd, { chunk: bridgeChunk(opts.dist), api, path: '/home' });
    const ctx = { api, wd, env: { ...process.env, ...env }, capture, personCapture: join(work, 'capture-person'), notifications, cleanups, asked };
    for (const [name, step] of [['one instance', checkOneInstance], ['links', checkLinks], ['notifications', checkNotifications]]) {
      try {
        await step(ctx);
      } catch (error) {
        checks.fail(`${name}: ${error?.stack ?? error}`);
      }
    }
  } catch (error) {
    checks.fail(error);
  } finally {
    for (const cleanup of cleanups.reverse()) await cleanup();
    for (const child of children.reverse()) await stopProcess(child, 3000);
    for (const folder of [capture, join(work, 'capture-person'), ...launchFolders]) {
      const crash = await crashVerdict(folder, opts.shell);
      if (!crash) continue;
      checks.fail(`the shell (${folder}) ended abnormally`);
      console.log(crash);
    }
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
