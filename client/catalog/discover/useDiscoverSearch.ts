import { useEffect, useRef, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { SearchReply, Suggestion } from '../records/discover';
import { fetchSearch, fetchSuggestions } from './discoverRequests';
import { trimText } from '../../shared/text/visibleText';

export const SUGGESTION_DELAY_MS = 220;
export const SUGGESTION_MIN_LENGTH = 2;
export const SUGGESTIONS_FAILED = 'Couldnt load suggestions';
export const SEARCH_FAILED = 'Search failed';

// The two kinds of request the field runs; each kind's newest is the only one that counts.
const SUGGESTIONS = 'suggestions';
const SEARCH = 'search';

export interface DiscoverSearchState {
  searchMode: boolean;
  text: string;
  suggestions: Suggestion[];
  suggestionsLoading: boolean;
  suggestionsError: string | null;
  reply: SearchReply | null;
  searching: boolean;
  searchError: string | null;
  submitted: string | null;
}

export const initialSearchState: DiscoverSearchState = {
  searchMode: false,
  text: '',
  suggestions: [],
  suggestionsLoading: false,
  suggestionsError: null,
  reply: null,
  searching: false,
  searchError: null,
  submitted: null,
};

/**
 * The discover page's search field: suggestions after a pause in typing and the full search on
 * Enter. Only the newest request of each kind counts, and any new typing ends a search still running.
 */
export function useDiscoverSearch() {
  const [state, setState] = useState<DiscoverSearchState>(initialSearchState);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const requests = useRequestScope();
  // The latest state for handlers that run several steps before the next drawing.
  const current = useRef(state);

  const patch = (change: Partial<DiscoverSearchState>) => {
    current.current = { ...current.current, ...change };
    setState(current.current);
  };

  const stopSuggestions = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    requests.end(SUGGESTIONS);
  };

  /** Typing ends a search still running: its answer would belong to text no longer there. */
  const endSearch = () => {
    requests.end(SEARCH);
    if (current.current.searching) patch({ searching: false });
  };

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  /** Runs whenever the text, the search mode or the submitted query changes, with their new values. */
  const evaluate = (text: string, searchMode: boolean, submitted: string | null) => {
    if (!searchMode) return;
    const q = trimText(text);
    if (submitted !== null && q === submitted) return;
    stopSuggestions();
    const cleared = { reply: null, searchError: null, submitted: null };
    if (q.length < SUGGESTION_MIN_LENGTH) {
      patch({ ...cleared, suggestions: [], suggestionsLoading: false, suggestionsError: null });
      return;
    }
    patch({ ...cleared, suggestionsLoading: true, suggestionsError: null });
    timer.current = setTimeout(() => {
      timer.current = null;
      requests
        .latest(SUGGESTIONS, (signal) => fetchSuggestions(q, signal))
        .then(
          (suggestions) => {
            if (suggestions !== DROPPED) patch({ suggestions, suggestionsLoading: false });
          },
          (failure: unknown) =>
            patch({
              suggestions: [],
              suggestionsError: failureMessage(failure, SUGGESTIONS_FAILED),
              suggestionsLoading: false,
            }),
        );
    }, SUGGESTION_DELAY_MS);
  };

  const search = (query: string) => {
    const t = trimText(query);
    if (t === '') return;
    stopSuggestions();
    patch({
      suggestions: [],
      suggestionsLoading: false,
      searching: true,
      searchError: null,
      submitted: t,
      searchMode: true,
    });
    requests
      .latest(SEARCH, (signal) => fetchSearch(t, signal))
      .then(
        (reply) => {
          if (reply !== DROPPED) patch({ reply, searching: false });
        },
        (failure: unknown) =>
          patch({ reply: null, searchError: failureMessage(failure, SEARCH_FAILED), searching: false }),
      );
    return t;
  };

  return {
    state,
    focus() {
      if (current.current.searchMode) return;
      patch({ searchMode: true });
      evaluate(current.current.text, true, current.current.submitted);
    },
    type(text: string) {
      endSearch();
      patch({ text });
      evaluate(text, current.current.searchMode, current.current.submitted);
    },
    /** Enter in the field, or "Try again" after a failed search. */
    submit() {
      search(current.current.text);
    },
    /** "Try again" after suggestions failed to load. */
    retrySuggestions() {
      evaluate(current.current.text, current.current.searchMode, current.current.submitted);
    },
    /** A full search for some other text (a suggestion without a page); the field keeps its text. */
    searchFor(query: string) {
      const t = search(query);
      if (t !== undefined) evaluate(current.current.text, true, t);
    },
    cancel() {
      stopSuggestions();
      requests.end(SEARCH);
      current.current = initialSearchState;
      setState(initialSearchState);
    },
    clear() {
      endSearch();
      patch({ text: '', reply: null, submitted: null });
      evaluate('', current.current.searchMode, null);
    },
  };
}
