import { useEffect, type RefObject } from 'react';

export const PAGING_MARGIN_PX = 160;

/**
 * Calls `loadMore` whenever the marker comes within the margin of the visible area. Set up again
 * whenever one of `watchKeys` changes (the id, whether more exists, the number of items).
 */
export function useEndlessPaging(
  marker: RefObject<HTMLElement | null>,
  enabled: boolean,
  loadMore: () => void,
  watchKeys: readonly unknown[],
): void {
  useEffect(() => {
    const element = marker.current;
    if (!enabled || !element || typeof IntersectionObserver === 'undefined') return undefined;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) loadMore();
      },
      { rootMargin: `${PAGING_MARGIN_PX}px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
    // The watch follows the keys given, not the identity of the callback.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [marker, enabled, ...watchKeys]);
}
