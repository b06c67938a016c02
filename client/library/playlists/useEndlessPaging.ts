import { useEffect, type RefObject } from 'react';

export const PAGING_MARGIN_PX = 160;

export interface EndlessPagingOptions {
  /**
   * The scroll container the marker moves in, or null when the document scrolls. The margin grows
   * this box: watched against the window instead, a marker inside a scrolling element would be
   * clipped by that element's edge and the margin would never count.
   */
  root: Element | null;
  enabled: boolean;
  loadMore(): void;
  /** The watch is set up again whenever one of these changes (the id, whether more exists, the number of items). */
  watchKeys: readonly unknown[];
}

/** Calls `loadMore` whenever the marker comes within the margin of the visible area. */
export function useEndlessPaging(
  marker: RefObject<HTMLElement | null>,
  { root, enabled, loadMore, watchKeys }: EndlessPagingOptions,
): void {
  useEffect(() => {
    const element = marker.current;
    if (!enabled || !element || typeof IntersectionObserver === 'undefined') return undefined;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) loadMore();
      },
      { root, rootMargin: `${PAGING_MARGIN_PX}px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
    // The watch follows the keys given, not the identity of the callback.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [marker, root, enabled, ...watchKeys]);
}
