import { usePlaylistCache } from '../data/playlistCache';
import { updatePlaylist, type PlaylistFields } from '../data/playlistWrites';
import { PlaylistFormSheet } from './PlaylistFormSheet';
import { SAVE_FAILED } from './playlistTexts';

export interface EditablePlaylist extends PlaylistFields {
  id: string;
}

/** "Edit playlist": saves, reloads this playlist and the own list together, then closes. */
export function EditPlaylistSheet({ playlist, onClose }: { playlist: EditablePlaylist; onClose(): void }) {
  return (
    <PlaylistFormSheet
      title="Edit playlist"
      submitLabel="Save"
      busyLabel="Saving…"
      fileLabel="New cover image"
      fallbackMessage={SAVE_FAILED}
      initial={{ name: playlist.name, description: playlist.description, visibility: playlist.visibility }}
      onClose={onClose}
      onSubmit={async (fields, image) => {
        await updatePlaylist(playlist.id, fields, image);
        const cache = usePlaylistCache.getState();
        await Promise.all([cache.loadPlaylist(playlist.id, true), cache.loadMyPlaylists(true)]);
        onClose();
      }}
    />
  );
}
