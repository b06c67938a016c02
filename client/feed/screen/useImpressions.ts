import { useCallback, useEffect, useRef } from 'react';
import { sendImpression } from '../postRequests';

export const IMPRESSION_DELAY_MS = 1500;

/**
 * Reports the active post as seen once it stayed active for 1.5 s, at most once per post while the
 * screen is open; `forget` empties the record (a refresh), so posts may be reported again.
 */
export function useImpressions(
  activePostId: string | null,
  report: (postId: string) => Promise<void> = sendImpression,
) {
  const reported = useRef(new Set<string>());

  useEffect(() => {
    if (activePostId === null || reported.current.has(activePostId)) return;
    const timer = window.setTimeout(() => {
      reported.current.add(activePostId);
      report(activePostId).catch(() => undefined);
    }, IMPRESSION_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [activePostId, report]);

  return useCallback(() => reported.current.clear(), []);
}
