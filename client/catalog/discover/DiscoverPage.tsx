import { useRef } from 'react';
import { Search, X } from 'lucide-react';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';
import { LoadFailure } from '../../ui/LoadFailure';
import { DiscoverRails } from './DiscoverRails';
import { fetchDiscover } from './discoverRequests';
import { SearchPanel } from './SearchPanel';
import { useDiscoverSearch } from './useDiscoverSearch';
import '../shared/catalogPage.css';
import './DiscoverPage.css';
import '../../ui/searchField.css';
import { LoadingShapes } from '../../ui/LoadingShapes';

export const LOAD_DISCOVER_FAILED = 'Couldnt load discover';

const loadSections = (_key: string, signal: AbortSignal) => fetchDiscover(signal);

/** `/discover`: editorial rails, and a search field that turns the page into a search screen. */
export function DiscoverPage() {
  usePageMetadata({ title: 'Discover · Velko Music' });
  const load = useLatestLoad('discover', loadSections, LOAD_DISCOVER_FAILED);
  const { state, focus, type, submit, retrySuggestions, searchFor, cancel, clear } = useDiscoverSearch();
  const field = useRef<HTMLInputElement>(null);
  const content = useRef<HTMLDivElement>(null);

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
        <div className="search-field">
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
        </div>
        {state.searchMode ? (
          <button
            type="button"
            className="search-field-cancel"
            onClick={() => {
              cancel();
              // The focus lands just before the rails, so the next Tab goes into them in every
              // engine (the field would enter search mode again, and the button itself goes away).
              content.current?.focus({ preventScroll: true });
            }}
          >
            Cancel
          </button>
        ) : null}
      </form>

      <div ref={content} className="discover-content" tabIndex={-1}>
        {state.searchMode ? (
          <SearchPanel
            state={state}
            onRetry={submit}
            onRetrySuggestions={retrySuggestions}
            onSearchFor={searchFor}
          />
        ) : load.loading ? (
          <LoadingShapes text="Loading discover…" layout="rails" />
        ) : load.error ? (
          <LoadFailure text={load.error} textClassName="catalog-error" onRetry={() => void load.reload()} />
        ) : load.value ? (
          <DiscoverRails sections={load.value} />
        ) : null}
      </div>
    </div>
  );
}
