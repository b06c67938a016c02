import { useEffect } from 'react';
import { playlistCache } from '../data/playlistCache';
import { playlistListStatus } from './playlistListStatus';

/** The listener's own playlists with their list status; asks the cache to load them when first shown. */
export function useMyPlaylistList() {
  const myPlaylists = playlistCache((s) => s.myPlaylists);
  const isLoading = playlistCache((s) => s.isLoadingMyPlaylists);
  const isRefreshing = playlistCache((s) => s.isRefreshingMyPlaylists);
  const error = playlistCache((s) => s.myPlaylistsError);
  const status = playlistListStatus({
    myPlaylists,
    isLoadingMyPlaylists: isLoading,
    isRefreshingMyPlaylists: isRefreshing,
    myPlaylistsError: error,
  });

  useEffect(() => {
    void playlistCache.getState().loadMyPlaylists();
  }, []);

  return { myPlaylists, status };
}
