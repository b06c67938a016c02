// What the own playlist lists show instead of rows.
import type { PlaylistCacheState } from '../data/playlistCacheState';

export type PlaylistListStatus =
  { kind: 'loading' } | { kind: 'error'; message: string } | { kind: 'empty' } | { kind: 'rows' };

export const LOADING_PLAYLISTS = 'Loading playlists…';

/** A message is shown only while the list is empty; a list already shown stays on a failed reload. */
export function playlistListStatus(
  state: Pick<
    PlaylistCacheState,
    'myPlaylists' | 'isLoadingMyPlaylists' | 'isRefreshingMyPlaylists' | 'myPlaylistsError'
  >,
): PlaylistListStatus {
  if (state.myPlaylists.length > 0) return { kind: 'rows' };
  if (state.isLoadingMyPlaylists) return { kind: 'loading' };
  if (!state.isRefreshingMyPlaylists && state.myPlaylistsError)
    return { kind: 'error', message: state.myPlaylistsError };
  return { kind: 'empty' };
}
