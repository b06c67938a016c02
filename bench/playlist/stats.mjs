// Small statistics over lists of numbers.

export function median(values) {
  return percentile(values, 50);
}

/** The p-th percentile (0..100) by linear interpolation between the closest ranks. */
export function percentile(values, p) {
  if (values.length === 0) return Number.NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const rank = (p / 100) * (sorted.length - 1);
  const low = Math.floor(rank);
  const high = Math.ceil(rank);
  return sorted[low] + (sorted[high] - sorted[low]) * (rank - low);
}

/**
 * Frame rate figures from the intervals between successive animation frames (ms): the mean rate
 * over the whole time, and the rate that 95 % of the frames reached or beat (the 5th percentile).
 */
export function frameRates(intervals) {
  const total = intervals.reduce((sum, ms) => sum + ms, 0);
  return {
    frames: intervals.length,
    seconds: total / 1000,
    meanFps: total > 0 ? (intervals.length * 1000) / total : Number.NaN,
    p5Fps: 1000 / percentile(intervals, 95),
    longestMs: Math.max(...intervals),
  };
}
