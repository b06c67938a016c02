import { X } from 'lucide-react';
import type { DragEvent, KeyboardEvent } from 'react';
import { ARTWORK_SIZE, artistLabel } from '../playerDisplay';
import type { PlayerTrack } from '../playerTrack';
import { TrackArtwork } from '../TrackArtwork';

/** The keys a focused row answers, as `aria-keyshortcuts` writes them (listed in the shortcut list). */
export const QUEUE_ROW_KEYSHORTCUTS = 'Alt+ArrowUp Alt+ArrowDown Delete';
const DRAG_TYPE = 'application/x-velko-queue-row';

interface Props {
  track: PlayerTrack;
  index: number;
  added: boolean;
  onChoose: (index: number) => void;
  onRemove: (index: number) => void;
  onMove: (from: number, to: number) => void;
}

/** One queued track: choosing it plays it; it can be removed, dragged, or moved with Alt+↑/↓. */
export function QueueRow({ track, index, added, onChoose, onRemove, onMove }: Props) {
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.altKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      event.preventDefault();
      onMove(index, index + (event.key === 'ArrowUp' ? -1 : 1));
    } else if (event.key === 'Delete' && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      onRemove(index);
    }
  };
  const onDragStart = (event: DragEvent) => {
    event.dataTransfer.setData(DRAG_TYPE, String(index));
    event.dataTransfer.effectAllowed = 'move';
  };
  const onDragOver = (event: DragEvent) => {
    if (event.dataTransfer.types.includes(DRAG_TYPE)) event.preventDefault();
  };
  const onDrop = (event: DragEvent) => {
    const from = Number(event.dataTransfer.getData(DRAG_TYPE));
    if (!Number.isInteger(from)) return;
    event.preventDefault();
    onMove(from, index);
  };
  return (
    <li
      className="player-queue__item"
      data-added={added || undefined}
      draggable
      onDragStart={onDragStart}
      onDragOver={onDragOver}
      onDrop={onDrop}
    >
      <button
        type="button"
        className="player-queue__row"
        data-queue-index={index}
        aria-keyshortcuts={QUEUE_ROW_KEYSHORTCUTS}
        aria-description="Alt+Up and Alt+Down move the row, Delete removes it"
        onClick={() => onChoose(index)}
        onKeyDown={onKeyDown}
      >
        <TrackArtwork url={track.artworkUrl} size={ARTWORK_SIZE.queueRow} className="player-queue__art" />
        <span className="player-queue__text">
          <span className="player-queue__name">{track.name}</span>
          <span className="player-queue__artist">{artistLabel(track)}</span>
        </span>
      </button>
      <button
        type="button"
        className="player-icon-button player-queue__remove"
        aria-label={`Remove ${track.name || 'track'} from the queue`}
        onClick={() => onRemove(index)}
      >
        <X aria-hidden="true" />
      </button>
    </li>
  );
}
