import { useCallback, useEffect, useRef, type KeyboardEvent, type MouseEvent } from 'react';

export const LONG_PRESS_MS = 350;

/** The keyboard's way to a control's menu: the context-menu key, or Shift+F10. */
export const MENU_KEYS = 'Shift+F10 ContextMenu';

export function isMenuKey(event: Pick<KeyboardEvent, 'key' | 'shiftKey'>): boolean {
  return event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);
}

/**
 * A press held for 350 ms runs `onLongPress`, and the click that ends that press is swallowed; a
 * shorter press stays an ordinary click. Releasing, leaving or cancelling the press stops the timer.
 * From the keyboard, the menu keys on the focused control run `onLongPress` at once. Without
 * `onLongPress` the handlers do nothing.
 */
export function useLongPress(onLongPress: (() => void) | undefined) {
  const timer = useRef<number | null>(null);
  const fired = useRef(false);

  const stop = useCallback(() => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  }, []);

  useEffect(() => stop, [stop]);

  const onPointerDown = useCallback(() => {
    if (!onLongPress) return;
    stop();
    fired.current = false;
    timer.current = window.setTimeout(() => {
      timer.current = null;
      fired.current = true;
      onLongPress();
    }, LONG_PRESS_MS);
  }, [onLongPress, stop]);

  const onClickCapture = useCallback((event: MouseEvent) => {
    if (!fired.current) return;
    fired.current = false;
    event.preventDefault();
    event.stopPropagation();
  }, []);

  const onKeyDown = useCallback(
    (event: KeyboardEvent) => {
      if (!onLongPress || !isMenuKey(event)) return;
      event.preventDefault();
      event.stopPropagation();
      onLongPress();
    },
    [onLongPress],
  );

  return {
    onPointerDown,
    onPointerUp: stop,
    onPointerLeave: stop,
    onPointerCancel: stop,
    onClickCapture,
    onKeyDown,
    'aria-keyshortcuts': onLongPress ? MENU_KEYS : undefined,
  };
}
