// What the feed benchmark and the feed trace share: the stand-in with its long benchmark feed, headless
// Chromium with the in-page probe, the demo listener signed in, and the feed opened in a page.
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { options } from '../shared/bench_support.mjs';
import { startService } from '../shared/service.mjs';
import { installProbe } from './probe.mjs';
import { launchChromium } from '../shared/chromium.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const webRoot = join(root, 'dist');
const serviceBin = process.env.VELKO_SERVICE_BIN ?? join(root, 'build/service/velko-service');
const demo = { email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' };
/** The header every non-GET request to the service carries. */
const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };

/** What is missing to run (the interface build, the service), as a sentence; null when nothing is. */
export function missingPart() {
  for (const [what, path] of [
    ['the interface build (dist/)', join(webRoot, 'index.html')],
    ['the stand-in service', serviceBin],
  ]) {
    if (!existsSync(path)) return `${what} is missing at ${path}: build it first`;
  }
  return null;
}

/** Calls a method of the in-page probe. */
export const bench = (page, method, ...values) =>
  page.evaluate(([name, list]) => window.__feedBench[name](...list), [method, values]);

/** Starts the service and the browser and signs the demo listener in; `close` ends both. */
export async function startFeedSession(port) {
  let service = null;
  let browser = null;
  const close = async () => {
    await browser?.close();
    await service?.stop();
  };
  try {
    service = await startService(serviceBin, { port, webRoot, benchSeeds: ['--seed-bench-posts'] });
    browser = await launchChromium();
    const context = await browser.newContext({
      viewport: { width: 1400, height: 900 },
      baseURL: service.origin,
    });
    await context.addInitScript(installProbe);
    const signIn = await context.request.post('/api/login/email/web', {
      headers: REQUEST_MARKER,
      data: demo,
    });
    if (!signIn.ok()) throw new Error(`sign-in failed with ${signIn.status()}: ${await signIn.text()}`);
    const openFeed = async () => {
      const page = await context.newPage();
      await page.goto('/home');
      await bench(page, 'ready');
      return page;
    };
    return { context, openFeed, close };
  } catch (error) {
    await close();
    throw error;
  }
}

/** `--name value` pairs of the command line as an object. */
export function commandLine() {
  return options();
}
