// V8's own census of the live heap by object type, read through Chromium's tracing (the
// `v8.gc_stats` category) during a forced collection. Unlike a heap snapshot it needs no extra
// collections of its own, so taking it every sample leaves the compiled code as it is, and it
// tells the optimising compilers' machine code apart from everything else.

const CATEGORY = 'disabled-by-default-v8.gc_stats';
const EVENT = 'V8.GC_Objects_Stats';

/**
 * What the optimising compilers (Maglev, Turbofan) made and what lives only with it: the engine
 * compiles more of the interface's functions this way the longer it runs, up to a bound set by
 * the interface's own code.
 */
export const OPTIMISED_CODE_TYPES = [
  'MAGLEV',
  'TURBOFAN_JS',
  'DEOPTIMIZATION_DATA_TYPE',
  'OPTIMIZED_CODE_LITERALS_TYPE',
];

/**
 * Forces a collection as `HeapProfiler.collectGarbage` does, traced, and returns the live objects
 * by type of its last full collection: `Map(type -> {bytes, count})`, empty when the browser
 * sent no census.
 */
export async function collectWithCensus(cdp) {
  const events = [];
  const onData = ({ value }) => events.push(...value.filter((event) => event.name === EVENT));
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  cdp.on('Tracing.dataCollected', onData);
  try {
    await cdp.send('Tracing.start', {
      traceConfig: { includedCategories: [CATEGORY], excludedCategories: ['*'] },
      transferMode: 'ReportEvents',
    });
    try {
      await cdp.send('HeapProfiler.collectGarbage');
    } finally {
      await cdp.send('Tracing.end');
      await complete;
    }
  } finally {
    cdp.off('Tracing.dataCollected', onData);
  }
  return censusOf(events);
}

/** The live census of the last collection among trace events (one per full collection). */
export function censusOf(events) {
  const last = events
    .filter((event) => event.name === EVENT && typeof event.args?.live === 'string')
    .map((event) => JSON.parse(event.args.live))
    .sort((a, b) => a.id - b.id)
    .at(-1);
  const census = new Map();
  for (const [type, entry] of Object.entries(last?.type_data ?? {})) {
    if (entry.overall > 0) census.set(type, { bytes: entry.overall, count: entry.count });
  }
  return census;
}

/** Bytes of the optimising compilers' code and data in a census. */
export function optimisedCodeBytes(census) {
  return OPTIMISED_CODE_TYPES.reduce((sum, type) => sum + (census.get(type)?.bytes ?? 0), 0);
}

/** The types whose bytes changed most between two censuses, largest change first. */
export function censusChanges(before, after, limit = 12) {
  const types = new Set([...before.keys(), ...after.keys()]);
  return [...types]
    .map((type) => {
      const was = before.get(type) ?? { bytes: 0, count: 0 };
      const is = after.get(type) ?? { bytes: 0, count: 0 };
      return { type, before: was, after: is, bytesAdded: is.bytes - was.bytes };
    })
    .filter((change) => change.bytesAdded !== 0)
    .sort((a, b) => Math.abs(b.bytesAdded) - Math.abs(a.bytesAdded))
    .slice(0, limit);
}
