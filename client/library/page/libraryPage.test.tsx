import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useAppleLibraryCache, initialAppleLibraryState } from '../data/appleLibraryCache';
import { usePlaylistCache } from '../data/playlistCache';
import { initialPlaylistCacheState } from '../data/playlistCacheState';
import { readCatalogItem } from '../../shared/records/catalogItem';
import { memoryStorage } from '../testing/memoryStorage';
import { deferred } from '../../shared/testing/deferred';
import { detail, summary, track } from '../testing/records';
import { LibraryPage } from './LibraryPage';
import { LibrarySidePanel } from './LibrarySidePanel';
import { LIBRARY_TAB_KEY, readLibraryTab } from './libraryTab';
import { playlistListStatus } from './playlistListStatus';

const deletePlaylist = vi.fn<(id: string) => Promise<void>>();
const noLoad = vi.fn(async () => {});

beforeEach(() => {
  deletePlaylist.mockReset();
  usePlaylistCache.setState({
    ...initialPlaylistCacheState,
    myPlaylists: [summary('p1', { name: 'First', track_count: 3 }), summary('p2', { name: 'Second' })],
    loadMyPlaylists: noLoad,
    deletePlaylist,
  });
  useAppleLibraryCache.setState({
    ...initialAppleLibraryState,
    loadMyMusic: noLoad,
    loadTrendingPreview: noLoad,
  });
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1280 });
});

function Where() {
  const location = useLocation();
  const navigate = useNavigate();
  return (
    <>
      <p data-testid="where">{location.pathname}</p>
      <button type="button" onClick={() => navigate(-1)}>
        history back
      </button>
    </>
  );
}

function renderAt(entries: string[], element: React.ReactNode) {
  render(
    <MemoryRouter initialEntries={entries} initialIndex={entries.length - 1}>
      {element}
      <Routes>
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

describe('stored library tab', () => {
  it.each([
    ['apple', 'apple'],
    ['APPLE', 'your'],
    ['', 'your'],
    ['your', 'your'],
    [null, 'your'],
  ])('stored %j opens %s', (stored, tab) => {
    const storage = memoryStorage(stored === null ? {} : { [LIBRARY_TAB_KEY]: stored });
    expect(readLibraryTab(storage)).toBe(tab);
  });

  it('a storage that throws opens "Your Library"', () => {
    expect(readLibraryTab(memoryStorage({}, true))).toBe('your');
  });

  it('the page opens the stored tab, writes it right away, and switches through the drop-down', async () => {
    window.localStorage.setItem(LIBRARY_TAB_KEY, 'apple');
    renderAt(['/library'], <LibraryPage />);
    expect(screen.getByRole('button', { name: 'Search Apple Music' })).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: /Apple Music/, expanded: false }));
    await userEvent.click(screen.getByRole('menuitemradio', { name: 'Your Library' }));
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Create playlist/ })).toBeInTheDocument();
    expect(window.localStorage.getItem(LIBRARY_TAB_KEY)).toBe('your');
  });

  it('Escape closes the drop-down without switching', async () => {
    renderAt(['/library'], <LibraryPage />);
    await userEvent.click(screen.getByRole('button', { name: /Your Library/ }));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
  });
});

describe('Your Library tab', () => {
  it('"Load more" shows while more pages exist and reads "Loading…", disabled, while the page loads', async () => {
    const loadMoreMyPlaylists = vi.fn(async () => {});
    usePlaylistCache.setState({ myPlaylistsHasMore: true, loadMoreMyPlaylists });
    renderAt(['/library'], <LibraryPage />);
    expect(screen.getByRole('link', { name: /First/ })).toHaveTextContent('Playlist · 3 tracks');
    expect(screen.getByRole('link', { name: /Second/ })).toHaveTextContent(/Second\s*Playlist$/);
    await userEvent.click(screen.getByRole('button', { name: 'Load more' }));
    expect(loadMoreMyPlaylists).toHaveBeenCalledTimes(1);
    act(() => usePlaylistCache.setState({ isLoadingMoreMyPlaylists: true }));
    expect(screen.getByRole('button', { name: 'Loading…' })).toBeDisabled();
    act(() => usePlaylistCache.setState({ isLoadingMoreMyPlaylists: false, myPlaylistsHasMore: false }));
    expect(screen.queryByRole('button', { name: 'Load more' })).not.toBeInTheDocument();
  });
});

describe('own list status', () => {
  const base = {
    myPlaylists: [],
    isLoadingMyPlaylists: false,
    isRefreshingMyPlaylists: false,
    myPlaylistsError: null,
  };
  it.each([
    ['first load, empty', { isLoadingMyPlaylists: true }, { kind: 'loading' }],
    [
      'failed, empty',
      { myPlaylistsError: 'Couldnt load playlists' },
      { kind: 'error', message: 'Couldnt load playlists' },
    ],
    ['empty, no error', {}, { kind: 'empty' }],
    [
      'failed reload over a shown list keeps the rows',
      { myPlaylists: [summary('a')], myPlaylistsError: 'x' },
      { kind: 'rows' },
    ],
  ])('%s', (_n, patch, expected) => {
    expect(playlistListStatus({ ...base, ...patch })).toEqual(expected);
  });
});

describe('library side panel', () => {
  async function deleteFromPanel(name: string) {
    fireEvent.contextMenu(screen.getByRole('link', { name: new RegExp(name) }), { clientX: 40, clientY: 60 });
    await userEvent.click(await screen.findByRole('menuitem', { name: 'Delete Playlist' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete playlist?' });
    expect(dialog).toHaveTextContent(`“${name}” will be gone for good.`);
    return dialog;
  }

  it('deleting the open playlist lands on /library replacing the entry, so back does not return', async () => {
    deletePlaylist.mockResolvedValue();
    renderAt(['/home', '/library/playlists/p1'], <LibrarySidePanel />);
    expect(screen.getByRole('link', { name: /First/ })).toHaveAttribute('aria-current', 'page');
    const dialog = await deleteFromPanel('First');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent(/^\/library$/));
    expect(deletePlaylist).toHaveBeenCalledWith('p1');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'history back' }));
    expect(screen.getByTestId('where')).toHaveTextContent(/^\/home$/);
  });

  it('deleting another playlist stays on the current page', async () => {
    deletePlaylist.mockResolvedValue();
    renderAt(['/library/playlists/p1'], <LibrarySidePanel />);
    const dialog = await deleteFromPanel('Second');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    expect(screen.getByTestId('where')).toHaveTextContent('/library/playlists/p1');
  });

  it('while deleting the button reads "Deleting…" and is disabled; a failure keeps the dialog open silently', async () => {
    const pending = deferred<void>();
    deletePlaylist.mockReturnValue(pending.promise);
    renderAt(['/library/playlists/p1'], <LibrarySidePanel />);
    const dialog = await deleteFromPanel('First');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    const busy = within(dialog).getByRole('button', { name: 'Deleting…' });
    expect(busy).toBeDisabled();
    await act(async () => pending.reject(new Error('Nope')));
    expect(within(dialog).getByRole('button', { name: 'Delete' })).toBeEnabled();
    expect(dialog).not.toHaveTextContent('Nope');
    expect(deletePlaylist).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId('where')).toHaveTextContent('/library/playlists/p1');
  });

  it('"Share" with a clipboard shows "Link copied" in the open menu', async () => {
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText } });
    renderAt(['/home'], <LibrarySidePanel />);
    fireEvent.contextMenu(screen.getByRole('link', { name: /Second/ }), { clientX: 10, clientY: 10 });
    await userEvent.click(screen.getByRole('menuitem', { name: 'Share' }));
    expect(await screen.findByText('Link copied')).toBeInTheDocument();
    expect(writeText).toHaveBeenCalledWith(expect.stringMatching(/\/library\/playlists\/p2$/));
  });

  it.each([
    ['full form: header, create button and status text', false, true],
    ['compact form: neither header nor status texts', true, false],
  ])('%s', (_n, compact, shown) => {
    usePlaylistCache.setState({ myPlaylists: [] });
    renderAt(['/home'], <LibrarySidePanel compact={compact} />);
    expect(screen.queryByRole('heading', { name: 'Your Library' }) !== null).toBe(shown);
    expect(screen.queryByRole('button', { name: 'Create playlist' }) !== null).toBe(shown);
    expect(screen.queryByText(/No playlists yet\./) !== null).toBe(shown);
  });

  it('compact rows show the name in a tooltip 10 px right of the row, centred on it', () => {
    renderAt(['/home'], <LibrarySidePanel compact />);
    const link = screen.getByRole('link', { name: 'First' });
    link.getBoundingClientRect = () =>
      ({ left: 0, top: 100, right: 48, bottom: 148, width: 48, height: 48, x: 0, y: 100 }) as DOMRect;
    fireEvent.mouseEnter(link);
    const tooltip = screen.getByRole('tooltip');
    expect(tooltip).toHaveTextContent('First');
    expect(tooltip).toHaveStyle({ left: '58px', top: '124px' });
    fireEvent.mouseLeave(link);
    expect(screen.queryByRole('tooltip')).not.toBeInTheDocument();
  });

  it('a row without a cover draws one from the art of the tracks the cache holds for it', () => {
    const art = (n: number) => `https://media.example/${n}.svg?w={w}&h={h}`;
    const items = [1, 2, 3, 4].map((n) => ({ id: `i${n}`, track: track(`t${n}`, { artwork_url: art(n) }) }));
    usePlaylistCache.setState({ detailsById: { p1: { playlist: detail('p1', { items }), loadedAt: 0 } } });
    renderAt(['/home'], <LibrarySidePanel />);
    const first = screen.getByRole('link', { name: /First/ });
    expect(within(first).getByTestId('cover-mosaic').querySelectorAll('img')).toHaveLength(4);
    const second = screen.getByRole('link', { name: /Second/ });
    expect(second.querySelector('.artwork-placeholder')).toHaveTextContent('♪');
  });

  it('is hidden at 900 px and below', () => {
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 900 });
    renderAt(['/home'], <LibrarySidePanel />);
    expect(screen.queryByRole('region', { name: 'Your Library' })).not.toBeInTheDocument();
  });
});

describe('Apple Music tab', () => {
  const item = (id: string, source: string) => readCatalogItem({ id, name: `Item ${id}`, source })!;

  it('own lists holding only service songs show both empty texts', () => {
    window.localStorage.setItem(LIBRARY_TAB_KEY, 'apple');
    useAppleLibraryCache.setState({ likedSongs: [item('1', 'velko')], savedSongs: [item('2', 'velko')] });
    renderAt(['/library'], <LibraryPage />);
    expect(screen.getByText('No saved Apple Music tracks yet.')).toBeInTheDocument();
    expect(screen.getByText('No liked Apple Music tracks yet.')).toBeInTheDocument();
  });

  it.each([
    ['while a reload runs', true, 'Loading trending…', null],
    ['otherwise', false, null, 'Trending Artists'],
  ])('artists only, %s', (_n, loading, text, rail) => {
    window.localStorage.setItem(LIBRARY_TAB_KEY, 'apple');
    useAppleLibraryCache.setState({
      trendingArtists: [item('a', 'apple_music')],
      isLoadingTrending: loading,
    });
    renderAt(['/library'], <LibraryPage />);
    if (text) expect(screen.getByText(text)).toBeInTheDocument();
    if (rail) expect(screen.getByRole('region', { name: rail })).toBeInTheDocument();
    expect(screen.queryByRole('region', { name: 'Trending Songs' })).not.toBeInTheDocument();
  });

  it('a rail shows at most 12 tiles and "See all" leads to the browse page', async () => {
    window.localStorage.setItem(LIBRARY_TAB_KEY, 'apple');
    useAppleLibraryCache.setState({
      trendingSongs: Array.from({ length: 15 }, (_, i) => item(`s${i}`, 'apple_music')),
    });
    renderAt(['/library'], <LibraryPage />);
    const rail = screen.getByRole('region', { name: 'Trending Songs' });
    expect(within(rail).getAllByRole('button', { name: /Item/ })).toHaveLength(12);
    await userEvent.click(within(rail).getByRole('button', { name: 'See all' }));
    expect(screen.getByTestId('where')).toHaveTextContent('/library/apple/browse');
  });
});
