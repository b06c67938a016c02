import { useEffect } from 'react';
import { usePlaylistCache } from '../data/playlistCache';
import { playlistListStatus } from './playlistListStatus';

/** The listener's own playlists with their list status; asks the cache to load them when first shown. */
export function useMyPlaylistList() {
  const myPlaylists = usePlaylistCache((s) => s.myPlaylists);
  const isLoading = usePlaylistCache((s) => s.isLoadingMyPlaylists);
  const isRefreshing = usePlaylistCache((s) => s.isRefreshingMyPlaylists);
  const error = usePlaylistCache((s) => s.myPlaylistsError);
  const status = playlistListStatus({
    myPlaylists,
    isLoadingMyPlaylists: isLoading,
    isRefreshingMyPlaylists: isRefreshing,
    myPlaylistsError: error,
  });

  useEffect(() => {
    void usePlaylistCache.getState().loadMyPlaylists();
  }, []);

  const reload = () => void usePlaylistCache.getState().loadMyPlaylists(true);

  return { myPlaylists, status, reload };
}
