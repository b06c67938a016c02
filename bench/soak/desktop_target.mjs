// The soak's desktop target: the shell's window under the virtual display, driven through
// WebKitWebDriver, its memory read from /proc as the resident size of the shell's process tree
// (the web and network processes included) and of the shell process alone.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, sleep } from '../shared/bench_support.mjs';
import { descendants, executable, mappingsKiB, residentKiB } from '../shared/process_tree.mjs';
import { installDay } from './day.mjs';

const DAY_SOURCE = `(${installDay})()`;
const STEP_TIMEOUT_MS = 120_000;
// Seen once: a step whose script never answered, the driver's own timeout not firing, for over
// twenty minutes. A command is given up a little after the driver should have.
const COMMAND_TIMEOUT_MS = STEP_TIMEOUT_MS + 30_000;

export async function openDesktop({ shell, account }) {
  const cache = mkdtempSync(join(tmpdir(), 'velko-soak-'));
  const port = await freePort();
  const driver = spawn(process.env.VELKO_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: cache },
  });
  const wd = new WebDriver(`http://127.0.0.1:${port}`, { timeoutMs: COMMAND_TIMEOUT_MS });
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
          ...treeMemoryMb(pid),
          documentNodes: counts.ok ? counts.note.domNodes : Number.NaN,
          mediaElements: counts.ok ? counts.note.mediaElements : Number.NaN,
        };
      },
      /** Resident memory by process and mapping, as counts that the run's end is compared with. */
      async heldCounts() {
        const counts = new Map();
        for (const p of [pid, ...descendants(pid)]) {
          for (const [name, { count, kib }] of mappingsKiB(p)) {
            const key = `${roleOf(p, pid)} ${name}`;
            const entry = counts.get(key) ?? { count: 0, bytes: 0 };
            entry.count += count;
            entry.bytes += kib * 1024;
            counts.set(key, entry);
          }
        }
        return counts;
      },
      heldLabel: 'resident memory by process and mapping',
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

/** WebKit's helper processes, told apart by their executable's name. */
const HELPERS = [
  ['web', /WebKitWebProcess$/],
  ['network', /WebKitNetworkProcess$/],
];

/** What a process of the shell's tree is: the shell, WebKit's web or network process, or other. */
function roleOf(p, shellPid) {
  if (p === shellPid) return 'shell';
  return HELPERS.find(([, name]) => name.test(executable(p)))?.[0] ?? 'other';
}

/**
 * Resident memory of the shell's process tree (MB): in all, per process (the shell, WebKit's web
 * and network processes) and per kind of page over the whole tree, so that growth can be placed.
 */
function treeMemoryMb(pid) {
  const mb = (kib) => kib / 1024;
  const tree = [pid, ...descendants(pid)];
  const figures = {
    treeRssMb: 0,
    shellRssMb: 0,
    webRssMb: 0,
    networkRssMb: 0,
    anonMb: 0,
    fileMb: 0,
    shmemMb: 0,
    threads: 0,
  };
  for (const p of tree) {
    const m = residentKiB(p);
    figures.treeRssMb += mb(m.rss);
    figures.anonMb += mb(m.anon);
    figures.fileMb += mb(m.file);
    figures.shmemMb += mb(m.shmem);
    figures.threads += m.threads;
    const role = roleOf(p, pid);
    if (role !== 'other') figures[`${role}RssMb`] += mb(m.rss);
  }
  return { ...figures, processes: tree.length };
}

async function until(what, check, ms = 30_000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check().catch(() => false)) return;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}
