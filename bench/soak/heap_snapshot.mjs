// Chromium heap snapshots through a CDP session: objects counted by constructor name, and the
// difference between two such counts, so that what a long session keeps can be named.

// Everything but the snapshot's own grouping nodes: strings and compiled code grow too.
const UNCOUNTED_TYPES = new Set(['synthetic', 'hidden']);
const VALUE_TYPES = new Set([
  'string',
  'concatenated string',
  'sliced string',
  'number',
  'heap number',
  'bigint',
]);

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
 * function's for closures and code, the element for DOM nodes), strings and numbers by their type
 * alone, with their self sizes.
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
    if (UNCOUNTED_TYPES.has(type)) continue;
    // A string's name is its text: strings (and numbers) are counted by their type alone.
    const key = VALUE_TYPES.has(type) ? `${type}s` : `${type}:${strings[nodes[i + nameAt]]}`;
    const entry = counts.get(key) ?? { count: 0, bytes: 0 };
    entry.count += 1;
    entry.bytes += nodes[i + sizeAt];
    counts.set(key, entry);
  }
  return counts;
}

/**
 * Bytes of a count by constructor (see `countByConstructor`) by part of the heap: compiled code
 * (bytecode, machine code, feedback and function metadata: what the engine adds as it optimises),
 * object shapes (the engine's hidden classes), the page's own values (objects, closures, arrays,
 * strings: what the interface keeps), and native nodes, which live outside the JS heap (the
 * renderer's DOM and its own objects, the inspector's buffers).
 */
export function heapParts(counts) {
  const parts = { code: 0, shapes: 0, values: 0, native: 0 };
  for (const [key, { bytes }] of counts) {
    if (key.startsWith('code:')) parts.code += bytes;
    else if (key.startsWith('object shape:')) parts.shapes += bytes;
    else if (key.startsWith('native:')) parts.native += bytes;
    else parts.values += bytes;
  }
  return parts;
}

/**
 * The constructors whose count or size grew from `before` to `after`, most bytes added first;
 * `only` narrows the keys looked at (to one part of the heap, say).
 */
export function diffCounts(before, after, { limit = 25, only = () => true } = {}) {
  const rows = [];
  for (const [key, now] of after) {
    if (!only(key)) continue;
    const then = before.get(key) ?? { count: 0, bytes: 0 };
    const added = now.count - then.count;
    const bytesAdded = now.bytes - then.bytes;
    if (added > 0 || bytesAdded > 0)
      rows.push({ key, before: then.count, after: now.count, added, bytesAdded });
  }
  rows.sort((a, b) => b.bytesAdded - a.bytesAdded || b.added - a.added);
  return rows.slice(0, limit);
}

/**
 * For live nodes whose `type:name` contains `needle`, the shortest chain of strong references
 * from the snapshot's root that keeps each alive, as lines "name -[edge]-> name …". Paths are
 * grouped: the most common chains first, with how many nodes each keeps.
 */
export function retainerPaths(snapshot, needle, limit = 5) {
  const { meta } = snapshot.snapshot;
  const width = meta.node_fields.length;
  const edgeWidth = meta.edge_fields.length;
  const at = (name) => meta.node_fields.indexOf(name);
  const [typeAt, nameAt, edgeCountAt] = [at('type'), at('name'), at('edge_count')];
  const edgeTypeAt = meta.edge_fields.indexOf('type');
  const edgeNameAt = meta.edge_fields.indexOf('name_or_index');
  const edgeToAt = meta.edge_fields.indexOf('to_node');
  const nodeTypes = meta.node_types[typeAt];
  const edgeTypes = meta.edge_types[edgeTypeAt];
  const { nodes, edges, strings } = snapshot;
  const count = nodes.length / width;
  const label = (n) => `${nodeTypes[nodes[n * width + typeAt]]}:${strings[nodes[n * width + nameAt]]}`;

  // Parent of every node on a breadth-first walk from the root over strong edges.
  const parent = new Int32Array(count).fill(-1);
  const parentEdge = new Int32Array(count).fill(-1);
  const firstEdge = new Int32Array(count);
  for (let n = 0, e = 0; n < count; n += 1) {
    firstEdge[n] = e;
    e += nodes[n * width + edgeCountAt] * edgeWidth;
  }
  parent[0] = 0;
  const queue = [0];
  for (let head = 0; head < queue.length; head += 1) {
    const n = queue[head];
    const end = firstEdge[n] + nodes[n * width + edgeCountAt] * edgeWidth;
    for (let e = firstEdge[n]; e < end; e += edgeWidth) {
      if (edgeTypes[edges[e + edgeTypeAt]] === 'weak') continue;
      const to = edges[e + edgeToAt] / width;
      if (parent[to] !== -1) continue;
      parent[to] = n;
      parentEdge[to] = e;
      queue.push(to);
    }
  }
  const edgeLabel = (e) => {
    const type = edgeTypes[edges[e + edgeTypeAt]];
    const name = edges[e + edgeNameAt];
    return type === 'element' || type === 'hidden' ? `[${name}]` : String(strings[name]);
  };
  const groups = new Map();
  for (let n = 1; n < count; n += 1) {
    if (parent[n] === -1 || !label(n).includes(needle)) continue;
    const chain = [];
    for (let m = n; m !== 0 && chain.length < 40; m = parent[m])
      chain.push(`${label(m)} <-[${edgeLabel(parentEdge[m])}]-`);
    chain.push('(root)');
    const key = chain
      .slice(1)
      .join('\n    ')
      .replace(/\[\d+\]/g, '[n]');
    groups.set(key, (groups.get(key) ?? 0) + 1);
  }
  return [...groups]
    .sort((a, b) => b[1] - a[1])
    .slice(0, limit)
    .map(([path, kept]) => ({ kept, path }));
}
