// The chaos benchmark's tallies, from what the screen showed at each look: how long each "Loading…"
// stayed, which failure sentences came up and how often, when the offline line showed, and how
// long screens took to come back after the network did.

export const BLANK = '(a blank screen)';

/** Follows the screen through its looks (each at a time in ms) and keeps its periods. */
export class ScreenWatch {
  constructor() {
    this.open = new Map(); // loading text -> { since, path }
    this.loadings = []; // { text, path, ms }
    this.failureCounts = new Map();
    this.shownFailures = new Set();
    this.offlineShown = 0;
    this.offlineNow = false;
    this.crashes = 0;
    this.crashedNow = false;
    this.lastAt = null;
  }

  look(at, seen) {
    this.lastAt = at;
    // A blank screen waits for its code: it counts as loading.
    const loading = new Set(seen.blank ? [...seen.loading, BLANK] : seen.loading);
    for (const [text, period] of this.open) {
      if (!loading.has(text)) {
        this.loadings.push({ text, path: period.path, ms: at - period.since });
        this.open.delete(text);
      }
    }
    for (const text of loading) if (!this.open.has(text)) this.open.set(text, { since: at, path: seen.path });

    const failures = new Set(seen.failures);
    for (const text of failures)
      if (!this.shownFailures.has(text))
        this.failureCounts.set(text, (this.failureCounts.get(text) ?? 0) + 1);
    this.shownFailures = failures;

    if (seen.offline && !this.offlineNow) this.offlineShown += 1;
    this.offlineNow = seen.offline;
    if (seen.crashed && !this.crashedNow) this.crashes += 1;
    this.crashedNow = seen.crashed;
  }

  /** Closes what is still loading at the last look. */
  finish() {
    for (const [text, period] of this.open)
      this.loadings.push({ text, path: period.path, ms: this.lastAt - period.since });
    this.open.clear();
  }

  /** Loading periods longer than `limitMs`. */
  stuck(limitMs) {
    return this.loadings.filter((period) => period.ms > limitMs);
  }
}

export function stats(values) {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  return { n: sorted.length, median, max: sorted[sorted.length - 1] };
}

/** Each sent text's count among the stored ones: lost (0) and duplicated (more than 1). */
export function lostAndDoubled(sent, stored) {
  const counts = new Map();
  for (const text of stored) counts.set(text, (counts.get(text) ?? 0) + 1);
  return {
    lost: sent.filter((text) => !counts.has(text)),
    doubled: sent.filter((text) => (counts.get(text) ?? 0) > 1),
  };
}
