import { useEffect, useState, type RefObject } from 'react';

/** How much of a video must be in view for it to play. */
export const PLAYING_IN_VIEW_RATIO = 0.5;

/**
 * Whether at least `ratio` of the element behind `ref` is in view, for media that must stop before
 * they leave it. An engine suspends a muted video it finds out of view while it plays, and WebKitGTK
 * drawing without a GPU can deadlock doing so: its decoder thread waits for the page's thread to draw
 * a frame while the page's thread waits for the decoder to pause, and the page freezes for good. A
 * video the page stops while it is still partly in view (`useVideoPlayback`) never meets that
 * suspension.
 *
 * Until the first report the element counts as out of view, so nothing starts before it is seen;
 * where the browser has no IntersectionObserver it always counts as in view.
 */
export function useInView(ref: RefObject<Element | null>, ratio = PLAYING_IN_VIEW_RATIO): boolean {
  const watched = typeof IntersectionObserver !== 'undefined';
  const [inView, setInView] = useState(!watched);

  useEffect(() => {
    const element = ref.current;
    if (!element || !watched) return undefined;
    const observer = new IntersectionObserver(
      (entries) => {
        const entry = entries.at(-1);
        if (entry) setInView(entry.isIntersecting && entry.intersectionRatio >= ratio);
      },
      { threshold: [ratio] },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref, ratio, watched]);

  return inView;
}
