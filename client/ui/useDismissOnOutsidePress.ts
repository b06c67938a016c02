import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';

type ElementRef = RefObject<HTMLElement | null>;

export interface DismissOptions {
  /** Other elements whose presses are not outside, such as the button that toggles the area. */
  inside?: readonly ElementRef[];
  /** Closes on any scroll as well, for menus placed at a point of the window. */
  closeOnScroll?: boolean;
}

/**
 * The one way a menu, drop-down or floating panel dismisses itself: while `open`, a press outside
 * `area` (and outside `options.inside`), Escape, and with `closeOnScroll` any scroll call `close`.
 * Presses are counted from the turn after opening, so the press that opened the area never closes
 * it. `close` may change on every drawing.
 */
export function useDismissOnOutsidePress(
  open: boolean,
  area: ElementRef,
  close: () => void,
  options: DismissOptions = {},
): void {
  const latest = useRef({ close, options });
  useLayoutEffect(() => {
    latest.current = { close, options };
  });
  const closeOnScroll = options.closeOnScroll ?? false;

  useEffect(() => {
    if (!open) return undefined;
    const dismiss = () => latest.current.close();
    const isInside = (target: EventTarget | null) =>
      target instanceof Node &&
      [area, ...(latest.current.options.inside ?? [])].some((ref) => ref.current?.contains(target));
    const onPress = (event: MouseEvent) => {
      if (!isInside(event.target)) dismiss();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') dismiss();
    };
    const watchPresses = window.setTimeout(() => document.addEventListener('mousedown', onPress), 0);
    document.addEventListener('keydown', onKey);
    if (closeOnScroll) window.addEventListener('scroll', dismiss, true);
    return () => {
      window.clearTimeout(watchPresses);
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', dismiss, true);
    };
  }, [open, area, closeOnScroll]);
}
