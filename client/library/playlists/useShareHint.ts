import { useCallback, useEffect, useRef, useState } from 'react';
import { LINK_COPIED, LINK_COPIED_MS } from './playlistTexts';

/** The "Link copied" hint of an open menu, cleared by a timer. */
export function useShareHint() {
  const [hint, setHint] = useState<string | null>(null);
  const timer = useRef<number | null>(null);
  const clear = useCallback(() => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
    setHint(null);
  }, []);
  const showCopied = useCallback(() => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    setHint(LINK_COPIED);
    timer.current = window.setTimeout(() => {
      timer.current = null;
      setHint(null);
    }, LINK_COPIED_MS);
  }, []);
  useEffect(() => clear, [clear]);
  return { hint, showCopied, clear };
}
