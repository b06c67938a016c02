import { useRef, useState } from 'react';
import { BottomSheet } from '../../ui/BottomSheet';

export interface DeletePlaylistDialogProps {
  name: string;
  /** Resolves when the playlist is gone; a failure keeps the dialog open without a message. */
  onConfirm(): Promise<void>;
  onClose(): void;
}

/** The library's confirmation: "Delete playlist?". */
export function DeletePlaylistDialog({ name, onConfirm, onClose }: DeletePlaylistDialogProps) {
  const [deleting, setDeleting] = useState(false);
  const running = useRef(false);
  const confirm = async () => {
    if (running.current) return;
    running.current = true;
    setDeleting(true);
    try {
      await onConfirm();
    } catch {
      // The confirmation stays open; the listener may try again or cancel.
    } finally {
      running.current = false;
      setDeleting(false);
    }
  };
  return (
    <BottomSheet
      title="Delete playlist?"
      onClose={onClose}
      footer={
        <div className="playlist-dialog__buttons">
          <button type="button" onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="button-primary button-danger"
            disabled={deleting}
            onClick={confirm}
          >
            {deleting ? 'Deleting…' : 'Delete'}
          </button>
        </div>
      }
    >
      <p className="playlist-dialog__text">{`“${name}” will be gone for good.`}</p>
    </BottomSheet>
  );
}
