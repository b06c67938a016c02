import { describe, expect, it } from 'vitest';
import { registeredSessionStores, resetSessionStores } from '../../session/storeRegistry';
import { summary } from '../testing/records';
import { useAppleLibraryCache } from './appleLibraryCache';
import { PLAYLIST_CACHE_KEY } from './playlistCacheState';
import { usePlaylistCache } from './playlistCache';
import { PROFILE_CACHE_KEY, useProfileCache } from './profileCache';

describe('sign-out', () => {
  it('empties the caches and both stored entries through the session registry', () => {
    expect(registeredSessionStores()).toEqual(
      expect.arrayContaining(['playlistCache', 'profileCache', 'appleLibraryCache']),
    );
    usePlaylistCache.setState({ myPlaylists: [summary('mine')], myPlaylistsLoadedAt: 5 });
    useProfileCache.setState({ meLoadedAt: 5 });
    useAppleLibraryCache.setState({
      savedSongs: [
        {
          id: 'x',
          name: 'x',
          artist_name: null,
          artwork_url: null,
          image_url: null,
          source: 'apple_music',
          source_id: null,
        },
      ],
      musicLoadedAt: 5,
    });
    expect(window.localStorage.getItem(PLAYLIST_CACHE_KEY)).toContain('mine');

    resetSessionStores();

    expect(usePlaylistCache.getState().myPlaylists).toEqual([]);
    expect(useAppleLibraryCache.getState()).toMatchObject({ savedSongs: [], musicLoadedAt: null });
    expect(JSON.parse(window.localStorage.getItem(PLAYLIST_CACHE_KEY) ?? 'null')).toEqual({
      version: 0,
      state: {
        myPlaylists: [],
        myPlaylistsLoadedAt: null,
        myPlaylistsNextCursor: null,
        myPlaylistsHasMore: false,
      },
    });
    expect(JSON.parse(window.localStorage.getItem(PROFILE_CACHE_KEY) ?? 'null')).toEqual({
      version: 0,
      state: { me: null, meLoadedAt: null },
    });
  });
});
