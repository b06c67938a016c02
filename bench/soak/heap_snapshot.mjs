// Chromium heap snapshots through a CDP session: objects counted by constructor name, and the
// difference between two such counts, so that what a long session keeps can be named.

const COUNTED_TYPES = new Set(['object', 'closure', 'native', 'array', 'regexp']);

/** Takes a heap snapshot of the page (after a collection) and returns its parsed JSON. */
export async function takeSnapshot(cdp) {
  const chunks = [];
  const onChunk = ({ chunk }) => chunks.push(chunk);
  cdp.on('HeapProfiler.addHeapSnapshotChunk', onChunk);
  try {
    await cdp.send('HeapProfiler.enable');
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false, captureNumericValue: false });
  } finally {
    cdp.off('HeapProfiler.addHeapSnapshotChunk', onChunk);
  }
  return JSON.parse(chunks.join(''));
}

/**
 * Live objects of a snapshot counted by `type:name` (the constructor's name for objects, the
 * function's for closures, "Detached …" for DOM nodes no longer in a document), with their
 * self sizes.
 */
export function countByConstructor(snapshot) {
  const { meta } = snapshot.snapshot;
  const fields = meta.node_fields;
  const width = fields.length;
  const typeAt = fields.indexOf('type');
  const nameAt = fields.indexOf('name');
  const sizeAt = fields.indexOf('self_size');
  const typeNames = meta.node_types[typeAt];
  const counts = new Map();
  const { nodes, strings } = snapshot;
  for (let i = 0; i < nodes.length; i += width) {
    const type = typeNames[nodes[i + typeAt]];
    if (!COUNTED_TYPES.has(type)) continue;
    const key = `${type}:${strings[nodes[i + nameAt]]}`;
    const entry = counts.get(key) ?? { count: 0, bytes: 0 };
    entry.count += 1;
    entry.bytes += nodes[i + sizeAt];
    counts.set(key, entry);
  }
  return counts;
}

/** The constructors whose count grew from `before` to `after`, most grown first. */
export function diffCounts(before, after, limit = 25) {
  const rows = [];
  for (const [key, now] of after) {
    const then = before.get(key) ?? { count: 0, bytes: 0 };
    const added = now.count - then.count;
    if (added > 0)
      rows.push({ key, before: then.count, after: now.count, added, bytesAdded: now.bytes - then.bytes });
  }
  rows.sort((a, b) => b.added - a.added || b.bytesAdded - a.bytesAdded);
  return rows.slice(0, limit);
}
