import { useLayoutEffect, useState, type RefObject } from 'react';
import { placeMenu } from './placeMenu';

/**
 * Where a floating element opened at the window point (x, y) goes so that it stays inside the
 * window; measured again whenever the point or `contentKey` (what changes its size) changes.
 */
export function usePlacedAt(
  element: RefObject<HTMLElement | null>,
  x: number,
  y: number,
  contentKey: unknown = null,
): { left: number; top: number } {
  const [position, setPosition] = useState({ left: x, top: y });
  useLayoutEffect(() => {
    const box = element.current?.getBoundingClientRect();
    if (!box) return;
    // Measuring, then placing before the first paint, is what a layout effect is for.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    setPosition(
      placeMenu({
        x,
        y,
        menuWidth: box.width,
        menuHeight: box.height,
        viewportWidth: window.innerWidth,
        viewportHeight: window.innerHeight,
      }),
    );
  }, [element, x, y, contentKey]);
  return position;
}
