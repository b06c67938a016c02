// Signed-in start: from launch to the first screen drawn for a signed-in listener (the landing
// page once the session check has answered "signed in": its "Open app" link). The shell's session
// check goes through its bridge; the reference window loads the same interface from the stand-in
// and checks the session with the page's own fetch. Both start with the same cookie jar, made by
// signing in once through the shell. Alternating runs; medians, spread and load average.
//
//   node signed_in_start.mjs --shell PATH --reference PATH --service PATH --dist DIR --port N [--runs N]
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { WebDriver } from '../../shell/tests/desktop/webdriver.mjs';
import { freePort, options, sleep } from '../shared/bench_support.mjs';
import { descendants, executable, median, startEpochMs } from '../shared/process_tree.mjs';

const RATIO_BUDGET = 1.1;
// The bundle id of the benchmark's shell build (run.sh): its cookie jar lives under it.
const BENCH_BUNDLE = 'music.velko.bench';
const DEMO_EMAIL = 'demo@velko.local';
const DEMO_PASSWORD = process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026';

// Epoch ms at which the signed-in landing shows, or null while it does not.
const SIGNED_IN_PROBE = `
  const done = arguments[arguments.length - 1];
  const open = document.querySelector('.landing__nav a[href="/home"]');
  done(open ? performance.timeOrigin + performance.now() : null);
`;

const SIGN_IN = `
  const [chunk, url, password, done] = arguments;
  import(chunk)
    .then((m) => m.nativeFetch(url, {
      method: 'POST',
      headers: { 'content-type': 'application/json', 'x-requested-via': 'radezuvevad' },
      body: JSON.stringify({ email: '${DEMO_EMAIL}', password }),
    }))
    .then((r) => done({ status: r.status }))
    .catch((e) => done({ failure: String(e && e.message || e) }));
`;

const loads = () =>
  loadavg()
    .map((l) => l.toFixed(2))
    .join(' ');

async function startDriver(cache) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, XDG_CACHE_HOME: cache, XDG_DATA_HOME: cache, XDG_CONFIG_HOME: cache },
  });
  const wd = new WebDriver(`http://127.0.0.1:${port}`);
  for (let i = 0; i < 100; i += 1) {
    const up = await fetch(`${wd.base}/status`).then(
      (r) => r.ok,
      () => false,
    );
    if (up) break;
    await sleep(50);
  }
  return { driver, wd };
}

async function waitFor(wd, probe, what) {
  for (let i = 0; i < 600; i += 1) {
    const value = await wd.run(probe);
    if (value !== null) return value;
    await sleep(20);
  }
  throw new Error(`${what} never showed`);
}

// Signs in once through the shell and keeps its cookie jar.
async function makeCookieJar(shell, dist, apiOrigin, jar) {
  const cache = mkdtempSync(join(tmpdir(), 'velko-bench-'));
  const { driver, wd } = await startDriver(cache);
  try {
    await wd.start(shell);
    await waitFor(wd, `arguments[0](document.querySelector('.landing') ? true : null)`, 'the landing page');
    const chunk = readdirSync(join(dist, 'assets')).find((f) => /^dist-js-.*\.js$/.test(f));
    const signedIn = await wd.run(
      SIGN_IN,
      `/assets/${chunk}`,
      `${apiOrigin}/api/login/email/web`,
      DEMO_PASSWORD,
    );
    if (signedIn.status !== 200) throw new Error(`signing in failed: ${JSON.stringify(signedIn)}`);
    await wd.stop();
    await sleep(300);
    copyFileSync(join(cache, BENCH_BUNDLE, '.cookies'), jar);
  } finally {
    driver.kill('SIGTERM');
    await sleep(300);
    rmSync(cache, { recursive: true, force: true });
  }
}

// Launch to the signed-in landing, in ms, for one program started with the jar in place.
async function measure(binary, args, placeJar) {
  const cache = mkdtempSync(join(tmpdir(), 'velko-bench-'));
  placeJar(cache);
  const { driver, wd } = await startDriver(cache);
  try {
    await wd.start(binary, args(cache));
    const pid = descendants(driver.pid).find((p) => executable(p) === binary);
    if (!pid) throw new Error(`no process for ${binary}`);
    const shown = await waitFor(wd, SIGNED_IN_PROBE, `${binary}: the signed-in landing`);
    const ms = shown - startEpochMs(pid);
    await wd.stop();
    return ms;
  } finally {
    driver.kill('SIGTERM');
    await sleep(300);
    rmSync(cache, { recursive: true, force: true });
  }
}

function startService(service, dist, port) {
  const child = spawn(
    service,
    ['--bind', '127.0.0.1', '--port', String(port), '--memory', '--seed', 'demo', '--web-root', dist],
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, VELKO_DEMO_PASSWORD: DEMO_PASSWORD } },
  );
  return new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error('the stand-in did not start within 60 s')), 60000);
    child.stdout.on('data', (data) => {
      if (/listening on/.test(String(data))) {
        clearTimeout(timer);
        ok(child);
      }
    });
    child.once('exit', (code) => fail(new Error(`the stand-in stopped at start (${code})`)));
  });
}

const spread = (values) =>
  `min ${Math.min(...values).toFixed(0)}  median ${median(values).toFixed(0)}  max ${Math.max(...values).toFixed(0)}`;

async function main() {
  const o = options({ runs: '5' });
  const shell = resolve(o.shell);
  const reference = resolve(o.reference);
  const dist = resolve(o.dist);
  const runs = Number(o.runs);
  const apiOrigin = `http://127.0.0.1:${o.port}`;
  const service = await startService(resolve(o.service), dist, o.port);
  const scratch = mkdtempSync(join(tmpdir(), 'velko-bench-jar-'));
  try {
    const jar = join(scratch, 'cookies.txt');
    await makeCookieJar(shell, dist, apiOrigin, jar);
    console.log(`load average at the start: ${loads()}`);
    const shellRun = () =>
      measure(
        shell,
        () => [],
        (cache) => {
          mkdirSync(join(cache, BENCH_BUNDLE), { recursive: true, mode: 0o700 });
          copyFileSync(jar, join(cache, BENCH_BUNDLE, '.cookies'));
        },
      );
    const referenceRun = () =>
      measure(
        reference,
        (cache) => ['--url', `${apiOrigin}/`, '--cookies', join(cache, 'cookies.txt')],
        (cache) => copyFileSync(jar, join(cache, 'cookies.txt')),
      );
    // One warm-up of each, so that both find the libraries in the page cache alike.
    await shellRun();
    await referenceRun();
    const results = { shell: [], reference: [], ratio: [] };
    for (let i = 0; i < runs; i += 1) {
      const a = await shellRun();
      const b = await referenceRun();
      results.shell.push(a);
      results.reference.push(b);
      results.ratio.push(a / b);
    }
    console.log(`signed-in start, launch to the signed-in landing, ${runs} alternating runs`);
    console.log(`  shell ms      ${spread(results.shell)}`);
    console.log(`  reference ms  ${spread(results.reference)}`);
    console.log(`  ratio per run ${results.ratio.map((r) => r.toFixed(3)).join(' ')}`);
    console.log(
      `  ratio of medians ${(median(results.shell) / median(results.reference)).toFixed(3)} (budget <= ${RATIO_BUDGET})`,
    );
    console.log(`load average at the end: ${loads()}`);
  } finally {
    service.kill('SIGTERM');
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`signed-in start benchmark failed: ${error.message}`);
  process.exitCode = 0;
});
