import { useCallback, useEffect, useRef, useState } from 'react';
import { LINK_COPIED, LINK_COPIED_MS } from './shareLink';

/** The "Link copied" hint after a link went to the clipboard, cleared by a timer or by hand. */
export function useCopiedHint(durationMs: number = LINK_COPIED_MS) {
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
  const showCopied = useCallback(() => {
    stopTimer();
    setHint(LINK_COPIED);
    timer.current = window.setTimeout(() => {
      timer.current = null;
      setHint(null);
    }, durationMs);
  }, [durationMs]);
  useEffect(() => stopTimer, []);
  return { hint, showCopied, clear };
}
