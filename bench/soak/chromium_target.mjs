// The soak's Chromium target: one page of the web setting, signed in as the demo listener, its
// memory read through a CDP session after a forced collection.
import { launchChromium } from '../shared/chromium.mjs';
import { installDay } from './day.mjs';
import { countByConstructor, heapParts, retainerPaths, takeSnapshot } from './heap_snapshot.mjs';
import { collectWithCensus, optimisedCodeBytes } from './object_stats.mjs';
import { retained } from './retained.mjs';

const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };
const DAY_SOURCE = `(${installDay})()`;

/**
 * `snapshots`: every sample also takes a heap snapshot and splits the live objects into code,
 * object shapes and the page's own values, and the target can count what the heap holds (for the
 * comparison of the run's start with its end), so that a growing heap can be placed. A snapshot's
 * collections throw away much of the interface's compiled code, which the engine compiles back
 * over the next hundred cycles or so: with snapshots, the JS heap rises through the run for that
 * reason alone, and its growth is not the figure the budget is judged on.
 */
export async function openChromium({ origin, account, startPath, snapshots = false }) {
  const browser = await launchChromium({ args: ['--autoplay-policy=no-user-gesture-required'] });
  try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, baseURL: origin });
    const signIn = await context.request.post('/api/login/email/web', {
      headers: REQUEST_MARKER,
      data: account,
    });
    if (!signIn.ok()) throw new Error(`sign-in failed with ${signIn.status()}: ${await signIn.text()}`);
    const page = await context.newPage();
    await page.goto(startPath);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    let census = new Map();
    return {
      name: 'chromium',
      // The day is installed once per document and each step is called with its values as
      // arguments: a new script text per call would leave one compiled script per step in the heap.
      async run(step, options) {
        if (!(await page.evaluate(() => typeof window.__soakDay === 'object')))
          await page.evaluate(DAY_SOURCE);
        return page.evaluate(([name, values]) => window.__soakDay.run(name, values), [step, options ?? {}]);
      },
      /**
       * JS heap after a forced collection (and the optimising compilers' share of it, from the
       * engine's census of that collection), DOM nodes, listeners and detached nodes.
       */
      async sample() {
        census = await collectWithCensus(cdp);
        const optimisedMb = census.size ? optimisedCodeBytes(census) / 1e6 : Number.NaN;
        const { metrics } = await cdp.send('Performance.getMetrics');
        const metric = (name) => metrics.find((m) => m.name === name)?.value ?? Number.NaN;
        const counts = await this.run('counts');
        const detached = await detachedNodes(cdp);
        const documentNodes = counts.ok ? counts.note.domNodes : Number.NaN;
        const parts = snapshots ? heapParts(countByConstructor(await takeSnapshot(cdp))) : null;
        const partMb = (name) => (parts ? parts[name] / 1e6 : Number.NaN);
        const jsHeapMb = metric('JSHeapUsedSize') / 1e6;
        return {
          jsHeapMb,
          optimisedCodeMb: optimisedMb,
          heapApartFromOptimisedMb: jsHeapMb - optimisedMb,
          liveCodeMb: partMb('code'),
          liveShapesMb: partMb('shapes'),
          liveValuesMb: partMb('values'),
          domNodes: metric('Nodes'),
          documentNodes,
          detachedNodes: detached,
          interfaceNodes: documentNodes + detached,
          listeners: metric('JSEventListeners'),
          documents: metric('Documents'),
          mediaElements: counts.ok ? counts.note.mediaElements : Number.NaN,
        };
      },
      /** The engine's census of the last sample's collection: live bytes and objects by type. */
      census: () => census,
      ...(snapshots ? heapComparison(cdp) : {}),
      async close() {
        await browser.close();
      },
    };
  } catch (error) {
    await browser.close();
    throw error;
  }
}

/** What the heap holds, for the comparison of the run's start with its end. */
function heapComparison(cdp) {
  return {
    retained() {
      return retained(cdp);
    },
    async heldCounts() {
      return countByConstructor(await takeSnapshot(cdp));
    },
    heldLabel: 'heap snapshot',
    splitHeld: heapParts,
    /** The reference chains that keep objects named like `needle` alive. */
    async retainerPaths(needle) {
      return retainerPaths(await takeSnapshot(cdp), needle);
    },
  };
}

/**
 * DOM nodes no longer in a document but still held (newer Chromium only; otherwise NaN). The
 * DOM domain keeps every node it has named to the inspector alive until it is disabled, so it is
 * on only for the count: left on, it alone would hold every detached node it ever reported.
 */
async function detachedNodes(cdp) {
  try {
    // Only an enabled domain forgets its nodes when disabled.
    await cdp.send('DOM.enable');
    const { detachedNodes: nodes } = await cdp.send('DOM.getDetachedDomNodes');
    return nodes.length;
  } catch {
    return Number.NaN;
  } finally {
    await cdp.send('DOM.disable').catch(() => undefined);
  }
}
