import { useNavigate } from 'react-router';
import { paths } from '../../api/display';
import { usePlaylistCache } from '../data/playlistCache';
import { createPlaylist } from '../data/playlistWrites';
import { PlaylistFormSheet } from './PlaylistFormSheet';
import { CREATE_FAILED } from './playlistTexts';

const EMPTY_PLAYLIST = { name: '', description: '', visibility: 'public' } as const;

/** "New playlist": creates, refreshes the own list, then opens the new playlist. */
export function CreatePlaylistSheet({ onClose }: { onClose(): void }) {
  const navigate = useNavigate();
  return (
    <PlaylistFormSheet
      title="New playlist"
      submitLabel="Create"
      busyLabel="Creating…"
      fileLabel="Cover image"
      fallbackMessage={CREATE_FAILED}
      initial={EMPTY_PLAYLIST}
      onClose={onClose}
      onSubmit={async (fields, image) => {
        const id = await createPlaylist(fields, image);
        await usePlaylistCache.getState().loadMyPlaylists(true);
        onClose();
        navigate(paths.playlist(id));
      }}
    />
  );
}
