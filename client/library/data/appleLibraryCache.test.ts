import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { readCatalogItem, type CatalogItem } from '../../shared/records/catalogItem';
import type { MyMusic, TrendingPreview } from '../service/libraryRequests';
import { deferred } from '../../shared/testing/deferred';
import {
  createAppleLibraryCache,
  initialAppleLibraryState,
  type AppleLibraryDeps,
} from './appleLibraryCache';

const START = 70_000_000;

function song(id: string, source = 'apple_music'): CatalogItem {
  const read = readCatalogItem({ id, name: `Song ${id}`, source, source_id: `s${id}` });
  if (!read) throw new Error('unreadable');
  return read;
}

function music(liked: CatalogItem[], saved: CatalogItem[]): MyMusic {
  return { likedSongs: liked, savedSongs: saved };
}

function trending(
  songs: CatalogItem[],
  albums: CatalogItem[] = [],
  artists: CatalogItem[] = [],
): TrendingPreview {
  return { trendingSongs: songs, trendingAlbums: albums, trendingArtists: artists };
}

function harness() {
  let clock = START;
  const deps = {
    myMusic: vi.fn<AppleLibraryDeps['myMusic']>(),
    trendingPreview: vi.fn<AppleLibraryDeps['trendingPreview']>(),
    now: () => clock,
  };
  return { store: createAppleLibraryCache(deps), deps, advance: (ms: number) => (clock += ms) };
}

describe('own Apple Music songs', () => {
  it.each([
    ['saved list held, 89999 ms old', music([], [song('1')]), 89_999, false, 1],
    ['saved list held, 90000 ms old', music([], [song('1')]), 90_000, false, 2],
    ['both lists empty, young', music([], []), 10, false, 2],
    ['held and young, forced', music([song('1')], []), 10, true, 2],
  ])('%s -> %i requests in all', async (_n, first, age, force, calls) => {
    const h = harness();
    h.deps.myMusic.mockResolvedValue(first);
    await h.store.getState().loadMyMusic();
    h.advance(age);
    await h.store.getState().loadMyMusic(force);
    expect(h.deps.myMusic).toHaveBeenCalledTimes(calls);
  });

  it('a second load while one runs is dropped; equal lists keep their objects', async () => {
    const h = harness();
    h.deps.myMusic.mockResolvedValueOnce(music([song('1')], [song('2')]));
    await h.store.getState().loadMyMusic();
    const { likedSongs, savedSongs } = h.store.getState();
    const pending = deferred<MyMusic>();
    h.deps.myMusic.mockReturnValueOnce(pending.promise);
    const running = h.store.getState().loadMyMusic(true);
    expect(h.store.getState().isLoadingMusic).toBe(true);
    await h.store.getState().loadMyMusic(true);
    expect(h.deps.myMusic).toHaveBeenCalledTimes(2);
    h.advance(5);
    pending.resolve(music([song('1')], [song('2'), song('3')]));
    await running;
    const state = h.store.getState();
    expect(state.likedSongs).toBe(likedSongs);
    expect(state.savedSongs).not.toBe(savedSongs);
    expect(state.savedSongs.map((s) => s.id)).toEqual(['2', '3']);
    expect(state.musicLoadedAt).toBe(START + 5);
    expect(state.isLoadingMusic).toBe(false);
  });

  it.each([
    ['service refusal', new ApiError('Apple Music is down', 502), 'Apple Music is down'],
    [
      'a network failure, whose own text never shows',
      new TypeError('Failed to fetch'),
      'Couldnt load your music',
    ],
    ['error without a message', new Error(''), 'Couldnt load your music'],
    ['not an error at all', 'weird', 'Couldnt load your music'],
  ])('failure (%s) stores its message and keeps the rails', async (_n, failure, message) => {
    const h = harness();
    h.deps.myMusic.mockResolvedValueOnce(music([song('1')], []));
    await h.store.getState().loadMyMusic();
    h.deps.myMusic.mockRejectedValueOnce(failure);
    await h.store.getState().loadMyMusic(true);
    expect(h.store.getState()).toMatchObject({
      musicError: message,
      isLoadingMusic: false,
      musicLoadedAt: START,
    });
    expect(h.store.getState().likedSongs.map((s) => s.id)).toEqual(['1']);
  });
});

describe('trending preview', () => {
  it.each([
    ['songs held, 179999 ms old', trending([song('1')]), 179_999, 1],
    ['songs held, 180000 ms old', trending([song('1')]), 180_000, 2],
    ['only artists held: always reloaded', trending([], [], [song('a')]), 10, 2],
  ])('%s -> %i requests in all', async (_n, first, age, calls) => {
    const h = harness();
    h.deps.trendingPreview.mockResolvedValue(first);
    await h.store.getState().loadTrendingPreview();
    h.advance(age);
    await h.store.getState().loadTrendingPreview();
    expect(h.deps.trendingPreview).toHaveBeenCalledTimes(calls);
  });

  it('failure without a message stores "Couldnt load trending"', async () => {
    const h = harness();
    h.deps.trendingPreview.mockRejectedValue(new Error(''));
    await h.store.getState().loadTrendingPreview();
    expect(h.store.getState()).toMatchObject({
      trendingError: 'Couldnt load trending',
      isLoadingTrending: false,
    });
  });
});

describe('reset', () => {
  it('empties the store and drops answers to earlier requests', async () => {
    const h = harness();
    const pending = deferred<MyMusic>();
    h.deps.myMusic.mockReturnValue(pending.promise);
    const running = h.store.getState().loadMyMusic();
    h.store.getState().reset();
    pending.resolve(music([song('previous')], []));
    await running;
    const { loadMyMusic: _a, loadTrendingPreview: _b, reset: _c, ...data } = h.store.getState();
    expect(data).toEqual(initialAppleLibraryState);
  });
});
