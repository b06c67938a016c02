import { NARROW_AT_MOST, WIDE_ABOVE } from './layoutLimits';

/**
 * wide: navigation | handle | screen | handle | now-playing panel, full player bar below.
 * medium: the now-playing panel and its handle are gone.
 * narrow: the screen, the compact player bar and a bottom tab bar, stacked.
 */
export type Arrangement = 'wide' | 'medium' | 'narrow';

export function arrangementFor(windowWidth: number): Arrangement {
  if (windowWidth > WIDE_ABOVE) return 'wide';
  if (windowWidth > NARROW_AT_MOST) return 'medium';
  return 'narrow';
}
