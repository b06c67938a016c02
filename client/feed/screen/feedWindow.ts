/** Posts drawn on each side of the active post; the others are only the empty space they take. */
export const DRAWN_AROUND_ACTIVE = 2;

/** The posts of the feed that are drawn: from `start` up to, not including, `end`. */
export interface FeedWindow {
  start: number;
  end: number;
}

/**
 * The posts drawn around the active one, and every post up to the one an arrow press is scrolling
 * to, so that a scroll always has a drawn post to come to rest on.
 */
export function feedWindow(count: number, activeIndex: number, scrollTarget: number | null): FeedWindow {
  if (count <= 0) return { start: 0, end: 0 };
  const last = count - 1;
  const active = Math.min(Math.max(activeIndex, 0), last);
  const target = scrollTarget === null ? active : Math.min(Math.max(scrollTarget, 0), last);
  return {
    start: Math.max(0, Math.min(active, target) - DRAWN_AROUND_ACTIVE),
    end: Math.min(count, Math.max(active, target) + DRAWN_AROUND_ACTIVE + 1),
  };
}
