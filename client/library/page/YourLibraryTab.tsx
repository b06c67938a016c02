import { Plus } from 'lucide-react';
import { usePlaylistCache } from '../data/playlistCache';
import { PlaylistRow } from '../playlists/PlaylistRow';
import { useLibraryPlaylistActions } from '../playlists/useLibraryPlaylistActions';
import { LOADING_PLAYLISTS } from './playlistListStatus';
import { useMyPlaylistList } from './useMyPlaylistList';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export function YourLibraryTab() {
  const { myPlaylists, status, reload } = useMyPlaylistList();
  const hasMore = usePlaylistCache((s) => s.myPlaylistsHasMore);
  const loadingMore = usePlaylistCache((s) => s.isLoadingMoreMyPlaylists);
  const actions = useLibraryPlaylistActions();

  return (
    <section className="library-tab">
      <button type="button" className="library-tab__create" onClick={actions.openCreate}>
        <Plus size={18} aria-hidden="true" /> Create playlist
      </button>
      {status.kind === 'loading' ? <LoadingShapes text={LOADING_PLAYLISTS} layout="rows" count={4} /> : null}
      {status.kind === 'error' ? (
        <LoadFailure text={status.message} textClassName="library-status" onRetry={reload} />
      ) : null}
      {status.kind === 'empty' ? (
        <p className="library-status">No playlists yet. Create one to get started.</p>
      ) : null}
      <div className="library-rows">
        {myPlaylists.map((playlist) => (
          <PlaylistRow key={playlist.id} playlist={playlist} onContextMenu={actions.openMenu} />
        ))}
      </div>
      {hasMore ? (
        <button
          type="button"
          className="library-tab__more"
          disabled={loadingMore}
          onClick={() => void usePlaylistCache.getState().loadMoreMyPlaylists()}
        >
          {loadingMore ? 'Loading…' : 'Load more'}
        </button>
      ) : null}
      {actions.overlays}
    </section>
  );
}
