import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { memoryStorage } from '../testing/memoryStorage';
import { detail, item, summary } from '../testing/records';
import type { PlaylistDetail, PlaylistSummary } from '../records/playlistRecords';
import type { MyPlaylistsPage } from '../service/playlistRequests';
import { createPlaylistCache, type PlaylistCacheDeps } from './playlistCache';
import { initialPlaylistCacheState, PLAYLIST_CACHE_KEY } from './playlistCacheState';

const START = 10_000_000;

function page(
  playlists: PlaylistSummary[],
  nextCursor: string | null = null,
  hasMore = false,
): MyPlaylistsPage {
  return { playlists, nextCursor, hasMore };
}

function harness(stored: Record<string, string> = {}) {
  let clock = START;
  const storage = memoryStorage(stored);
  const deps = {
    myPlaylistsPage: vi.fn<PlaylistCacheDeps['myPlaylistsPage']>(),
    playlistPage: vi.fn<PlaylistCacheDeps['playlistPage']>(),
    removeItem: vi.fn<PlaylistCacheDeps['removeItem']>(),
    deletePlaylist: vi.fn<PlaylistCacheDeps['deletePlaylist']>(),
    now: () => clock,
    storage: () => storage,
  };
  const store = createPlaylistCache(deps);
  return {
    store,
    deps,
    storage,
    advance: (ms: number) => {
      clock += ms;
    },
    now: () => clock,
  };
}

function storedEntry(state: unknown, version: unknown = 0): string {
  return JSON.stringify({ state, version });
}

describe('own playlists: first page', () => {
  it.each([
    ['an empty list is always loaded, however fresh', [], 1_000, false, true],
    ['a list younger than the window is kept', [summary('a')], 119_999, false, false],
    ['a list exactly as old as the window is reloaded', [summary('a')], 120_000, false, true],
    ['a forced load ignores the window', [summary('a')], 1_000, true, true],
  ])('%s', async (_name, held, age, force, requested) => {
    const h = harness({
      [PLAYLIST_CACHE_KEY]: storedEntry({ myPlaylists: held, myPlaylistsLoadedAt: START - age }),
    });
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('b')]));
    await h.store.getState().loadMyPlaylists(force);
    expect(h.deps.myPlaylistsPage).toHaveBeenCalledTimes(requested ? 1 : 0);
    if (requested) expect(h.deps.myPlaylistsPage).toHaveBeenCalledWith(null, expect.any(AbortSignal));
  });

  it('a held list without a load time is reloaded', async () => {
    const h = harness({ [PLAYLIST_CACHE_KEY]: storedEntry({ myPlaylists: [summary('a')] }) });
    h.deps.myPlaylistsPage.mockResolvedValue(page([]));
    await h.store.getState().loadMyPlaylists();
    expect(h.deps.myPlaylistsPage).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['empty list: first load', [], 'isLoadingMyPlaylists'],
    ['held list: reload', [summary('a')], 'isRefreshingMyPlaylists'],
  ] as const)('%s sets only its own flag and a second load meanwhile is dropped', async (_n, held, flag) => {
    const h = harness({ [PLAYLIST_CACHE_KEY]: storedEntry({ myPlaylists: held }) });
    const reply = deferred<MyPlaylistsPage>();
    h.deps.myPlaylistsPage.mockReturnValue(reply.promise);
    const first = h.store.getState().loadMyPlaylists();
    const other = flag === 'isLoadingMyPlaylists' ? 'isRefreshingMyPlaylists' : 'isLoadingMyPlaylists';
    expect(h.store.getState()[flag]).toBe(true);
    expect(h.store.getState()[other]).toBe(false);
    await h.store.getState().loadMyPlaylists(true);
    expect(h.deps.myPlaylistsPage).toHaveBeenCalledTimes(1);
    reply.resolve(page([summary('x')], 'c1', true));
    await first;
    const state = h.store.getState();
    expect(state[flag]).toBe(false);
    expect(state.myPlaylists.map((p) => p.id)).toEqual(['x']);
    expect(state.myPlaylistsNextCursor).toBe('c1');
    expect(state.myPlaylistsHasMore).toBe(true);
    expect(state.myPlaylistsLoadedAt).toBe(START);
  });

  it('an equal reply keeps the held list object and still renews the load time and cursor', async () => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('a', { track_count: 2 })], 'c1', true));
    await h.store.getState().loadMyPlaylists();
    const held = h.store.getState().myPlaylists;
    h.advance(5_000);
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('a', { track_count: 2 })], 'c2', false));
    await h.store.getState().loadMyPlaylists(true);
    const state = h.store.getState();
    expect(state.myPlaylists).toBe(held);
    expect(state.myPlaylistsLoadedAt).toBe(START + 5_000);
    expect(state.myPlaylistsNextCursor).toBe('c2');
    expect(state.myPlaylistsHasMore).toBe(false);
  });

  it('a changed reply replaces the list', async () => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('a', { track_count: 2 })]));
    await h.store.getState().loadMyPlaylists();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('a', { track_count: 3 })]));
    await h.store.getState().loadMyPlaylists(true);
    expect(h.store.getState().myPlaylists[0]?.track_count).toBe(3);
  });

  it.each([
    ['a service refusal shows its own message', new ApiError('Slow down', 429), 'Slow down'],
    ['any other failure shows the fallback', new TypeError('Failed to fetch'), 'Couldnt load playlists'],
  ])('%s and keeps the list shown so far', async (_n, failure, message) => {
    const h = harness({
      [PLAYLIST_CACHE_KEY]: storedEntry({ myPlaylists: [summary('a')], myPlaylistsLoadedAt: 1 }),
    });
    h.deps.myPlaylistsPage.mockRejectedValue(failure);
    await h.store.getState().loadMyPlaylists();
    const state = h.store.getState();
    expect(state.myPlaylistsError).toBe(message);
    expect(state.myPlaylists.map((p) => p.id)).toEqual(['a']);
    expect(state.myPlaylistsLoadedAt).toBe(1);
    expect(state.isLoadingMyPlaylists || state.isRefreshingMyPlaylists).toBe(false);
  });
});

describe('own playlists: next pages', () => {
  async function loadedHarness(playlists: PlaylistSummary[], cursor: string | null, hasMore: boolean) {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValueOnce(page(playlists, cursor, hasMore));
    await h.store.getState().loadMyPlaylists();
    h.deps.myPlaylistsPage.mockClear();
    return h;
  }

  it.each([
    ['no more pages', true, false, 0],
    ['no cursor', false, true, 0],
    ['more pages and a cursor', true, true, 1],
  ])('%s: %s', async (_n, withCursor, hasMore, calls) => {
    const h = await loadedHarness([summary('a')], withCursor ? 'c1' : null, hasMore);
    h.deps.myPlaylistsPage.mockResolvedValue(page([]));
    await h.store.getState().loadMoreMyPlaylists();
    expect(h.deps.myPlaylistsPage).toHaveBeenCalledTimes(calls);
    if (calls) expect(h.deps.myPlaylistsPage).toHaveBeenCalledWith('c1', expect.any(AbortSignal));
  });

  it('appends only playlists not held yet, even when the page repeats itself', async () => {
    const h = await loadedHarness([summary('a'), summary('b')], 'c1', true);
    h.advance(1_000);
    h.deps.myPlaylistsPage.mockResolvedValue(
      page([summary('b', { name: 'changed' }), summary('c'), summary('c')], 'c2', true),
    );
    await h.store.getState().loadMoreMyPlaylists();
    const state = h.store.getState();
    expect(state.myPlaylists.map((p) => `${p.id}:${p.name}`)).toEqual([
      'a:Playlist a',
      'b:Playlist b',
      'c:Playlist c',
    ]);
    expect(state.myPlaylistsNextCursor).toBe('c2');
    expect(state.myPlaylistsLoadedAt).toBe(START + 1_000);
    expect(state.isLoadingMoreMyPlaylists).toBe(false);
  });

  it('a second next-page load while one runs is dropped; none starts during a first load', async () => {
    const h = await loadedHarness([summary('a')], 'c1', true);
    const reply = deferred<MyPlaylistsPage>();
    h.deps.myPlaylistsPage.mockReturnValue(reply.promise);
    const running = h.store.getState().loadMoreMyPlaylists();
    await h.store.getState().loadMoreMyPlaylists();
    expect(h.deps.myPlaylistsPage).toHaveBeenCalledTimes(1);
    reply.resolve(page([summary('b')], null, false));
    await running;

    const fresh = harness();
    const first = deferred<MyPlaylistsPage>();
    fresh.deps.myPlaylistsPage.mockReturnValue(first.promise);
    const loading = fresh.store.getState().loadMyPlaylists();
    fresh.store.setState({ myPlaylistsHasMore: true, myPlaylistsNextCursor: 'c9' });
    await fresh.store.getState().loadMoreMyPlaylists();
    expect(fresh.deps.myPlaylistsPage).toHaveBeenCalledTimes(1);
    first.resolve(page([]));
    await loading;
  });

  it('a next page arriving during a reload is appended to the list present then', async () => {
    const h = await loadedHarness([summary('a')], 'c1', true);
    const next = deferred<MyPlaylistsPage>();
    const reload = deferred<MyPlaylistsPage>();
    h.deps.myPlaylistsPage.mockReturnValueOnce(next.promise).mockReturnValueOnce(reload.promise);
    const more = h.store.getState().loadMoreMyPlaylists();
    const again = h.store.getState().loadMyPlaylists(true);
    reload.resolve(page([summary('z'), summary('a')], 'c5', true));
    await again;
    next.resolve(page([summary('a'), summary('b')], 'c2', false));
    await more;
    expect(h.store.getState().myPlaylists.map((p) => p.id)).toEqual(['z', 'a', 'b']);
  });

  it.each([
    ['service refusal', new ApiError('Nope', 500), 'Nope'],
    ['network failure', new Error('offline'), 'Couldnt load more playlists'],
  ])('a failed next page (%s) stores its message and keeps the list', async (_n, failure, message) => {
    const h = await loadedHarness([summary('a')], 'c1', true);
    h.deps.myPlaylistsPage.mockRejectedValue(failure);
    await h.store.getState().loadMoreMyPlaylists();
    const state = h.store.getState();
    expect(state.myPlaylistsError).toBe(message);
    expect(state.myPlaylists.map((p) => p.id)).toEqual(['a']);
    expect(state.isLoadingMoreMyPlaylists).toBe(false);
  });
});

describe('playlist details', () => {
  async function withDetail(held: PlaylistDetail) {
    const h = harness();
    h.deps.playlistPage.mockResolvedValueOnce(held);
    await h.store.getState().loadPlaylist(held.id);
    h.deps.playlistPage.mockClear();
    return h;
  }

  it.each([
    ['younger than 90000 ms, not forced', 89_999, false, 0],
    ['exactly 90000 ms old', 90_000, false, 1],
    ['young but forced', 10, true, 1],
  ])('a held detail %s -> %i requests', async (_n, age, force, calls) => {
    const h = await withDetail(detail('p1'));
    h.advance(age);
    h.deps.playlistPage.mockResolvedValue(detail('p1'));
    await h.store.getState().loadPlaylist('p1', force);
    expect(h.deps.playlistPage).toHaveBeenCalledTimes(calls);
    if (calls) expect(h.deps.playlistPage).toHaveBeenCalledWith('p1', null, expect.any(AbortSignal));
  });

  it('marks a first load as loading and a reload as refreshing; a second load of the same id meanwhile is dropped', async () => {
    const h = harness();
    const first = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValue(first.promise);
    const loading = h.store.getState().loadPlaylist('p1');
    expect(h.store.getState().loadingIds).toEqual({ p1: true });
    await h.store.getState().loadPlaylist('p1', true);
    expect(h.deps.playlistPage).toHaveBeenCalledTimes(1);
    first.resolve(detail('p1'));
    await loading;
    expect(h.store.getState().loadingIds).toEqual({});

    const second = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValue(second.promise);
    const reloading = h.store.getState().loadPlaylist('p1', true);
    expect(h.store.getState().refreshingIds).toEqual({ p1: true });
    expect(h.store.getState().loadingIds).toEqual({});
    second.resolve(detail('p1'));
    await reloading;
    expect(h.store.getState().refreshingIds).toEqual({});
  });

  it('an equal reply keeps the held detail object and renews only its time', async () => {
    const h = await withDetail(detail('p1', { items: [item('i1')] }));
    const held = h.store.getState().detailsById.p1?.playlist;
    h.advance(100_000);
    h.deps.playlistPage.mockResolvedValue(detail('p1', { items: [item('i1')] }));
    await h.store.getState().loadPlaylist('p1');
    expect(h.store.getState().detailsById.p1).toEqual({ playlist: held, loadedAt: START + 100_000 });
    expect(h.store.getState().detailsById.p1?.playlist).toBe(held);
  });

  it('a reload replaces items of later pages with the first page', async () => {
    const h = await withDetail(
      detail('p1', { items: [item('i1')], pagination: { nextCursor: 'n1', hasMore: true } }),
    );
    h.deps.playlistPage.mockResolvedValueOnce(detail('p1', { items: [item('i2')] }));
    await h.store.getState().loadMoreItems('p1');
    expect(h.store.getState().detailsById.p1?.playlist.items.map((i) => i.id)).toEqual(['i1', 'i2']);
    h.deps.playlistPage.mockResolvedValueOnce(
      detail('p1', { items: [item('i1')], pagination: { nextCursor: 'n1', hasMore: true } }),
    );
    await h.store.getState().loadPlaylist('p1', true);
    expect(h.store.getState().detailsById.p1?.playlist.items.map((i) => i.id)).toEqual(['i1']);
  });

  it.each([
    ['service refusal', new ApiError('Playlist not found', 404), 'Playlist not found'],
    ['other failure', new Error('boom'), 'Couldnt load playlist'],
  ])('a failed load (%s) stores the message per id and keeps a held detail', async (_n, failure, message) => {
    const h = await withDetail(detail('p1', { name: 'Kept' }));
    h.deps.playlistPage.mockRejectedValue(failure);
    await h.store.getState().loadPlaylist('p1', true);
    const state = h.store.getState();
    expect(state.errorsById.p1).toBe(message);
    expect(state.detailsById.p1?.playlist.name).toBe('Kept');
    expect(state.refreshingIds).toEqual({});
    h.deps.playlistPage.mockResolvedValue(detail('p1'));
    await h.store.getState().loadPlaylist('p1', true);
    expect(h.store.getState().errorsById.p1).toBeUndefined();
  });
});

describe('playlist items: next pages', () => {
  async function withDetail(held: PlaylistDetail) {
    const h = harness();
    h.deps.playlistPage.mockResolvedValueOnce(held);
    await h.store.getState().loadPlaylist(held.id);
    h.deps.playlistPage.mockClear();
    return h;
  }

  it.each([
    ['no more items', { nextCursor: 'n1', hasMore: false }, 0],
    ['no cursor', { nextCursor: null, hasMore: true }, 0],
    ['a further page', { nextCursor: 'n1', hasMore: true }, 1],
  ])('%s', async (_n, pagination, calls) => {
    const h = await withDetail(detail('p1', { items: [item('i1')], pagination }));
    h.deps.playlistPage.mockResolvedValue(detail('p1'));
    await h.store.getState().loadMoreItems('p1');
    expect(h.deps.playlistPage).toHaveBeenCalledTimes(calls);
    if (calls) expect(h.deps.playlistPage).toHaveBeenCalledWith('p1', 'n1', expect.any(AbortSignal));
  });

  it('does nothing for a playlist that is not cached', async () => {
    const h = harness();
    await h.store.getState().loadMoreItems('nope');
    expect(h.deps.playlistPage).not.toHaveBeenCalled();
  });

  it('appends unseen items only and takes header and pagination from the newest page', async () => {
    const h = await withDetail(
      detail('p1', {
        name: 'Old',
        items: [item('i1'), item('i2')],
        pagination: { nextCursor: 'n1', hasMore: true },
      }),
    );
    h.advance(3_000);
    const next = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValue(next.promise);
    const loading = h.store.getState().loadMoreItems('p1');
    await h.store.getState().loadMoreItems('p1');
    expect(h.deps.playlistPage).toHaveBeenCalledTimes(1);
    expect(h.store.getState().loadingMoreIds).toEqual({ p1: true });
    next.resolve(
      detail('p1', {
        name: 'New',
        items: [item('i2'), item('i3'), item('i3')],
        pagination: { nextCursor: null, hasMore: false },
      }),
    );
    await loading;
    const entry = h.store.getState().detailsById.p1;
    expect(entry?.playlist.items.map((i) => i.id)).toEqual(['i1', 'i2', 'i3']);
    expect(entry?.playlist.name).toBe('New');
    expect(entry?.playlist.pagination).toEqual({ nextCursor: null, hasMore: false });
    expect(entry?.loadedAt).toBe(START + 3_000);
    expect(h.store.getState().loadingMoreIds).toEqual({});
  });

  it('drops a next page that arrives after its playlist was deleted', async () => {
    const h = await withDetail(
      detail('p1', { items: [item('i1')], pagination: { nextCursor: 'n1', hasMore: true } }),
    );
    const next = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValue(next.promise);
    h.deps.deletePlaylist.mockResolvedValue();
    const loading = h.store.getState().loadMoreItems('p1');
    await h.store.getState().deletePlaylist('p1');
    next.resolve(detail('p1', { items: [item('i2')] }));
    await loading;
    expect(h.store.getState().detailsById).toEqual({});
    expect(h.store.getState().errorsById).toEqual({});
  });

  it.each([
    ['service refusal', new ApiError('Gone', 410), 'Gone'],
    ['other failure', new Error('x'), 'Couldnt load more tracks'],
  ])('a failed next page (%s) stores its message and keeps the items', async (_n, failure, message) => {
    const h = await withDetail(
      detail('p1', { items: [item('i1')], pagination: { nextCursor: 'n1', hasMore: true } }),
    );
    h.deps.playlistPage.mockRejectedValue(failure);
    await h.store.getState().loadMoreItems('p1');
    expect(h.store.getState().errorsById.p1).toBe(message);
    expect(h.store.getState().detailsById.p1?.playlist.items.map((i) => i.id)).toEqual(['i1']);
    expect(h.store.getState().loadingMoreIds).toEqual({});
  });
});

describe('removing an item', () => {
  it.each([
    ['counts in list and detail drop by one', 5, 3, ['i1', 'i2'], 4, 2],
    ['counts never fall below zero', 0, 0, ['i1'], 0, 0],
    [
      'without counts the list shows none and the detail counts what remains',
      null,
      null,
      ['i1', 'i2', 'i3'],
      null,
      2,
    ],
    ['the last item without a count leaves 0', null, null, ['i1'], null, 0],
  ])('%s', async (_n, listCount, detailCount, itemIds, listAfter, detailAfter) => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(
      page([summary('p1', { track_count: listCount }), summary('p2', { track_count: 7 })]),
    );
    await h.store.getState().loadMyPlaylists();
    h.deps.playlistPage.mockResolvedValue(
      detail('p1', { track_count: detailCount, items: itemIds.map((id) => item(id)) }),
    );
    await h.store.getState().loadPlaylist('p1');
    h.advance(500);
    h.deps.removeItem.mockResolvedValue();
    await h.store.getState().removeItem('p1', 'i1');
    const state = h.store.getState();
    expect(h.deps.removeItem).toHaveBeenCalledWith('p1', 'i1');
    expect(state.myPlaylists.map((p) => p.track_count)).toEqual([listAfter, 7]);
    expect(state.detailsById.p1?.playlist.track_count).toBe(detailAfter);
    expect(state.detailsById.p1?.playlist.items.map((i) => i.id)).toEqual(
      itemIds.filter((id) => id !== 'i1'),
    );
    expect(state.detailsById.p1?.loadedAt).toBe(START + 500);
  });

  it('a refusal reaches the caller unchanged and the cache stays as it was', async () => {
    const h = harness();
    h.deps.playlistPage.mockResolvedValue(detail('p1', { track_count: 1, items: [item('i1')] }));
    await h.store.getState().loadPlaylist('p1');
    const before = h.store.getState().detailsById;
    const refusal = new ApiError('Not your playlist', 403);
    h.deps.removeItem.mockRejectedValue(refusal);
    await expect(h.store.getState().removeItem('p1', 'i1')).rejects.toBe(refusal);
    expect(h.store.getState().detailsById).toBe(before);
  });
});

describe('deleting a playlist', () => {
  it('drops it from the list and every per-id map after the service agrees', async () => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('p1'), summary('p2')]));
    await h.store.getState().loadMyPlaylists();
    h.deps.playlistPage.mockResolvedValueOnce(detail('p1'));
    await h.store.getState().loadPlaylist('p1');
    h.deps.playlistPage.mockRejectedValueOnce(new Error('x'));
    await h.store.getState().loadPlaylist('p1', true);
    h.advance(700);
    h.deps.deletePlaylist.mockResolvedValue();
    await h.store.getState().deletePlaylist('p1');
    const state = h.store.getState();
    expect(state.myPlaylists.map((p) => p.id)).toEqual(['p2']);
    expect(state.detailsById).toEqual({});
    expect(state.errorsById).toEqual({});
    expect(state.myPlaylistsLoadedAt).toBe(START + 700);
  });

  it('a first load answering after the deletion does not bring the playlist back', async () => {
    const h = harness();
    const reply = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValue(reply.promise);
    h.deps.deletePlaylist.mockResolvedValue();
    const loading = h.store.getState().loadPlaylist('p1');
    await h.store.getState().deletePlaylist('p1');
    reply.resolve(detail('p1'));
    await loading;
    expect(h.store.getState().detailsById).toEqual({});
    expect(h.store.getState().loadingIds).toEqual({});
  });

  it('a refusal changes nothing', async () => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('p1')]));
    await h.store.getState().loadMyPlaylists();
    const before = h.store.getState();
    h.deps.deletePlaylist.mockRejectedValue(new ApiError('No', 403));
    await expect(h.store.getState().deletePlaylist('p1')).rejects.toThrow('No');
    expect(h.store.getState().myPlaylists).toBe(before.myPlaylists);
    expect(h.store.getState().myPlaylistsLoadedAt).toBe(before.myPlaylistsLoadedAt);
  });
});

describe('storage and reset', () => {
  const kept = {
    myPlaylists: [summary('a', { track_count: 3 })],
    myPlaylistsLoadedAt: 123,
    myPlaylistsNextCursor: 'c',
    myPlaylistsHasMore: true,
  };

  it.each([
    ['a version-0 entry is laid over the start state', storedEntry(kept), ['a'], 123],
    ['an entry without a version is read too', JSON.stringify({ state: kept }), ['a'], 123],
    ['an entry of version 1 is ignored', storedEntry(kept, 1), [], null],
    ['text that is not JSON is ignored', '{not json', [], null],
    ['a state that is no object is ignored', storedEntry('garbage'), [], null],
    [
      'unreadable playlists and fields are dropped one by one',
      storedEntry({ myPlaylists: [{ name: 'no id' }, summary('b'), 7], myPlaylistsLoadedAt: 'yesterday' }),
      ['b'],
      null,
    ],
  ])('%s', (_n, text, ids, loadedAt) => {
    const h = harness({ [PLAYLIST_CACHE_KEY]: text });
    const state = h.store.getState();
    expect(state.myPlaylists.map((p) => p.id)).toEqual(ids);
    expect(state.myPlaylistsLoadedAt).toBe(loadedAt);
  });

  it('writes only the kept fields after a change', async () => {
    const h = harness();
    h.deps.myPlaylistsPage.mockResolvedValue(page([summary('a')], 'c1', true));
    h.deps.playlistPage.mockResolvedValue(detail('a'));
    await h.store.getState().loadMyPlaylists();
    await h.store.getState().loadPlaylist('a');
    const stored = JSON.parse(h.storage.getItem(PLAYLIST_CACHE_KEY) ?? 'null');
    expect(stored).toEqual({
      version: 0,
      state: {
        myPlaylists: [summary('a')],
        myPlaylistsLoadedAt: START,
        myPlaylistsNextCursor: 'c1',
        myPlaylistsHasMore: true,
      },
    });
  });

  it('keeps working in memory when the storage throws', async () => {
    const storage = memoryStorage({}, true);
    const store = createPlaylistCache({
      myPlaylistsPage: vi.fn().mockResolvedValue(page([summary('a')])),
      playlistPage: vi.fn(),
      removeItem: vi.fn(),
      deletePlaylist: vi.fn(),
      now: () => START,
      storage: () => storage,
    });
    await store.getState().loadMyPlaylists();
    expect(store.getState().myPlaylists.map((p) => p.id)).toEqual(['a']);
  });

  it('reset empties everything, overwrites the stored entry, and drops answers to earlier requests', async () => {
    const h = harness({ [PLAYLIST_CACHE_KEY]: storedEntry(kept) });
    const list = deferred<MyPlaylistsPage>();
    const one = deferred<PlaylistDetail>();
    h.deps.myPlaylistsPage.mockReturnValue(list.promise);
    h.deps.playlistPage.mockReturnValue(one.promise);
    const loadingList = h.store.getState().loadMyPlaylists(true);
    const loadingOne = h.store.getState().loadPlaylist('a');
    h.store.getState().reset();
    const {
      loadMyPlaylists: _a,
      loadMoreMyPlaylists: _b,
      loadPlaylist: _c,
      loadMoreItems: _d,
      removeItem: _e,
      deletePlaylist: _f,
      reset: _g,
      ...data
    } = h.store.getState();
    expect(data).toEqual(initialPlaylistCacheState);
    expect(JSON.parse(h.storage.getItem(PLAYLIST_CACHE_KEY) ?? 'null')).toEqual({
      version: 0,
      state: {
        myPlaylists: [],
        myPlaylistsLoadedAt: null,
        myPlaylistsNextCursor: null,
        myPlaylistsHasMore: false,
      },
    });
    list.resolve(page([summary('previous-listener')]));
    one.resolve(detail('a'));
    await Promise.all([loadingList, loadingOne]);
    expect(h.store.getState().myPlaylists).toEqual([]);
    expect(h.store.getState().detailsById).toEqual({});
  });
  it('reset, then reloading the same playlist: the fresh answer is kept and the earlier one dropped', async () => {
    const h = harness();
    const before = deferred<PlaylistDetail>();
    const after = deferred<PlaylistDetail>();
    h.deps.playlistPage.mockReturnValueOnce(before.promise).mockReturnValueOnce(after.promise);
    const loadingBefore = h.store.getState().loadPlaylist('a');
    h.store.getState().reset();
    const loadingAfter = h.store.getState().loadPlaylist('a');
    before.resolve(detail('a', { name: 'Previous listener' }));
    await loadingBefore;
    expect(h.store.getState().detailsById).toEqual({});
    expect(h.store.getState().loadingIds).toEqual({ a: true });
    after.resolve(detail('a', { name: 'This listener' }));
    await loadingAfter;
    expect(h.store.getState().detailsById.a?.playlist.name).toBe('This listener');
    expect(h.store.getState().loadingIds).toEqual({});
    expect(h.deps.playlistPage.mock.calls[0]?.[2]?.aborted).toBe(true);
  });
});
