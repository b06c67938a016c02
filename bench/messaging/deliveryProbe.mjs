// Scripts that run inside the benchmark's pages. Times are `performance.timeOrigin + …`: milliseconds
// since the epoch at sub-millisecond resolution, comparable between pages of one machine.

/** In the sending page: the moment Enter goes down in the composer, for each numbered text. */
export function watchSends(pattern) {
  const sent = {};
  window.__sent = sent;
  const numbered = new RegExp(pattern);
  document.addEventListener(
    'keydown',
    (event) => {
      const field = event.target;
      if (event.key !== 'Enter' || event.shiftKey || !(field instanceof HTMLTextAreaElement)) return;
      const match = numbered.exec(field.value);
      if (match) sent[match[1]] ??= performance.timeOrigin + event.timeStamp;
    },
    true,
  );
}

/**
 * In the receiving page: when a message row with a numbered text is first added to the document
 * (`inserted`) and when the next animation frame's callbacks run, just before that frame is painted
 * (`drawn`). The callback's own argument is not used: it is the frame's scheduled start, which on a
 * busy main thread lies before the mutation itself.
 */
export function watchArrivals(pattern) {
  const arrivals = { inserted: {}, drawn: {}, rows: 0 };
  window.__arrivals = arrivals;
  const numbered = new RegExp(pattern);
  const rowsIn = (node) => {
    if (!(node instanceof Element)) return [];
    const rows = [...node.querySelectorAll('[data-message-id]')];
    return node.matches('[data-message-id]') ? [node, ...rows] : rows;
  };
  new MutationObserver((records) => {
    const now = performance.timeOrigin + performance.now();
    const fresh = [];
    for (const record of records)
      for (const node of record.addedNodes)
        for (const row of rowsIn(node)) {
          const match = numbered.exec(row.textContent ?? '');
          if (match && arrivals.inserted[match[1]] === undefined) {
            arrivals.inserted[match[1]] = now;
            fresh.push(match[1]);
          }
        }
    if (fresh.length === 0) return;
    requestAnimationFrame(() => {
      const drawnAt = performance.timeOrigin + performance.now();
      for (const key of fresh) arrivals.drawn[key] = drawnAt;
    });
  }).observe(document.body, { childList: true, subtree: true });
}

/** The page's clock as the probes read it. */
export function pageClock() {
  return performance.timeOrigin + performance.now();
}
