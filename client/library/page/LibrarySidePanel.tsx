import { useLocation } from 'react-router';
import { Plus } from 'lucide-react';
import { useWindowWidth } from '../../ui/useWindowWidth';
import { PlaylistRow } from '../playlists/PlaylistRow';
import { isPlaylistPath } from '../playlists/playlistRoutes';
import { useLibraryPlaylistActions } from '../playlists/useLibraryPlaylistActions';
import { LOADING_PLAYLISTS } from './playlistListStatus';
import { useMyPlaylistList } from './useMyPlaylistList';
import './LibrarySidePanel.css';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

/** At this window width and below the panel is not shown at all. */
export const SIDE_PANEL_HIDDEN_AT_PX = 900;

function PanelBody({ compact }: { compact: boolean }) {
  const { pathname } = useLocation();
  const { myPlaylists, status, reload } = useMyPlaylistList();
  const actions = useLibraryPlaylistActions();

  return (
    <section
      className={compact ? 'library-panel library-panel--compact' : 'library-panel'}
      aria-label="Your Library"
    >
      {compact ? null : (
        <header className="library-panel__header">
          <h2>Your Library</h2>
          <button type="button" aria-label="Create playlist" onClick={actions.openCreate}>
            <Plus size={18} aria-hidden="true" />
          </button>
        </header>
      )}
      {!compact && status.kind === 'loading' ? (
        <LoadingShapes text={LOADING_PLAYLISTS} layout="rows" count={3} className="library-side__loading" />
      ) : null}
      {!compact && status.kind === 'error' ? (
        <LoadFailure text={status.message} textClassName="library-status" onRetry={reload} />
      ) : null}
      {!compact && status.kind === 'empty' ? (
        <p className="library-status">
          No playlists yet.{' '}
          <button type="button" className="library-panel__text-button" onClick={actions.openCreate}>
            Create one
          </button>
        </p>
      ) : null}
      <div className="library-panel__rows">
        {myPlaylists.map((playlist) => (
          <PlaylistRow
            key={playlist.id}
            playlist={playlist}
            compact={compact}
            highlighted={isPlaylistPath(pathname, playlist.id)}
            onContextMenu={actions.openMenu}
          />
        ))}
      </div>
      {actions.overlays}
    </section>
  );
}

/** The own playlists below the side navigation, full or compact as the navigation is. */
export function LibrarySidePanel({ compact = false }: { compact?: boolean }) {
  const width = useWindowWidth();
  if (width <= SIDE_PANEL_HIDDEN_AT_PX) return null;
  return <PanelBody compact={compact} />;
}
