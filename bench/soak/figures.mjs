// Figures over the soak's samples: growth after the warm-up, growth per hour of use, and the
// least-squares trend of a series against time.
import { median } from '../shared/process_tree.mjs';

/** Slope (per hour) and intercept of the straight line fitted to [hours, value] points. */
export function fitLine(points) {
  if (points.length < 2) return { slopePerHour: Number.NaN, intercept: Number.NaN };
  const n = points.length;
  const meanX = points.reduce((sum, [x]) => sum + x, 0) / n;
  const meanY = points.reduce((sum, [, y]) => sum + y, 0) / n;
  let covariance = 0;
  let spread = 0;
  for (const [x, y] of points) {
    covariance += (x - meanX) * (y - meanY);
    spread += (x - meanX) ** 2;
  }
  if (spread === 0) return { slopePerHour: Number.NaN, intercept: Number.NaN };
  const slopePerHour = covariance / spread;
  return { slopePerHour, intercept: meanY - slopePerHour * meanX };
}

/** How many samples at each end of a run stand for its start and its end: a tenth, at least one. */
export const endWindow = (count) => Math.max(1, Math.floor(count / 10));

/**
 * One series (samples of `{hours, value}`, the first taken right after the warm-up): its value
 * then and at the end, the growth between them as a fraction and per hour of use, and the fitted
 * line's rise over the whole run as a fraction of the starting value (the trend). The values
 * "then" and "at the end" are medians of the first and last tenth of the samples, so that one
 * sample taken just before or after a collection does not decide the growth.
 */
export function seriesFigures(samples) {
  if (samples.length < 2) throw new Error('a series needs at least two samples');
  const window = endWindow(samples.length);
  const first = median(samples.slice(0, window).map((s) => s.value));
  const last = median(samples.slice(-window).map((s) => s.value));
  const hours = samples.at(-1).hours - samples[0].hours;
  const growth = (last - first) / first;
  const { slopePerHour } = fitLine(samples.map((s) => [s.hours, s.value]));
  return {
    first,
    last,
    hours,
    growth,
    growthPerHour: hours > 0 ? growth / hours : Number.NaN,
    slopePerHour,
    trendRise: (slopePerHour * hours) / first,
  };
}

/** Whether a series stays within a growth budget and shows no rising trend beyond a tolerance. */
export function judge(figures, { maxGrowth, maxTrendRise }) {
  const growthOk = maxGrowth === undefined || figures.growth <= maxGrowth;
  const trendOk = maxTrendRise === undefined || !(figures.trendRise > maxTrendRise);
  return { growthOk, trendOk, ok: growthOk && trendOk };
}
