// The window keeps its place, in the real window under Xvfb: the first start opens at 800 × 600;
// moved and resized, then quit, the next start opens where it was; a damaged or out-of-reach saved
// place gives the first-start place and a line in the log; the folders the shell keeps are private.
//
//   node window_place_test.mjs --shell PATH [--xdotool PATH]
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { captureLauncher, crashVerdict } from './crash_capture.mjs';
import { Checks, args, until } from './harness.mjs';
import { shellWindows } from './pointer_path.mjs';

const checks = new Checks();
const opts = args();
const xdotool = opts.xdotool ?? 'xdotool';
const home = mkdtempSync(join(tmpdir(), 'velko-window-place-'));
const env = {
  ...process.env,
  XDG_DATA_HOME: join(home, 'data'),
  XDG_CACHE_HOME: join(home, 'cache'),
  XDG_STATE_HOME: join(home, 'state'),
  XDG_CONFIG_HOME: join(home, 'config'),
};
const placeFile = join(env.XDG_STATE_HOME, 'velko-music', 'window.json');

function geometry(window) {
  const text = execFileSync(xdotool, ['getwindowgeometry', '--shell', window]).toString();
  const value = (name) => Number(new RegExp(`${name}=(-?\\d+)`).exec(text)[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
}

let runs = 0;

// Starts the shell (behind the crash-capture launcher) and waits for its window.
async function start() {
  const before = shellWindows(xdotool);
  const capture = join(home, `capture-${(runs += 1)}`);
  const shell = spawn(captureLauncher(opts.shell, capture, {}), [], { env, stdio: 'ignore' });
  const run = { shell, capture, log: () => readFileSync(join(capture, 'shell.log'), 'utf8'),
    exited: new Promise((resolve) => shell.once('exit', (code, signal) => resolve({ code, signal }))) };
  run.window = await until('the window', () => shellWindows(xdotool).find((w) => !before.includes(w)) ?? null, 30000);
  // The interface gets a moment to draw; the window's first size is set before it maps.
  await new Promise((r) => setTimeout(r, 1500));
  return run;
}

async function quit(run) {
  execFileSync(xdotool, ['key', '--window', run.window, 'ctrl+q']);
  const end = await Promise.race([run.exited, new Promise((r) => setTimeout(() => r(null), 15000))]);
  if (!end) {
    run.shell.kill('SIGKILL');
    throw new Error('the shell did not quit on Ctrl+Q');
  }
  const crash = await crashVerdict(run.capture, opts.shell);
  if (crash) {
    checks.fail('the shell ended abnormally or a sanitizer reported');
    console.log(crash);
  }
  return end;
}

async function main() {
  try {
    const first = await start();
    const opened = geometry(first.window);
    checks.check('the first start opens at 800 × 600', opened.width === 800 && opened.height === 600, JSON.stringify(opened));
    execFileSync(xdotool, ['windowsize', '--sync', first.window, '1000', '700']);
    execFileSync(xdotool, ['windowmove', '--sync', first.window, '130', '90']);
    await new Promise((r) => setTimeout(r, 500));
    const left = geometry(first.window);
    const end = await quit(first);
    checks.check('Ctrl+Q ends the shell normally', end.code === 0, JSON.stringify(end));
    checks.check('the place is kept in the XDG state folder', existsSync(placeFile), placeFile);
    if (existsSync(placeFile)) {
      checks.check('the place file is private (0600)', (statSync(placeFile).mode & 0o777) === 0o600, (statSync(placeFile).mode & 0o777).toString(8));
    }

    const second = await start();
    const reopened = geometry(second.window);
    checks.check('the next start opens at the size and position it was closed at',
      reopened.width === left.width && reopened.height === left.height && reopened.x === left.x && reopened.y === left.y,
      JSON.stringify({ left, reopened }));
    await quit(second);

    for (const [name, text] of [
      ['a damaged place file', '{"width": 1000, "hei'],
      ['a place off every monitor', JSON.stringify({ width: 900, height: 700, x: 9000, y: 9000, maximized: false })],
    ]) {
      writeFileSync(placeFile, text);
      const run = await start();
      const place = geometry(run.window);
      checks.check(`${name} opens at the first-start size`, place.width === 800 && place.height === 600, JSON.stringify(place));
      checks.check(`${name} is named in the log`, /saved place/.test(run.log()), run.log().slice(-400));
      await quit(run);
    }

    for (const folder of [join(env.XDG_STATE_HOME, 'velko-music'), join(env.XDG_DATA_HOME, 'Velko Music'), join(env.XDG_CACHE_HOME, 'Velko Music'), join(env.XDG_CACHE_HOME, 'music.velko.desktop')]) {
      const mode = existsSync(folder) ? statSync(folder).mode & 0o777 : null;
      checks.check(`${folder.slice(home.length)} is private (0700)`, mode === 0o700, String(mode?.toString(8)));
    }
  } catch (error) {
    checks.fail(error);
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
