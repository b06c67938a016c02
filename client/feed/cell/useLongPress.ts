import { useCallback, useEffect, useRef, type MouseEvent } from 'react';

export const LONG_PRESS_MS = 350;

/**
 * A press held for 350 ms runs `onLongPress`, and the click that ends that press is swallowed; a
 * shorter press stays an ordinary click. Releasing, leaving or cancelling the press stops the timer.
 * Without `onLongPress` the handlers do nothing.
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

  return { onPointerDown, onPointerUp: stop, onPointerLeave: stop, onPointerCancel: stop, onClickCapture };
}
