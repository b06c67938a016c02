import { useCallback, useEffect, useRef, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';

export interface CollectionState<T> {
  reply: T | null;
  loading: boolean;
  error: string | null;
  /** Counts the replies taken; views that start local state from a reply key themselves by it. */
  generation: number;
  /** Loads the page's record again; the newest load is the only one whose answer counts. */
  reload(): Promise<void>;
  /** Runs a step before a reload, under the same loading flag; its failure shows as the load error. */
  runThenReload(step: () => Promise<void>): Promise<void>;
}

/**
 * Loads a page's record whenever its id changes. Answers that arrive after the id changed, after
 * a newer load started or after the page closed are dropped; an earlier reply stays under an error.
 */
export function useCollection<T>(
  id: string,
  fetch: (id: string) => Promise<T>,
  failedText: string,
): CollectionState<T> {
  const [reply, setReply] = useState<T | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [generation, setGeneration] = useState(0);
  const latest = useRef(0);
  const fetchRef = useRef(fetch);
  useEffect(() => {
    fetchRef.current = fetch;
  });

  const settle = useCallback(
    async (token: number, work: Promise<T>) => {
      try {
        const next = await work;
        if (token !== latest.current) return;
        setReply(next);
        setGeneration((n) => n + 1);
        setError(null);
      } catch (failure) {
        if (token !== latest.current) return;
        setError(failureMessage(failure, failedText));
      } finally {
        if (token === latest.current) setLoading(false);
      }
    },
    [failedText],
  );

  const run = async (before?: () => Promise<void>) => {
    const token = ++latest.current;
    setLoading(true);
    await settle(
      token,
      (async () => {
        if (before) await before();
        return fetchRef.current(id);
      })(),
    );
  };

  useEffect(() => {
    if (id === '') return;
    // Loading starts switched on: the page is drawn afresh for each id.
    void settle(++latest.current, fetchRef.current(id));
    return () => {
      // The page changed id or closed: whatever is still running no longer counts.
      latest.current += 1;
    };
  }, [id, settle]);

  return { reply, loading, error, generation, reload: () => run(), runThenReload: (step) => run(step) };
}
