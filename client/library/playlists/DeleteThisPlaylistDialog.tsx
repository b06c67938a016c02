import { BottomSheet } from '../../ui/BottomSheet';

export interface DeleteThisPlaylistDialogProps {
  deleting: boolean;
  onConfirm(): void;
  onClose(): void;
}

/** The playlist page's confirmation: "Delete this playlist?". */
export function DeleteThisPlaylistDialog({ deleting, onConfirm, onClose }: DeleteThisPlaylistDialogProps) {
  return (
    <BottomSheet
      title="Delete this playlist?"
      subtitle="This can't be undone."
      onClose={() => {
        if (!deleting) onClose();
      }}
      footer={
        <div className="playlist-dialog__buttons">
          <button type="button" disabled={deleting} onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="button-primary button-danger"
            disabled={deleting}
            onClick={onConfirm}
          >
            {deleting ? 'Deleting…' : 'Delete Playlist'}
          </button>
        </div>
      }
    >
      {null}
    </BottomSheet>
  );
}
