// The soak's desktop target: the shell's window under the virtual display, driven through
// WebKitWebDriver, its memory read from /proc as the resident size of the shell's process tree
// (the web and network processes included) and of the shell process alone.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, sleep } from '../shared/bench_support.mjs';
import { descendants, executable, rssKiB, treeRssKiB } from '../shared/process_tree.mjs';
import { installDay } from './day.mjs';

const DAY_SOURCE = `(${installDay})()`;
const STEP_TIMEOUT_MS = 120_000;

export async function openDesktop({ shell, account }) {
  const cache = mkdtempSync(join(tmpdir(), 'velko-soak-'));
  const port = await freePort();
  const driver = spawn(process.env.VELKO_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: cache },
  });
  const wd = new WebDriver(`http://127.0.0.1:${port}`);
  const stopAll = async () => {
    await wd.stop();
    driver.kill('SIGTERM');
    await sleep(300);
    rmSync(cache, { recursive: true, force: true });
  };
  try {
    await until('WebKitWebDriver', () =>
      fetch(`${wd.base}/status`).then(
        (r) => r.ok,
        () => false,
      ),
    );
    await wd.start(shell);
    await wd.call('POST', `${wd.session}/timeouts`, { script: STEP_TIMEOUT_MS });
    const pid = descendants(driver.pid).find((p) => executable(p) === shell);
    if (!pid) throw new Error(`no process for ${shell}`);
    await until('the interface to draw', () =>
      wd.run(`arguments[0](!!document.getElementById('root')?.children.length)`),
    );
    const target = {
      name: 'desktop',
      run(step, options) {
        // The window's content policy refuses eval; the driver's own script is not held to it.
        return wd.run(
          `const [name, values, done] = arguments;
           ${DAY_SOURCE};
           window.__soakDay.run(name, values).then(done);`,
          step,
          options ?? {},
        );
      },
      async sample() {
        const counts = await target.run('counts');
        return {
          treeRssMb: treeRssKiB(pid) / 1024,
          shellRssMb: rssKiB(pid) / 1024,
          processes: 1 + descendants(pid).length,
          documentNodes: counts.ok ? counts.note.domNodes : Number.NaN,
          mediaElements: counts.ok ? counts.note.mediaElements : Number.NaN,
        };
      },
      close: stopAll,
    };
    const signedIn = await target.run('signIn', account);
    if (!signedIn.ok) throw new Error(`signing in inside the window failed: ${signedIn.note}`);
    return target;
  } catch (error) {
    await stopAll();
    throw error;
  }
}

async function until(what, check, ms = 30_000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check().catch(() => false)) return;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}
