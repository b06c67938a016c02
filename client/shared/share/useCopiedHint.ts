import { useCallback, useEffect, useRef, useState } from 'react';
import { LINK_COPIED, LINK_COPIED_MS } from './shareLink';

/** A short hint beside the buttons ("Link copied", "Report submitted"), cleared by a timer or by hand. */
export function useTimedHint(durationMs: number = LINK_COPIED_MS) {
  const [hint, setHint] = useState<string | null>(null);
  const timer = useRef<number | null>(null);
  const stopTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  const clear = useCallback(() => {
    stopTimer();
    setHint(null);
  }, []);
  const show = useCallback(
    (text: string) => {
      stopTimer();
      setHint(text);
      timer.current = window.setTimeout(() => {
        timer.current = null;
        setHint(null);
      }, durationMs);
    },
    [durationMs],
  );
  useEffect(() => stopTimer, []);
  return { hint, show, clear };
}

/** The "Link copied" hint after a link went to the clipboard, cleared by a timer or by hand. */
export function useCopiedHint(durationMs: number = LINK_COPIED_MS) {
  const { hint, show, clear } = useTimedHint(durationMs);
  const showCopied = useCallback(() => show(LINK_COPIED), [show]);
  return { hint, showCopied, clear };
}
