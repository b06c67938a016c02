import { useState } from 'react';
import { useNavigate } from 'react-router';
import { failureMessage } from '../../shared/failure/failureMessage';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistItem } from '../records/playlistRecords';
import { LIBRARY_PATH } from './playlistRoutes';
import { DELETE_FAILED, REMOVE_FAILED } from './playlistTexts';

/** Removing rows and deleting the playlist from its page, with the one error line they share. */
export function usePlaylistChanges(playlistId: string, isOwner: boolean) {
  const navigate = useNavigate();
  const [error, setError] = useState<string | null>(null);
  const [removing, setRemoving] = useState<ReadonlySet<string>>(new Set());
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const removeItem = async (item: PlaylistItem) => {
    setRemoving((held) => new Set(held).add(item.id));
    setError(null);
    try {
      await usePlaylistCache.getState().removeItem(playlistId, item.id);
    } catch (failure) {
      setError(failureMessage(failure, REMOVE_FAILED));
    } finally {
      setRemoving((held) => {
        const next = new Set(held);
        next.delete(item.id);
        return next;
      });
    }
  };

  const confirmDelete = async () => {
    if (!isOwner || deleting) return;
    setDeleting(true);
    setError(null);
    try {
      await usePlaylistCache.getState().deletePlaylist(playlistId);
      navigate(LIBRARY_PATH, { replace: true });
    } catch (failure) {
      setConfirmingDelete(false);
      setError(failureMessage(failure, DELETE_FAILED));
    } finally {
      setDeleting(false);
    }
  };

  return {
    error,
    removing,
    removeItem,
    confirmingDelete,
    deleting,
    askToDelete: () => setConfirmingDelete(true),
    cancelDelete: () => setConfirmingDelete(false),
    confirmDelete,
  };
}
