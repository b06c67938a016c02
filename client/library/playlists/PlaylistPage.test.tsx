import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Route, Routes, useLocation, useNavigate } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { renderWithPlayer } from '../../player/playerTestKit';
import { usePlaylistCache } from '../data/playlistCache';
import { initialPlaylistCacheState } from '../data/playlistCacheState';
import type { PlaylistDetail } from '../records/playlistRecords';
import { deferred } from '../../shared/testing/deferred';
import { detail, item, track } from '../testing/records';
import { PlaylistPage } from './PlaylistPage';

const session = vi.hoisted(() => ({ user: { id: 'owner-1' } as { id: string } | null }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => session }));

const loadPlaylist = vi.fn(async () => {});
const loadMoreItems = vi.fn(async () => {});
const removeItem = vi.fn<(id: string, itemId: string) => Promise<void>>();
const deletePlaylist = vi.fn<(id: string) => Promise<void>>();

class FakeObserver {
  static last: FakeObserver | null = null;
  constructor(
    readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeObserver.last = this;
  }
  observe() {}
  disconnect() {}
  enter() {
    this.callback(
      [{ isIntersecting: true } as IntersectionObserverEntry],
      this as unknown as IntersectionObserver,
    );
  }
}

beforeEach(() => {
  session.user = { id: 'owner-1' };
  loadPlaylist.mockClear();
  loadMoreItems.mockClear();
  removeItem.mockReset();
  deletePlaylist.mockReset();
  FakeObserver.last = null;
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  usePlaylistCache.setState({
    ...initialPlaylistCacheState,
    loadPlaylist,
    loadMoreItems,
    removeItem,
    deletePlaylist,
  });
});

afterEach(() => {
  vi.unstubAllGlobals();
});

function Elsewhere() {
  const navigate = useNavigate();
  return (
    <>
      <p data-testid="where">{useLocation().pathname}</p>
      <button type="button" onClick={() => navigate(-1)}>
        history back
      </button>
    </>
  );
}

function show(playlist: PlaylistDetail | null, extra: Partial<typeof initialPlaylistCacheState> = {}) {
  if (playlist)
    usePlaylistCache.setState({ detailsById: { [playlist.id]: { playlist, loadedAt: Date.now() } } });
  usePlaylistCache.setState(extra);
  return renderWithPlayer(
    <Routes>
      <Route path="/library/playlists/:playlistId" element={<PlaylistPage />} />
      <Route path="*" element={<Elsewhere />} />
    </Routes>,
    { path: '/library/playlists/p1' },
  );
}

/** The part of a row that plays it (the row itself stays a list entry beside its options button). */
function playArea(row: HTMLElement): HTMLElement {
  const area = row.querySelector<HTMLElement>('.playlist-track__play');
  if (!area) throw new Error('the row has no play area');
  return area;
}

describe('playlist page states', () => {
  it('asks for the playlist on opening and shows "Loading playlist…" until it is held', () => {
    show(null, { loadingIds: { p1: true } });
    expect(loadPlaylist).toHaveBeenCalledWith('p1');
    expect(screen.getByText('Loading playlist…')).toBeInTheDocument();
  });

  it('without a held detail a stored error shows with "Try again", which forces a reload', async () => {
    show(null, { errorsById: { p1: 'Playlist not found' } });
    expect(screen.getByText('Playlist not found')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(loadPlaylist).toHaveBeenLastCalledWith('p1', true);
  });

  it.each([
    ['count from the service', { track_count: 1, items: [item('a'), item('b')] }, '1 track'],
    ['count from loaded items when absent', { track_count: null, items: [item('a'), item('b')] }, '2 tracks'],
  ])('title block: %s', (_n, patch, text) => {
    show(detail('p1', patch));
    expect(screen.getByTestId('playlist-title')).toHaveTextContent(text);
  });

  it.each([
    ['public', 'Public'],
    ['private', 'Private'],
  ] as const)('the title block names the visibility %s beside its padlock', (visibility, word) => {
    show(detail('p1', { visibility, track_count: 3 }));
    expect(screen.getByTestId('playlist-title')).toHaveTextContent(`${word}·3 tracks`);
  });

  it('a playlist without a cover shows its first tracks’ art, and its own cover when it has one', () => {
    const artwork = (n: number) => `https://media.example/${n}.svg?w={w}&h={h}`;
    const items = [1, 2, 3, 4, 5].map((n) => ({
      id: `i${n}`,
      track: track(`t${n}`, { artwork_url: artwork(n) }),
    }));
    const { unmount } = show(detail('p1', { items }));
    const hero = screen.getByTestId('playlist-hero');
    const tiles = within(screen.getByTestId('cover-mosaic')).getAllByRole('presentation');
    expect(tiles.map((img) => img.getAttribute('src'))).toEqual(
      [1, 2, 3, 4].map((n) => `https://media.example/${n}.svg?w=450&h=450`),
    );
    expect(hero.querySelector('.playlist-hero__cover')).toBe(screen.getByTestId('cover-mosaic'));
    unmount();
    show(detail('p1', { items, image_url: 'https://media.example/own.jpg' }));
    expect(screen.queryByTestId('cover-mosaic')).toBeNull();
    expect(screen.getByTestId('playlist-hero').querySelector('img')).toHaveAttribute(
      'src',
      'https://media.example/own.jpg',
    );
  });

  it('an unavailable track and durations read as the rows say', () => {
    show(
      detail('p1', {
        items: [
          { id: 'gone', track: null },
          { id: 'x', track: track('t', { duration_ms: 59_500 }) },
        ],
      }),
    );
    expect(screen.getByTestId('playlist-item-gone')).toHaveTextContent('Unavailable track');
    expect(screen.getByTestId('playlist-item-gone')).toHaveTextContent('—');
    expect(screen.getByTestId('playlist-item-x')).toHaveTextContent('1:00');
  });

  it('an empty playlist offers "Add tracks" to its owner only', async () => {
    show(detail('p1'));
    expect(screen.getByText('This playlist is empty.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Add tracks' }));
    expect(screen.getByTestId('where')).toHaveTextContent('/library/playlists/p1/add');
  });
});

describe('playing', () => {
  const items = [
    { id: 'silent', track: track('t0', { music_url: null }) },
    item('i1', 'one'),
    item('i2', 'two'),
    item('i3', 'one'),
  ];

  it('"Play playlist" starts the playable tracks at 0 with the playlist name as source', async () => {
    const { player } = show(detail('p1', { name: 'Night', items }));
    const playQueue = vi.spyOn(player, 'playQueue');
    await userEvent.click(screen.getByRole('button', { name: 'Play playlist' }));
    expect(playQueue).toHaveBeenCalledTimes(1);
    const [queue, options] = playQueue.mock.calls[0]!;
    expect(queue.map((t) => t.id)).toEqual(['one', 'two', 'one']);
    expect(options).toEqual({ startIndex: 0, source: 'Night' });
  });

  it.each([
    ['a click on the repeated track starts at its first occurrence', 'i3', 'click', 0],
    ['Enter on the second playable row', 'i2', '{Enter}', 1],
    ['Space on the second playable row', 'i2', ' ', 1],
  ])('%s', async (_n, itemId, gesture, startIndex) => {
    const { player } = show(detail('p1', { items }));
    const playQueue = vi.spyOn(player, 'playQueue');
    const row = playArea(screen.getByTestId(`playlist-item-${itemId}`));
    if (gesture === 'click') await userEvent.click(row);
    else {
      row.focus();
      await userEvent.keyboard(gesture);
    }
    expect(playQueue).toHaveBeenCalledWith(expect.any(Array), { startIndex, source: 'Playlist p1' });
  });

  it('a row without audio is not playable and carries no preload address', async () => {
    const { player } = show(detail('p1', { items }));
    const playQueue = vi.spyOn(player, 'playQueue');
    const row = screen.getByTestId('playlist-item-silent');
    expect(playArea(row)).not.toHaveAttribute('role');
    await userEvent.click(playArea(row));
    expect(playQueue).not.toHaveBeenCalled();
    expect(row).not.toHaveAttribute('data-preload-url');
    expect(screen.getByTestId('playlist-item-i1')).toHaveAttribute(
      'data-preload-url',
      'https://media.example/one.mp3',
    );
  });
});

describe('endless paging', () => {
  it('watches the marker with a 160 px margin and loads the next page when it comes near', () => {
    show(detail('p1', { items: [item('a')], pagination: { nextCursor: 'n', hasMore: true } }));
    expect(FakeObserver.last?.options.rootMargin).toBe('160px');
    act(() => FakeObserver.last?.enter());
    expect(loadMoreItems).toHaveBeenCalledWith('p1');
  });

  it('shows "Loading more…" while the next page loads and no marker once everything is in', () => {
    show(detail('p1', { items: [item('a')], pagination: { nextCursor: 'n', hasMore: true } }), {
      loadingMoreIds: { p1: true },
    });
    expect(screen.getByTestId('more-marker')).toHaveTextContent('Loading more…');
    act(() =>
      usePlaylistCache.setState({
        detailsById: { p1: { playlist: detail('p1', { items: [item('a')] }), loadedAt: 1 } },
      }),
    );
    expect(screen.queryByTestId('more-marker')).not.toBeInTheDocument();
  });
});

describe('owner actions', () => {
  it.each([
    ['owner', 'owner-1', ['Share', 'Edit Playlist', 'Add Tracks', 'Delete Playlist'], true],
    ['visitor', 'someone-else', ['Share'], false],
    ['signed out', null, ['Share'], false],
  ])('%s sees the right menus', async (_n, userId, playlistEntries, canRemove) => {
    session.user = userId ? { id: userId } : null;
    show(detail('p1', { items: [item('a')] }));
    await userEvent.click(screen.getByRole('button', { name: 'Playlist options' }));
    expect(screen.getAllByRole('menuitem').map((e) => e.textContent)).toEqual(playlistEntries);
    await userEvent.keyboard('{Escape}');
    fireEvent.contextMenu(screen.getByTestId('playlist-item-a'), { clientX: 5, clientY: 5 });
    expect(screen.queryByRole('menuitem', { name: 'Remove from Playlist' }) !== null).toBe(canRemove);
  });

  it('the options buttons toggle their menus: a second press closes them', async () => {
    show(detail('p1', { items: [item('a')] }));
    const options = screen.getByRole('button', { name: 'Playlist options' });
    await userEvent.click(options);
    expect(screen.getByRole('menu')).toBeInTheDocument();
    await new Promise((resolve) => setTimeout(resolve, 5));
    await userEvent.click(options);
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();

    const trackOptions = within(screen.getByTestId('playlist-item-a')).getByRole('button', {
      name: 'Track options',
    });
    await userEvent.click(trackOptions);
    expect(screen.getByRole('menuitem', { name: 'Go to song' })).toBeInTheDocument();
    await new Promise((resolve) => setTimeout(resolve, 5));
    await userEvent.click(trackOptions);
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
  });

  it('the track menu draws each entry with its symbol', () => {
    show(detail('p1', { items: [item('a')] }));
    fireEvent.contextMenu(screen.getByTestId('playlist-item-a'), { clientX: 5, clientY: 5 });
    const symbols = screen
      .getAllByRole('menuitem')
      .map((entry) => [entry.textContent, entry.querySelector('svg')?.getAttribute('class') ?? '']);
    expect(symbols).toEqual([
      ['Go to song', expect.stringContaining('lucide-music')],
      ['Play', expect.stringContaining('lucide-play')],
      ['Play next', expect.stringContaining('lucide-list-start')],
      ['Add to queue', expect.stringContaining('lucide-list-end')],
      ['Share', expect.stringContaining('lucide-share')],
      ['Remove from Playlist', expect.stringContaining('lucide-trash')],
    ]);
  });

  it('removing dims the row and blocks its menu while it runs; a failure shows the message', async () => {
    const pending = deferred<void>();
    removeItem.mockReturnValue(pending.promise);
    show(detail('p1', { items: [item('a'), item('b')] }));
    fireEvent.contextMenu(screen.getByTestId('playlist-item-a'), { clientX: 5, clientY: 5 });
    await userEvent.click(screen.getByRole('menuitem', { name: 'Remove from Playlist' }));
    const row = screen.getByTestId('playlist-item-a');
    expect(playArea(row)).toHaveAttribute('aria-disabled', 'true');
    expect(within(row).getByRole('button', { name: 'Track options' })).toBeDisabled();
    fireEvent.contextMenu(row, { clientX: 5, clientY: 5 });
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
    await act(async () => pending.reject(new Error('')));
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt remove track');
    expect(screen.getByTestId('playlist-item-a')).not.toHaveAttribute('aria-disabled');
    expect(removeItem).toHaveBeenCalledWith('p1', 'a');
  });

  it('confirming the deletion deletes once and lands on /library', async () => {
    deletePlaylist.mockResolvedValue();
    show(detail('p1', { items: [item('a')] }));
    await userEvent.click(screen.getByRole('button', { name: 'Playlist options' }));
    await userEvent.click(screen.getByRole('menuitem', { name: 'Delete Playlist' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete this playlist?' });
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete Playlist' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent(/^\/library$/));
    expect(deletePlaylist).toHaveBeenCalledTimes(1);
  });

  it('a refused deletion closes the confirmation and shows the message on the page', async () => {
    const pending = deferred<void>();
    deletePlaylist.mockReturnValue(pending.promise);
    show(detail('p1', { items: [item('a')] }));
    await userEvent.click(screen.getByRole('button', { name: 'Playlist options' }));
    await userEvent.click(screen.getByRole('menuitem', { name: 'Delete Playlist' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete this playlist?' });
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete Playlist' }));
    expect(within(dialog).getByRole('button', { name: 'Deleting…' })).toBeDisabled();
    expect(within(dialog).getByRole('button', { name: 'Cancel' })).toBeDisabled();
    await act(async () => pending.reject(new ApiError('Only the owner can delete', 403)));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent('Only the owner can delete');
  });
});
