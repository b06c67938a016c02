import { useCallback, useEffect, useState } from 'react';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { loadLyrics } from './loadLyrics';
import type { LyricsRecord } from './lyricsRules';

export const LYRICS_LOAD_FAILED = 'Couldnt load lyrics';

export interface TrackLyrics {
  loading: boolean;
  record: LyricsRecord | null;
  notFound: boolean;
  error: string | null;
  /** Asks again after a failure. */
  reload(): void;
}

interface Result {
  trackId: string;
  record: LyricsRecord | null;
  error: string | null;
}

/**
 * The lyrics of one track, asked once each time the id changes. While the answer for the present id
 * has not arrived the hook reports loading; answers for an earlier id are dropped.
 */
export function useTrackLyrics(trackId: string, load: typeof loadLyrics = loadLyrics): TrackLyrics {
  const [result, setResult] = useState<Result | null>(null);
  // Counts "Try again" after the lyrics failed to load.
  const [attempt, setAttempt] = useState(0);
  const reload = useCallback(() => {
    setResult(null);
    setAttempt((n) => n + 1);
  }, []);

  const requests = useRequestScope();

  useEffect(() => {
    requests
      .latest('', (signal) => load(trackId, signal))
      .then(
        (record) => {
          if (record !== DROPPED) setResult({ trackId, record, error: null });
        },
        () => setResult({ trackId, record: null, error: LYRICS_LOAD_FAILED }),
      );
    return () => requests.end();
  }, [trackId, load, attempt, requests]);

  if (!result || result.trackId !== trackId)
    return { loading: true, record: null, notFound: false, error: null, reload };
  return {
    reload,
    loading: false,
    record: result.record,
    notFound: result.error === null && result.record === null,
    error: result.error,
  };
}
