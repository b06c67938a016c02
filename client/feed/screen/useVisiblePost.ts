import { useCallback, useEffect, useRef, type RefCallback, type RefObject } from 'react';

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
 * Watches which drawn post slot of the scroller is in view and reports the chosen index. Slots are
 * drawn and taken away as the active post moves: each one hands itself to the returned ref and is
 * watched from the moment it is drawn until it is taken away. The watch is made again whenever the
 * number of posts changes.
 */
export function useVisiblePost(
  scroller: RefObject<HTMLElement | null>,
  count: number,
  onVisible: (index: number) => void,
): RefCallback<HTMLElement> {
  const slots = useRef(new Set<HTMLElement>());
  const observer = useRef<IntersectionObserver | null>(null);

  useEffect(() => {
    const root = scroller.current;
    if (!root || count === 0 || typeof IntersectionObserver === 'undefined') return;
    const watch = new IntersectionObserver(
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
    observer.current = watch;
    for (const slot of slots.current) watch.observe(slot);
    return () => {
      watch.disconnect();
      observer.current = null;
    };
  }, [scroller, count, onVisible]);

  return useCallback((slot: HTMLElement | null) => {
    if (!slot) return;
    slots.current.add(slot);
    observer.current?.observe(slot);
    return () => {
      slots.current.delete(slot);
      observer.current?.unobserve(slot);
    };
  }, []);
}
