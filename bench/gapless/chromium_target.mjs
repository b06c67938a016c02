// The benchmark's Chromium target: the web setting served by the stand-in, signed in as the demo
// listener, its sound going to the benchmark's sound server.
import { readFileSync } from 'node:fs';
import { launchChromium } from '../shared/chromium.mjs';
import { descendants, residentKiB } from '../shared/process_tree.mjs';
import { ALBUM_PATH, storedPreferences } from './album_session.mjs';

const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };
const OUTPUT_KEY = 'velko-player-output';

function isRenderer(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
  } catch {
    return false;
  }
}

/** `output`: 'seamless' (the player as shipped) or 'element' (the media element alone, as before). */
export async function openChromium({ origin, account, soundEnv, output, crossfadeSeconds }) {
  const saved = { ...process.env };
  Object.assign(process.env, soundEnv);
  // Playwright mutes a headless browser unless told not to.
  const browser = await launchChromium({
    args: ['--autoplay-policy=no-user-gesture-required'],
    ignoreDefaultArgs: ['--mute-audio'],
  });
  process.env = saved;
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, baseURL: origin });
  const reply = await context.request.post('/api/login/email/web', {
    headers: REQUEST_MARKER,
    data: account,
  });
  if (!reply.ok()) throw new Error(`sign-in failed with ${reply.status()}`);
  await context.addInitScript(
    ([prefs, key, value]) => {
      localStorage.setItem('velko-ui-preferences', prefs);
      if (value === 'element') localStorage.setItem(key, value);
      else localStorage.removeItem(key);
    },
    [storedPreferences(crossfadeSeconds), OUTPUT_KEY, output],
  );
  const page = await context.newPage();
  await page.goto(ALBUM_PATH);
  await page.getByRole('button', { name: 'Play', exact: true }).first().click();
  // Playwright starts the browser as a child of this process.
  const browserPid = process.pid;
  return {
    name: 'Chromium',
    title: () =>
      page
        .locator('[aria-label="Player"] .player-info__title')
        .first()
        .textContent({ timeout: 1000 })
        .then((t) => t ?? '')
        .catch(() => ''),
    pressRight: () => page.keyboard.press('ArrowRight'),
    /** Resident memory of the page's renderer processes. */
    memoryKiB: () => {
      const pids = browserPid ? descendants(browserPid).filter(isRenderer) : [];
      return pids.reduce((sum, pid) => sum + residentKiB(pid).rss, 0);
    },
    close: () => browser.close(),
  };
}
