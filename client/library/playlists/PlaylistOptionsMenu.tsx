import { ListPlus, Pencil, Share2, Trash2 } from 'lucide-react';
import { ContextMenu, type ContextMenuEntry } from '../../ui/ContextMenu';

export interface PlaylistMenuActions {
  onShare(): void;
  /** Owner entries appear only when the caller supplies them. */
  onEdit?: () => void;
  onAddTracks?: () => void;
  onDelete?: () => void;
}

export interface PlaylistOptionsMenuProps extends PlaylistMenuActions {
  x: number;
  y: number;
  isOwner: boolean;
  hint: string | null;
  onClose(): void;
}

/** "Share" for everyone; edit, add and delete only for the owner. */
export function playlistMenuEntries(isOwner: boolean, actions: PlaylistMenuActions): ContextMenuEntry[] {
  const entries: ContextMenuEntry[] = [{ label: 'Share', icon: Share2, onSelect: actions.onShare }];
  if (!isOwner) return entries;
  if (actions.onEdit) entries.push({ label: 'Edit Playlist', icon: Pencil, onSelect: actions.onEdit });
  if (actions.onAddTracks)
    entries.push({ label: 'Add Tracks', icon: ListPlus, onSelect: actions.onAddTracks });
  if (actions.onDelete)
    entries.push({ label: 'Delete Playlist', icon: Trash2, onSelect: actions.onDelete, danger: true });
  return entries;
}

export function PlaylistOptionsMenu({ x, y, isOwner, hint, onClose, ...actions }: PlaylistOptionsMenuProps) {
  return (
    <ContextMenu
      x={x}
      y={y}
      onClose={onClose}
      entries={playlistMenuEntries(isOwner, actions)}
      hint={hint ?? undefined}
    />
  );
}
