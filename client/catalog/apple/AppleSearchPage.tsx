import { useEffect, useRef, useState } from 'react';
import { Search, X } from 'lucide-react';
import { Link, useNavigate } from 'react-router';
import { paths } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { LoadFailure } from '../../ui/LoadFailure';
import { fetchAppleSearch } from './appleRequests';
import { searchArtwork, type AppleSearchEntry, type AppleSearchResults } from './appleSearchResults';
import { BrowseChips } from './BrowseChips';
import type { BrowseKind } from './browseKind';
import '../shared/catalogPage.css';
import './AppleBrowse.css';
import { trimText } from '../../shared/text/visibleText';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import '../../ui/searchField.css';

export const APPLE_SEARCH_DELAY_MS = 280;
export const APPLE_SEARCH_MIN_LENGTH = 2;
export const SEARCH_FAILED = 'Search failed';
export const SEARCH_ROW_ART = 120;

const NO_RESULTS: AppleSearchResults = { songs: [], albums: [], artists: [] };

const ROW = {
  songs: { fallback: 'Song', path: paths.appleTrack, round: false },
  albums: { fallback: 'Album', path: paths.appleAlbum, round: false },
  artists: { fallback: 'Artist', path: paths.appleArtist, round: true },
} as const;

function ResultRow({ kind, entry }: { kind: BrowseKind; entry: AppleSearchEntry }) {
  const row = ROW[kind];
  const art = searchArtwork(entry.artworkUrl, SEARCH_ROW_ART);
  const subtitle = kind === 'artists' ? 'Artist' : entry.artistName;
  return (
    <li>
      <Link className="catalog-row" to={row.path(entry.id)}>
        {art ? (
          <img className={row.round ? 'catalog-row__round' : undefined} src={art} alt="" />
        ) : (
          <ArtworkPlaceholder
            kind={row.round ? 'person' : 'music'}
            className={row.round ? 'catalog-row__glyph catalog-row__round' : 'catalog-row__glyph'}
          />
        )}
        <span className="catalog-row__text">
          <span>{entry.name ?? row.fallback}</span>
          {subtitle ? <span className="catalog-row__sub">{subtitle}</span> : null}
        </span>
      </Link>
    </li>
  );
}

/** `/library/apple/search`: searches the Apple Music catalogue through the service. */
export function AppleSearchPage() {
  usePageMetadata({ title: 'Search Apple Music · Velko Music' });
  const navigate = useNavigate();
  const [query, setQuery] = useState('');
  const [kind, setKind] = useState<BrowseKind>('songs');
  const [results, setResults] = useState<AppleSearchResults>(NO_RESULTS);
  const [searching, setSearching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const requests = useRequestScope();
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  /** Runs on every change of the query or the kind, with their new values. */
  const change = (nextQuery: string, nextKind: BrowseKind) => {
    setQuery(nextQuery);
    setKind(nextKind);
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    // Every change ends the search still running: only the newest text and kind count.
    requests.end();
    const q = trimText(nextQuery);
    if (q.length < APPLE_SEARCH_MIN_LENGTH) {
      setResults(NO_RESULTS);
      setSearching(false);
      setError(null);
      return;
    }
    setSearching(true);
    setError(null);
    timer.current = setTimeout(() => {
      timer.current = null;
      requests
        .latest('', (signal) => fetchAppleSearch(q, nextKind, signal))
        .then(
          (found) => {
            if (found === DROPPED) return;
            setResults(found);
            setSearching(false);
          },
          (failure: unknown) => {
            setResults(NO_RESULTS);
            setError(failureMessage(failure, SEARCH_FAILED));
            setSearching(false);
          },
        );
    }, APPLE_SEARCH_DELAY_MS);
  };

  const q = trimText(query);
  const list = results[kind];
  return (
    <div className="catalog-page">
      <div className="catalog-topbar">
        <button type="button" onClick={() => navigate('/library')}>
          Back
        </button>
      </div>
      <h1>Search</h1>
      <div className="search-field apple-search-field">
        <Search size={18} aria-hidden="true" />
        <input
          type="search"
          aria-label="Search Apple Music"
          placeholder="Search Apple Music"
          autoFocus
          value={query}
          onChange={(event) => change(event.target.value, kind)}
        />
        {query !== '' ? (
          <button type="button" aria-label="Clear" onClick={() => change('', kind)}>
            <X size={16} aria-hidden="true" />
          </button>
        ) : null}
      </div>
      <BrowseChips chosen={kind} onChoose={(next) => change(query, next)} />
      {q.length === 1 ? <p className="catalog-status">Keep typing to search.</p> : null}
      {searching ? <p className="catalog-status">Searching…</p> : null}
      {error ? (
        <LoadFailure text={error} textClassName="catalog-error" onRetry={() => change(query, kind)} />
      ) : null}
      {!searching && !error && q.length >= APPLE_SEARCH_MIN_LENGTH && list.length === 0 ? (
        <p className="catalog-status">No results.</p>
      ) : null}
      <ul className="catalog-rows">
        {list.map((entry, index) => (
          <ResultRow key={`${entry.id}:${index}`} kind={kind} entry={entry} />
        ))}
      </ul>
    </div>
  );
}
