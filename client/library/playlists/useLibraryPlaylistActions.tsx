import { useState, type MouseEvent, type ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistSummary } from '../records/playlistRecords';
import { CreatePlaylistSheet } from './CreatePlaylistSheet';
import { DeletePlaylistDialog } from './DeletePlaylistDialog';
import { EditPlaylistSheet } from './EditPlaylistSheet';
import { PlaylistOptionsMenu } from './PlaylistOptionsMenu';
import { addTracksPath, isPlaylistPath, LIBRARY_PATH } from './playlistRoutes';
import { usePlaylistMenu } from './usePlaylistMenu';

interface OpenMenu {
  playlist: PlaylistSummary;
  x: number;
  y: number;
}

export interface LibraryPlaylistActions {
  openMenu(event: MouseEvent, playlist: PlaylistSummary): void;
  openCreate(): void;
  /** The menu, dialogs and confirmation, to be drawn by the list that uses them. */
  overlays: ReactNode;
}

/** The options menu, dialogs and delete confirmation shared by the library page and the side panel. */
export function useLibraryPlaylistActions(): LibraryPlaylistActions {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const menus = usePlaylistMenu<OpenMenu>();
  const menu = menus.menu;
  const [editing, setEditing] = useState<PlaylistSummary | null>(null);
  const [deleting, setDeleting] = useState<PlaylistSummary | null>(null);
  const [creating, setCreating] = useState(false);

  const openMenu = (event: MouseEvent, playlist: PlaylistSummary) => {
    event.preventDefault();
    menus.open({ playlist, x: event.clientX, y: event.clientY });
  };

  const confirmDelete = async (playlist: PlaylistSummary) => {
    await usePlaylistCache.getState().deletePlaylist(playlist.id);
    setDeleting(null);
    if (isPlaylistPath(pathname, playlist.id)) navigate(LIBRARY_PATH, { replace: true });
  };

  const overlays = (
    <>
      {menu ? (
        <PlaylistOptionsMenu
          x={menu.x}
          y={menu.y}
          isOwner
          hint={menus.hint}
          onClose={menus.close}
          onShare={() => menus.share(menu.playlist.name, menu.playlist.id)}
          onEdit={() => setEditing(menu.playlist)}
          onAddTracks={() => navigate(addTracksPath(menu.playlist.id))}
          onDelete={() => setDeleting(menu.playlist)}
        />
      ) : null}
      {editing ? <EditPlaylistSheet playlist={editing} onClose={() => setEditing(null)} /> : null}
      {deleting ? (
        <DeletePlaylistDialog
          name={deleting.name}
          onConfirm={() => confirmDelete(deleting)}
          onClose={() => setDeleting(null)}
        />
      ) : null}
      {creating ? <CreatePlaylistSheet onClose={() => setCreating(false)} /> : null}
    </>
  );

  return { openMenu, openCreate: () => setCreating(true), overlays };
}
