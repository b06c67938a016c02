import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { DROPPED } from './requestScope';
import { useDebouncedValue } from './useDebouncedValue';
import { useRequestScope } from './useRequestScope';

export interface TypedSearchOptions<T> {
  /** The wait after the last change of the typed text. */
  delayMs: number;
  /** Queries shorter than this are not searched. */
  minLength: number;
  /** The query searched for a typed text (trimmed, say). */
  queryOf: (typed: string) => string;
  search: (query: string, signal: AbortSignal) => Promise<T>;
  /** What a failed search answers. */
  failed: T;
}

export interface TypedSearch<T> {
  /** The answer for the newest searchable query, or null while it is not there (or none is searchable). */
  answer: T | null;
  /** The newest searchable query has its answer (which may be the failed one). */
  answered: boolean;
  loading: boolean;
}

/**
 * A search that follows what the listener types: the query is searched `delayMs` after the last
 * change, and only the answer for the newest query counts.
 */
export function useTypedSearch<T>(typed: string, options: TypedSearchOptions<T>): TypedSearch<T> {
  const query = options.queryOf(useDebouncedValue(typed, options.delayMs));
  const requests = useRequestScope();
  const [held, setHeld] = useState<{ query: string; answer: T } | null>(null);
  const searchRef = useRef(options);
  useLayoutEffect(() => {
    searchRef.current = options;
  });
  const active = query.length >= options.minLength;

  useEffect(() => {
    if (!active) {
      requests.end('search');
      return;
    }
    const { search, failed } = searchRef.current;
    void requests
      .latest('search', (signal) => search(query, signal))
      .catch(() => failed)
      .then((answer) => {
        if (answer !== DROPPED) setHeld({ query, answer });
      });
  }, [query, active, requests]);

  const answered = active && held !== null && held.query === query;
  return { answer: answered ? held.answer : null, answered, loading: active && !answered };
}
