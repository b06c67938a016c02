import { useCallback, useEffect, useRef } from 'react';

/** After the last manual scroll movement, following resumes this much later. */
export const MANUAL_SCROLL_PAUSE_MS = 4000;

/**
 * Tracks whether the listener is scrolling a list by hand. Each wheel or touch movement, or a press
 * by touch or pen, (re)starts the pause; when it runs out `onResume` is called.
 */
export function useManualScroll(onResume: () => void) {
  const manual = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const resume = useRef(onResume);
  useEffect(() => {
    resume.current = onResume;
  });

  const cancelTimer = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  }, []);

  const markManual = useCallback(() => {
    manual.current = true;
    cancelTimer();
    timer.current = setTimeout(() => {
      timer.current = null;
      manual.current = false;
      resume.current();
    }, MANUAL_SCROLL_PAUSE_MS);
  }, [cancelTimer]);

  /** Ends the manual state at once (a line was chosen). */
  const endManual = useCallback(() => {
    manual.current = false;
    cancelTimer();
  }, [cancelTimer]);

  useEffect(() => cancelTimer, [cancelTimer]);

  const handlers = {
    onWheel: markManual,
    onTouchMove: markManual,
    onPointerDown: (event: { pointerType: string }) => {
      if (event.pointerType === 'touch' || event.pointerType === 'pen') markManual();
    },
  };

  return { isManual: () => manual.current, endManual, handlers };
}
