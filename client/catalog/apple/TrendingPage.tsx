import { useEffect, useState } from 'react';
import { Link, useNavigate, useSearchParams } from 'react-router';
import { appleItemPath, sizeArtwork } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { CatalogItem } from '../../shared/records/catalogItem';
import { LoadFailure } from '../../ui/LoadFailure';
import { fetchTrendingPage } from './appleRequests';
import { BrowseChips } from './BrowseChips';
import { readBrowseKind, type BrowseKind } from './browseKind';
import '../shared/catalogPage.css';
import './AppleBrowse.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadingShapes } from '../../ui/LoadingShapes';

export const LOAD_FAILED = 'Couldnt load';
export const TRENDING_ROW_ART = 120;

interface TrendingState {
  lists: Record<BrowseKind, CatalogItem[]>;
  cursor: string | null;
  hasMore: boolean;
  loading: boolean;
  loadingMore: boolean;
  error: string | null;
}

const EMPTY_LISTS: Record<BrowseKind, CatalogItem[]> = { songs: [], albums: [], artists: [] };
const FIRST_PAGE: TrendingState = {
  lists: EMPTY_LISTS,
  cursor: null,
  hasMore: false,
  loading: true,
  loadingMore: false,
  error: null,
};

const TILE_KIND = { songs: 'song', albums: 'album', artists: 'artist' } as const;

function TrendingRow({ kind, item }: { kind: BrowseKind; item: CatalogItem }) {
  const isArtist = kind === 'artists';
  const art = sizeArtwork(isArtist ? item.image_url : item.artwork_url, TRENDING_ROW_ART);
  return (
    <li>
      <Link className="catalog-row" to={appleItemPath(TILE_KIND[kind], item)}>
        {art ? (
          <img className={isArtist ? 'catalog-row__round' : undefined} src={art} alt="" />
        ) : (
          <ArtworkPlaceholder
            kind={isArtist ? 'person' : 'music'}
            className={isArtist ? 'catalog-row__glyph catalog-row__round' : 'catalog-row__glyph'}
          />
        )}
        <span className="catalog-row__text">
          <span>{item.name}</span>
          {isArtist ? (
            <span className="catalog-row__sub">Artist</span>
          ) : item.artist_name ? (
            <span className="catalog-row__sub">{item.artist_name}</span>
          ) : null}
        </span>
      </Link>
    </li>
  );
}

/** `/library/apple/browse`: trending Apple Music songs, albums or artists, a page at a time. */
export function TrendingPage() {
  usePageMetadata({ title: 'Trending · Apple Music · Velko Music' });
  const [params, setParams] = useSearchParams();
  const filter = readBrowseKind(params.get('filter'));
  const navigate = useNavigate();
  const [state, setState] = useState<TrendingState>(FIRST_PAGE);
  // Counts the listener's "Try again": each one loads the first page of the filter afresh.
  const [attempt, setAttempt] = useState(0);
  // One turn per filter: the first page and every further page of the shown filter. A new filter
  // ends the turns of the one before, so its late pages never land.
  const requests = useRequestScope();

  useEffect(() => {
    requests
      .latest(filter, (signal) => fetchTrendingPage(filter, null, signal))
      .then(
        (page) => {
          if (page === DROPPED) return;
          setState({
            ...FIRST_PAGE,
            lists: { ...EMPTY_LISTS, [filter]: page.items },
            cursor: page.nextCursor,
            hasMore: page.hasMore,
            loading: false,
          });
        },
        (failure: unknown) =>
          setState({ ...FIRST_PAGE, loading: false, error: failureMessage(failure, LOAD_FAILED) }),
      );
    return () => {
      requests.reset();
      // The next filter starts from empty lists and a fresh first page.
      setState(FIRST_PAGE);
    };
  }, [filter, attempt, requests]);

  const loadMore = () => {
    if (state.loadingMore) return;
    const kind = filter;
    setState((s) => ({ ...s, loadingMore: true }));
    requests
      .latest(kind, (signal) => fetchTrendingPage(kind, state.cursor, signal))
      .then(
        (page) => {
          if (page === DROPPED) return;
          setState((s) => ({
            ...s,
            lists: { ...s.lists, [kind]: [...s.lists[kind], ...page.items] },
            cursor: page.nextCursor,
            hasMore: page.hasMore,
            loadingMore: false,
          }));
        },
        // A failed further page leaves the list and the button as they were.
        () => setState((s) => ({ ...s, loadingMore: false })),
      );
  };

  const items = state.lists[filter];
  let body;
  if (state.loading)
    body = <LoadingShapes text="Loading…" layout={filter === 'artists' ? 'round-rows' : 'rows'} />;
  else if (state.error) {
    body = (
      <LoadFailure
        text={state.error}
        textClassName="catalog-error"
        onRetry={() => setAttempt((n) => n + 1)}
      />
    );
  } else if (items.length === 0) body = <p className="catalog-status">Nothing here yet.</p>;
  else {
    body = (
      <>
        <ul className="catalog-rows">
          {items.map((item, index) => (
            <TrendingRow key={`${item.id}:${index}`} kind={filter} item={item} />
          ))}
        </ul>
        {state.hasMore ? (
          <button type="button" disabled={state.loadingMore} onClick={loadMore}>
            {state.loadingMore ? 'Loading…' : 'Load more'}
          </button>
        ) : null}
      </>
    );
  }

  return (
    <div className="catalog-page">
      <div className="catalog-topbar">
        <button type="button" onClick={() => navigate('/library')}>
          Back
        </button>
      </div>
      <h1>Trending</h1>
      <BrowseChips chosen={filter} onChoose={(kind) => setParams({ filter: kind })} />
      {body}
    </div>
  );
}
