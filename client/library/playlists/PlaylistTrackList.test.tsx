// The playlist page's track list inside a scrolling area, as the frame's main area holds it: only
// rows near the visible part are mounted, and paging, keyboard play, focus and highlighting survive.
import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderWithPlayer } from '../../player/playerTestKit';
import { usePlaylistCache } from '../data/playlistCache';
import { initialPlaylistCacheState } from '../data/playlistCacheState';
import type { PlaylistItem } from '../records/playlistRecords';
import { detail, item } from '../testing/records';
import { PlaylistPage } from './PlaylistPage';
import { playableTracks } from './playlistPlayback';
import { OVERSCAN_ROWS, PRELOAD_RADIUS_PX, TRACK_ROW_HEIGHT_PX } from './trackListLayout';

vi.mock('../../session/SessionProvider', () => ({ useSession: () => ({ user: { id: 'owner-1' } }) }));

/** The visible height of the scrolling area: ten rows. */
const VIEWPORT_PX = 10 * TRACK_ROW_HEIGHT_PX;
const LONG = 1000;

const loadMoreItems = vi.fn(async () => {});

class FakeObserver {
  static all: FakeObserver[] = [];
  observed: Element[] = [];
  constructor(
    readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeObserver.all.push(this);
  }
  observe(element: Element) {
    this.observed.push(element);
  }
  disconnect() {
    this.observed = [];
  }
  enter() {
    this.callback(
      [{ isIntersecting: true } as IntersectionObserverEntry],
      this as unknown as IntersectionObserver,
    );
  }
}

function liveObserver(): FakeObserver | undefined {
  return FakeObserver.all.filter((observer) => observer.observed.length > 0).at(-1);
}

beforeEach(() => {
  loadMoreItems.mockClear();
  FakeObserver.all = [];
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  // jsdom lays nothing out: the scrolling area reports the height a browser would.
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockImplementation(function (this: Element) {
    return this instanceof HTMLElement && this.dataset.viewport !== undefined ? VIEWPORT_PX : 0;
  });
  usePlaylistCache.setState({ ...initialPlaylistCacheState, loadPlaylist: async () => {}, loadMoreItems });
});

afterEach(() => {
  vi.unstubAllGlobals();
});

function longItems(count = LONG): PlaylistItem[] {
  return Array.from({ length: count }, (_, i) => item(`i${i}`));
}

function show(items: PlaylistItem[], hasMore = false) {
  const playlist = detail('p1', { items, pagination: { nextCursor: hasMore ? 'next' : null, hasMore } });
  usePlaylistCache.setState({ detailsById: { p1: { playlist, loadedAt: Date.now() } } });
  const view = renderWithPlayer(
    <div data-viewport="" data-testid="scroll-area" style={{ overflowY: 'auto' }}>
      <Routes>
        <Route path="/library/playlists/:playlistId" element={<PlaylistPage />} />
      </Routes>
    </div>,
    { path: '/library/playlists/p1' },
  );
  return { ...view, area: screen.getByTestId('scroll-area') };
}

function trackList(): HTMLOListElement {
  return within(screen.getByRole('region', { name: 'Tracks' })).getByRole('list') as HTMLOListElement;
}

function mountedIndexes(): number[] {
  return [...trackList().children].map((row) => Number(row.getAttribute('data-index')));
}

function scrollTo(area: HTMLElement, top: number) {
  act(() => {
    area.scrollTop = top;
    area.dispatchEvent(new Event('scroll'));
  });
}

const range = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

/** The part of a row that plays it (the row itself stays a list entry beside its options button). */
function playArea(row: HTMLElement): HTMLElement {
  const area = row.querySelector<HTMLElement>('.playlist-track__play');
  if (!area) throw new Error('the row has no play area');
  return area;
}

describe('a long list mounts only the rows near the visible area', () => {
  it('mounts the first screen of rows, keeps the list as tall as all rows and places rows by index', () => {
    show(longItems());
    expect(mountedIndexes()).toEqual(range(0, 9 + OVERSCAN_ROWS));
    expect(trackList().style.height).toBe(`${LONG * TRACK_ROW_HEIGHT_PX}px`);
    expect(screen.getByTestId('playlist-item-i4').style.transform).toBe(
      `translateY(${4 * TRACK_ROW_HEIGHT_PX}px)`,
    );
    expect(screen.queryByTestId('playlist-item-i500')).not.toBeInTheDocument();
  });

  it.each([
    ['the middle', 500 * TRACK_ROW_HEIGHT_PX],
    ['between two rows', 250 * TRACK_ROW_HEIGHT_PX + 20],
    ['the end', LONG * TRACK_ROW_HEIGHT_PX - VIEWPORT_PX],
  ])(
    'scrolled to %s, every row within the preloader reach of the visible band is mounted, and few more',
    (_n, top) => {
      const { area } = show(longItems());
      scrollTo(area, top);
      const mounted = mountedIndexes();
      const reachFrom = Math.max(0, Math.floor((top - PRELOAD_RADIUS_PX) / TRACK_ROW_HEIGHT_PX));
      const reachTo = Math.min(
        LONG - 1,
        Math.floor((top + VIEWPORT_PX + PRELOAD_RADIUS_PX) / TRACK_ROW_HEIGHT_PX),
      );
      for (const index of range(reachFrom, reachTo)) expect(mounted).toContain(index);
      expect(mounted.length).toBeLessThanOrEqual(VIEWPORT_PX / TRACK_ROW_HEIGHT_PX + 1 + 2 * OVERSCAN_ROWS);
      expect(mounted).not.toContain(0);
      const firstShown = screen.getByTestId(`playlist-item-i${mounted[0]}`);
      expect(firstShown.style.transform).toBe(`translateY(${mounted[0]! * TRACK_ROW_HEIGHT_PX}px)`);
    },
  );
});

describe('paging of a long list', () => {
  it('watches the marker after the full-height list inside the scrolling area, and loads near the end', () => {
    const { area } = show(longItems(), true);
    scrollTo(area, LONG * TRACK_ROW_HEIGHT_PX - VIEWPORT_PX);
    const observer = liveObserver();
    expect(observer?.options.root).toBe(area);
    expect(observer?.options.rootMargin).toBe('160px');
    expect(observer?.observed).toEqual([screen.getByTestId('more-marker')]);
    expect(trackList().nextElementSibling).toBe(screen.getByTestId('more-marker'));
    act(() => observer?.enter());
    expect(loadMoreItems).toHaveBeenCalledWith('p1');
  });

  it('a page arriving mounts its rows when they come into view and sets the watch up again', () => {
    const { area } = show(longItems(), true);
    const before = liveObserver();
    const grown = [...longItems(), ...Array.from({ length: 30 }, (_, i) => item(`n${i}`))];
    act(() =>
      usePlaylistCache.setState({
        detailsById: {
          p1: {
            playlist: detail('p1', { items: grown, pagination: { nextCursor: 'n2', hasMore: true } }),
            loadedAt: 1,
          },
        },
      }),
    );
    expect(liveObserver()).not.toBe(before);
    expect(trackList().style.height).toBe(`${grown.length * TRACK_ROW_HEIGHT_PX}px`);
    scrollTo(area, grown.length * TRACK_ROW_HEIGHT_PX - VIEWPORT_PX);
    expect(screen.getByTestId('playlist-item-n29')).toBeInTheDocument();
  });
});

describe('keyboard and highlighting after scrolling', () => {
  it.each([
    ['Enter', '{Enter}'],
    ['Space', ' '],
  ])('%s on a row mounted by scrolling plays from that row', async (_n, key) => {
    const { area, player } = show(longItems());
    const playQueue = vi.spyOn(player, 'playQueue');
    scrollTo(area, 700 * TRACK_ROW_HEIGHT_PX);
    const row = playArea(screen.getByTestId('playlist-item-i700'));
    row.focus();
    await userEvent.keyboard(key);
    expect(playQueue).toHaveBeenCalledTimes(1);
    expect(playQueue.mock.calls[0]![1]).toMatchObject({ startIndex: 700 });
  });

  it('the focused row stays mounted and focused when scrolled away, and lets go once focus leaves', async () => {
    const { area, player } = show(longItems());
    const playQueue = vi.spyOn(player, 'playQueue');
    const row = playArea(screen.getByTestId('playlist-item-i2'));
    row.focus();
    scrollTo(area, 600 * TRACK_ROW_HEIGHT_PX);
    expect(playArea(screen.getByTestId('playlist-item-i2'))).toBe(row);
    expect(row).toHaveFocus();
    await userEvent.keyboard('{Enter}');
    expect(playQueue.mock.calls[0]![1]).toMatchObject({ startIndex: 2 });
    // Rows are ordered by index, so Tab from the kept row goes on to the rows in view.
    expect(mountedIndexes()).toEqual([...mountedIndexes()].sort((a, b) => a - b));

    act(() => row.blur());
    scrollTo(area, 601 * TRACK_ROW_HEIGHT_PX);
    expect(screen.queryByTestId('playlist-item-i2')).not.toBeInTheDocument();
  });

  it('the playing track is highlighted when its row is scrolled into view', async () => {
    const items = longItems();
    const { area, player } = show(items);
    await act(async () => player.playQueue(playableTracks(items), { startIndex: 800, source: 'test' }));
    expect(screen.queryByTestId('playlist-item-i800')).not.toBeInTheDocument();
    scrollTo(area, 795 * TRACK_ROW_HEIGHT_PX);
    const name = within(screen.getByTestId('playlist-item-i800')).getByText('Track t-i800');
    expect(name).toHaveClass('playlist-track__name--playing');
    expect(within(screen.getByTestId('playlist-item-i799')).getByText('Track t-i799')).not.toHaveClass(
      'playlist-track__name--playing',
    );
  });
});
