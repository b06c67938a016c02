import { useEffect, useRef, useState } from 'react';
import { Search, X } from 'lucide-react';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { failureMessage } from '../../shared/failure/failureMessage';
import type { DiscoverSections } from '../records/discover';
import { DiscoverRails } from './DiscoverRails';
import { fetchDiscover } from './discoverRequests';
import { SearchPanel } from './SearchPanel';
import { useDiscoverSearch } from './useDiscoverSearch';
import '../shared/catalogPage.css';
import './DiscoverPage.css';

export const LOAD_DISCOVER_FAILED = 'Couldnt load discover';

interface DiscoverLoad {
  sections: DiscoverSections | null;
  loading: boolean;
  error: string | null;
}

/** `/discover`: editorial rails, and a search field that turns the page into a search screen. */
export function DiscoverPage() {
  usePageMetadata({ title: 'Discover · Velko Music' });
  const [load, setLoad] = useState<DiscoverLoad>({ sections: null, loading: true, error: null });
  const { state, focus, type, submit, searchFor, cancel, clear } = useDiscoverSearch();
  const field = useRef<HTMLInputElement>(null);

  const loadDiscover = () => {
    setLoad({ sections: null, loading: true, error: null });
    return fetchDiscover().then(
      (sections) => setLoad({ sections, loading: false, error: null }),
      (failure: unknown) =>
        setLoad({ sections: null, loading: false, error: failureMessage(failure, LOAD_DISCOVER_FAILED) }),
    );
  };

  useEffect(() => {
    let open = true;
    fetchDiscover().then(
      (sections) => open && setLoad({ sections, loading: false, error: null }),
      (failure: unknown) =>
        open &&
        setLoad({ sections: null, loading: false, error: failureMessage(failure, LOAD_DISCOVER_FAILED) }),
    );
    return () => {
      open = false;
    };
  }, []);

  return (
    <div className="catalog-page discover-page">
      <form
        className="discover-search"
        role="search"
        onSubmit={(event) => {
          event.preventDefault();
          submit();
        }}
      >
        <Search size={18} aria-hidden="true" />
        <input
          ref={field}
          type="search"
          aria-label="Search"
          placeholder="Search artists, songs, playlists…"
          autoComplete="off"
          spellCheck={false}
          value={state.text}
          onFocus={focus}
          onChange={(event) => type(event.target.value)}
        />
        {state.text !== '' ? (
          <button
            type="button"
            aria-label="Clear search"
            onClick={() => {
              clear();
              field.current?.focus();
            }}
          >
            <X size={16} aria-hidden="true" />
          </button>
        ) : null}
        {state.searchMode ? (
          <button
            type="button"
            onClick={() => {
              cancel();
              field.current?.blur();
            }}
          >
            Cancel
          </button>
        ) : null}
      </form>

      {state.searchMode ? (
        <SearchPanel state={state} onRetry={submit} onSearchFor={searchFor} />
      ) : load.loading ? (
        <p className="catalog-status">Loading discover…</p>
      ) : load.error ? (
        <div>
          <p className="catalog-error" role="alert">
            {load.error}
          </p>
          <button type="button" onClick={() => void loadDiscover()}>
            Try again
          </button>
        </div>
      ) : load.sections ? (
        <DiscoverRails sections={load.sections} />
      ) : null}
    </div>
  );
}
