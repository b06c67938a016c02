import { useEffect, useRef, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { VelkoTrack } from '../records/velkoTrack';
import { searchVelkoTracks } from '../service/playlistRequests';
import { SEARCH_FAILED } from '../playlists/playlistTexts';
import { TRACK_SEARCH_LIMIT } from '../data/limits';
import { trimText } from '../../shared/text/visibleText';

export const SEARCH_DELAY_MS = 240;
export const SHORTEST_QUERY = 2;

export interface TrackSearch {
  query: string;
  setQuery(query: string): void;
  results: VelkoTrack[];
  searching: boolean;
  error: string | null;
  /** Searches the present query again (after a failed search). */
  retry(): void;
  /** Whether the trimmed query is long enough to be searched. */
  searchable: boolean;
}

/** Searches the service's own catalogue 240 ms after the last keystroke; older answers are dropped. */
export function useTrackSearch(): TrackSearch {
  const [query, setQueryText] = useState('');
  const [results, setResults] = useState<VelkoTrack[]>([]);
  const [searching, setSearching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const timer = useRef<number | null>(null);
  const requests = useRequestScope();

  const cancelTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => cancelTimer, []);

  const setQuery = (text: string) => {
    setQueryText(text);
    cancelTimer();
    requests.end();
    const trimmed = trimText(text);
    if (trimmed.length < SHORTEST_QUERY) {
      setResults([]);
      setSearching(false);
      return;
    }
    setSearching(true);
    timer.current = window.setTimeout(async () => {
      timer.current = null;
      try {
        const found = await requests.latest('', (signal) =>
          searchVelkoTracks(trimmed, TRACK_SEARCH_LIMIT, signal),
        );
        if (found === DROPPED) return;
        setResults(found);
        setError(null);
      } catch (failure) {
        setResults([]);
        setError(failureMessage(failure, SEARCH_FAILED));
      }
      setSearching(false);
    }, SEARCH_DELAY_MS);
  };

  return {
    query,
    setQuery,
    results,
    searching,
    error,
    retry: () => setQuery(query),
    searchable: trimText(query).length >= SHORTEST_QUERY,
  };
}
