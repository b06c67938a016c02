import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { failureMessage } from '../failure/failureMessage';
import { DROPPED } from './requestScope';
import { useRequestScope } from './useRequestScope';

export interface LatestLoad<T> {
  value: T | null;
  loading: boolean;
  error: string | null;
  /** Counts the answers taken; views that start local state from an answer key themselves by it. */
  generation: number;
  /**
   * Loads again; the newest load is the only one whose answer counts. A reload belongs to the key it
   * was made for: kept past a change of the key, it does nothing.
   */
  reload(): Promise<void>;
  /**
   * Runs a step before loading again, under the same loading flag; its failure shows as the load error.
   * Like `reload`, it does nothing once its key is no longer the one shown.
   */
  runThenReload(step: () => Promise<void>): Promise<void>;
}

/**
 * A screen's record, loaded whenever `key` changes (an empty key loads nothing). Answers that arrive
 * after the key changed, after a newer load started or after the screen closed are dropped; an
 * earlier answer stays shown under a later failure.
 */
export function useLatestLoad<T>(
  key: string,
  load: (key: string, signal: AbortSignal) => Promise<T>,
  failedText: string,
): LatestLoad<T> {
  const [value, setValue] = useState<T | null>(null);
  const [loading, setLoading] = useState(key !== '');
  const [error, setError] = useState<string | null>(null);
  const [generation, setGeneration] = useState(0);
  // A new key shows as loading from the drawing that brings it.
  const [shownKey, setShownKey] = useState(key);
  if (shownKey !== key) {
    setShownKey(key);
    setLoading(key !== '');
  }
  const requests = useRequestScope();
  const loadRef = useRef(load);
  const shownKeyRef = useRef(key);
  useLayoutEffect(() => {
    loadRef.current = load;
    shownKeyRef.current = key;
  });

  const settle = useCallback(
    async (before?: () => Promise<void>) => {
      try {
        const answer = await requests.latest('', async (signal) => {
          if (before) await before();
          return loadRef.current(key, signal);
        });
        if (answer === DROPPED) return;
        setValue(answer);
        setGeneration((n) => n + 1);
        setError(null);
        setLoading(false);
      } catch (failure) {
        setError(failureMessage(failure, failedText));
        setLoading(false);
      }
    },
    [key, failedText, requests],
  );

  const run = (before?: () => Promise<void>) => {
    if (shownKeyRef.current !== key) return Promise.resolve();
    setLoading(true);
    return settle(before);
  };

  useEffect(() => {
    if (key === '') return undefined;
    void settle();
    // The key changed or the screen closed: whatever is still running no longer counts.
    return () => requests.end();
  }, [key, settle, requests]);

  return { value, loading, error, generation, reload: () => run(), runThenReload: (step) => run(step) };
}
