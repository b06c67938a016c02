import { useEffect, type RefObject } from 'react';

export const MIN_VISIBLE = 0.5;
export const VISIBILITY_THRESHOLDS = [MIN_VISIBLE, 0.65, 0.8];

export interface Visibility {
  index: number;
  ratio: number;
}

/** Among the posts of one change that are at least half visible, the most visible (the earlier on a tie). */
export function mostVisible(changes: Visibility[]): number | null {
  let best: Visibility | null = null;
  for (const change of changes) {
    if (change.ratio < MIN_VISIBLE) continue;
    if (!best || change.ratio > best.ratio || (change.ratio === best.ratio && change.index < best.index))
      best = change;
  }
  return best ? best.index : null;
}

/**
 * Watches which post slot of the scroller is in view and reports the chosen index; the watch is made
 * again whenever the number of posts changes.
 */
export function useVisiblePost(
  scroller: RefObject<HTMLElement | null>,
  count: number,
  onVisible: (index: number) => void,
) {
  useEffect(() => {
    const root = scroller.current;
    if (!root || count === 0 || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (entries) => {
        const chosen = mostVisible(
          entries.map((entry) => ({
            index: Number((entry.target as HTMLElement).dataset.index),
            ratio: entry.isIntersecting ? entry.intersectionRatio : 0,
          })),
        );
        if (chosen !== null) onVisible(chosen);
      },
      { root, threshold: VISIBILITY_THRESHOLDS },
    );
    for (const slot of root.querySelectorAll<HTMLElement>('[data-feed-slot]')) observer.observe(slot);
    return () => observer.disconnect();
  }, [scroller, count, onVisible]);
}
