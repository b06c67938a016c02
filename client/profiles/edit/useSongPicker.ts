import { useCallback, useEffect, useRef, useState } from 'react';
import type { ProfileSong } from '../../library/records/ownProfile';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { PICK_FAILED, resolveApplePick, searchAppleSongs, searchVelkoTracks } from '../service/editRequests';
import { velkoPick, type PickerResult } from './pickerRecords';
import { trimText } from '../../shared/text/visibleText';

export const PICKER_DELAY_MS = 240;
export const PICKER_SHORTEST_QUERY = 2;
export const SEARCH_FAILED = 'Search failed';

/** A failed search of one catalogue counts as no results from it. */
const orNothing = (search: Promise<PickerResult[]>) => search.catch(() => [] as PickerResult[]);

async function searchBoth(q: string, signal: AbortSignal): Promise<PickerResult[]> {
  const [velko, apple] = await Promise.all([
    orNothing(searchVelkoTracks(q, signal)),
    orNothing(searchAppleSongs(q, signal)),
  ]);
  return [...velko, ...apple];
}

/** The profile song picker: a delayed search of both catalogues and the resolution of a pick. */
export function useSongPicker(onPicked: (song: ProfileSong) => void) {
  const [query, setQuery] = useState('');
  const [results, setResults] = useState<PickerResult[]>([]);
  const [searching, setSearching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [picking, setPicking] = useState<string | null>(null);
  const timer = useRef<number | null>(null);
  const scope = useRequestScope();

  const stopTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => stopTimer, []);

  const search = useCallback(
    async (q: string) => {
      try {
        const found = await scope.latest('search', (signal) => searchBoth(q, signal));
        if (found === DROPPED) return;
        setResults(found);
      } catch (failure) {
        setResults([]);
        setError(failureMessage(failure, SEARCH_FAILED));
      }
      setSearching(false);
    },
    [scope],
  );

  const type = (text: string) => {
    setQuery(text);
    stopTimer();
    const q = trimText(text);
    if (Array.from(q).length < PICKER_SHORTEST_QUERY) {
      scope.end('search');
      setResults([]);
      setSearching(false);
      setError(null);
      return;
    }
    setSearching(true);
    timer.current = window.setTimeout(() => {
      timer.current = null;
      void search(q);
    }, PICKER_DELAY_MS);
  };

  const pick = async (result: PickerResult) => {
    setPicking(result.key);
    setError(null);
    try {
      const song = result.source === 'velko' ? velkoPick(result) : await resolveApplePick(result);
      onPicked(song);
    } catch (failure) {
      setError(failureMessage(failure, PICK_FAILED));
    } finally {
      setPicking(null);
    }
  };

  const showsNothingFound =
    !searching &&
    Array.from(trimText(query)).length >= PICKER_SHORTEST_QUERY &&
    results.length === 0 &&
    !error;

  return { query, results, searching, error, picking, showsNothingFound, type, pick };
}
