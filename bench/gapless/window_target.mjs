// The benchmark's desktop-window target: the shell under WebKitWebDriver (through the window tests'
// harness), signed in as the demo listener, its sound going to the benchmark's sound server, keys
// and clicks given by the X server as a person would.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  bridgeChunk,
  openWindow,
  pointerClick,
  shellWindow,
  signInWindow,
  stopProcess,
} from '../../shell/tests/desktop/harness.mjs';
import { descendants, executable, residentKiB } from '../shared/process_tree.mjs';
import { ALBUM_PATH, storedPreferences } from './album_session.mjs';

const OUTPUT_KEY = 'velko-player-output';
const SHELL_EXIT_WAIT_MS = 10_000;

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

/**
 * Stops the driver and waits until the shell it started has gone: the application is unique on the
 * session bus, so a window opened while the last one still ends would be handed to that one.
 */
async function closeWindow(wd, driver) {
  const shells = descendants(driver.pid).filter((pid) => !executable(pid).endsWith('WebKitWebProcess'));
  await wd.stop().catch(() => undefined);
  await stopProcess(driver, 3000);
  const until = Date.now() + SHELL_EXIT_WAIT_MS;
  while (shells.some(alive) && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
  for (const pid of shells.filter(alive)) process.kill(pid, 'SIGKILL');
}
const PLAY_BUTTON = `return [...document.querySelectorAll('main button')].find((b) => b.textContent.trim() === 'Play');`;
const TITLE = `done(document.querySelector('[aria-label="Player"] .player-info__title')?.textContent ?? '');`;

export async function openDesktopWindow({
  shell,
  webdriver,
  xdotool,
  dist,
  api,
  soundEnv,
  output,
  crossfadeSeconds,
}) {
  const home = mkdtempSync(join(tmpdir(), 'velko-gapless-window-'));
  const env = {
    XDG_CACHE_HOME: home,
    XDG_DATA_HOME: home,
    XDG_CONFIG_HOME: join(home, 'config'),
    ...soundEnv,
  };
  const { wd, driver } = await openWindow({ webdriver, shell, env, capture: join(home, 'capture') });
  try {
    await wd.eval(
      `const [prefs, key, value] = arguments;
       localStorage.setItem('velko-ui-preferences', prefs);
       if (value === 'element') localStorage.setItem(key, value); else localStorage.removeItem(key);
       done(true);`,
      storedPreferences(crossfadeSeconds),
      OUTPUT_KEY,
      output,
    );
    await signInWindow(wd, { chunk: bridgeChunk(dist), api, path: ALBUM_PATH });
    const window = shellWindow(xdotool);
    await pointerClick(wd, xdotool, window, PLAY_BUTTON);
    return {
      name: 'window',
      wd,
      title: () => wd.eval(TITLE).catch(() => ''),
      pressRight: async () => execFileSync(xdotool, ['key', '--window', window, 'Right']),
      /** Resident memory of the window's web processes. */
      memoryKiB: () =>
        descendants(driver.pid)
          .filter((pid) => executable(pid).endsWith('WebKitWebProcess'))
          .reduce((sum, pid) => sum + residentKiB(pid).rss, 0),
      close: async () => {
        await closeWindow(wd, driver);
        rmSync(home, { recursive: true, force: true });
      },
    };
  } catch (error) {
    await closeWindow(wd, driver);
    rmSync(home, { recursive: true, force: true });
    throw error;
  }
}
