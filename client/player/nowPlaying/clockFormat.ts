import type { HourCycle } from '../../shared/preferences/preferences';

/** How often the clock text is refreshed. */
export const CLOCK_REFRESH_MS = 15_000;

/** The time of day: numeric hour, two-digit minutes, 12-hour (with day period) or 00–23 cycle. */
export function formatClock(time: Date, hourCycle: HourCycle, locale?: string | string[]): string {
  return new Intl.DateTimeFormat(locale, {
    hour: 'numeric',
    minute: '2-digit',
    hourCycle: hourCycle === '24' ? 'h23' : 'h12',
  }).format(time);
}
