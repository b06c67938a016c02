// What a page keeps alive, read through a CDP session: the listeners on window and document by
// event type, and the live instances of the classes that long sessions are known to pile up.
const CLASSES = [
  'HTMLMediaElement',
  'HTMLImageElement',
  'WebSocket',
  'AbortController',
  'IntersectionObserver',
  'ResizeObserver',
  'MutationObserver',
  'PerformanceObserver',
  'BroadcastChannel',
  'MessagePort',
];

async function listenerTypes(cdp, expression) {
  const { result } = await cdp.send('Runtime.evaluate', { expression });
  const { listeners } = await cdp.send('DOMDebugger.getEventListeners', { objectId: result.objectId });
  await cdp.send('Runtime.releaseObject', { objectId: result.objectId });
  const byType = {};
  for (const listener of listeners) byType[listener.type] = (byType[listener.type] ?? 0) + 1;
  return byType;
}

async function liveInstances(cdp, className) {
  const { result: prototype } = await cdp.send('Runtime.evaluate', { expression: `${className}.prototype` });
  if (!prototype.objectId) return Number.NaN;
  const { objects } = await cdp.send('Runtime.queryObjects', { prototypeObjectId: prototype.objectId });
  const { result } = await cdp.send('Runtime.callFunctionOn', {
    objectId: objects.objectId,
    functionDeclaration: 'function () { return this.length; }',
    returnByValue: true,
  });
  await cdp.send('Runtime.releaseObject', { objectId: objects.objectId });
  await cdp.send('Runtime.releaseObject', { objectId: prototype.objectId });
  return result.value;
}

/** Listener types on window and document, and live instances per class (after a collection). */
export async function retained(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const instances = {};
  for (const name of CLASSES) instances[name] = await liveInstances(cdp, name);
  return {
    windowListeners: await listenerTypes(cdp, 'window'),
    documentListeners: await listenerTypes(cdp, 'document'),
    instances,
  };
}

/** Lines for every figure that changed between two readings. */
export function retainedChanges(before, after) {
  const lines = [];
  for (const group of ['windowListeners', 'documentListeners', 'instances']) {
    const keys = new Set([...Object.keys(before[group]), ...Object.keys(after[group])]);
    for (const key of [...keys].sort()) {
      const then = before[group][key] ?? 0;
      const now = after[group][key] ?? 0;
      if (then !== now) lines.push(`${group} ${key}: ${then} -> ${now}`);
    }
  }
  return lines;
}
