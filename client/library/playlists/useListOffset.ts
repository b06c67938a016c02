import { useLayoutEffect, useState, type RefObject } from 'react';
import { contentRootOf, offsetInTarget, type ScrollTarget } from './scrollTarget';

/**
 * Where the list starts in the scrolled content (what the virtualiser calls the scroll margin),
 * measured again whenever the content holding the list changes size: a longer description, an
 * error line or a narrower window moves the list. `firstOffset` is where it was found before the
 * list was drawn.
 */
export function useListOffset(
  list: RefObject<HTMLElement | null>,
  target: ScrollTarget,
  firstOffset: number,
): number {
  const [offset, setOffset] = useState(firstOffset);
  useLayoutEffect(() => {
    const element = list.current;
    if (!element) return undefined;
    const measure = () => setOffset(offsetInTarget(element, target));
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(measure);
    observer.observe(contentRootOf(element, target));
    return () => observer.disconnect();
  }, [list, target]);
  return offset;
}
