import { Ellipsis, ListEnd, ListStart } from 'lucide-react';
import { useCallback, useState, type MouseEvent } from 'react';
import { useTimedHint } from '../../shared/share/useCopiedHint';
import { ContextMenu, type ContextMenuEntry } from '../../ui/ContextMenu';
import { usePlayer } from '../playerContext';
import { isPlayable, type PlayerTrack } from '../playerTrack';
import './queueMenu.css';

export const ADDED_TO_QUEUE = 'Added to queue';
export const PLAY_NEXT = 'Play next';
export const ADD_TO_QUEUE = 'Add to queue';
/** How far below its button a track menu opens. */
const MENU_OFFSET_PX = 6;

/**
 * "Play next" and "Add to queue" for a track, for any track or row menu that plays music, with the
 * short hint "Added to queue" shown in the menu, which stays open for it. A track that cannot
 * sound gets the entries disabled.
 */
export function useQueueEntries() {
  const player = usePlayer();
  const { hint, show, clear } = useTimedHint();
  const entriesFor = useCallback(
    (track: PlayerTrack | null): ContextMenuEntry[] => {
      const disabled = !isPlayable(track);
      const add = (action: (t: PlayerTrack) => void) => () => {
        if (!track) return;
        action(track);
        show(ADDED_TO_QUEUE);
      };
      return [
        { label: PLAY_NEXT, icon: ListStart, onSelect: add(player.playNext), disabled, keepOpen: true },
        { label: ADD_TO_QUEUE, icon: ListEnd, onSelect: add(player.addToQueue), disabled, keepOpen: true },
      ];
    },
    [player, show],
  );
  return { entriesFor, hint, clearHint: clear };
}

interface TrackMenuButtonProps {
  track: PlayerTrack | null;
  /** The button's accessible name. */
  label?: string;
  className?: string;
}

/** A "Track options" button opening the track's queue menu below it. */
export function TrackQueueMenuButton({ track, label = 'Track options', className }: TrackMenuButtonProps) {
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  const open = (event: MouseEvent<HTMLButtonElement>) => {
    event.preventDefault();
    event.stopPropagation();
    if (at) {
      setAt(null);
      return;
    }
    const box = event.currentTarget.getBoundingClientRect();
    setAt({ x: box.right, y: box.bottom + MENU_OFFSET_PX });
  };
  return (
    <>
      <button
        type="button"
        className={className ?? 'track-queue-menu__button'}
        aria-label={label}
        aria-haspopup="menu"
        aria-expanded={at !== null}
        onClick={open}
      >
        <Ellipsis size={18} aria-hidden="true" />
      </button>
      {at ? <QueueMenu track={track} x={at.x} y={at.y} onClose={() => setAt(null)} /> : null}
    </>
  );
}

/** The open menu; the player is reached only once it opens. */
function QueueMenu({
  track,
  x,
  y,
  onClose,
}: {
  track: PlayerTrack | null;
  x: number;
  y: number;
  onClose: () => void;
}) {
  const { entriesFor, hint } = useQueueEntries();
  return <ContextMenu x={x} y={y} onClose={onClose} entries={entriesFor(track)} hint={hint ?? undefined} />;
}
