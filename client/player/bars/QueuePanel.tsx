import { useEffect, useRef } from 'react';
import { queueCountLabel } from '../playerDisplay';
import { usePlayer, usePlayerState } from '../playerContext';
import { QueueRow } from './QueueRow';

interface Props {
  /** Called after a row was chosen; the panel closes then. */
  onChosen: () => void;
}

/**
 * "Up Next": the queued tracks, those the listener added first. Choosing a row plays it now; a
 * row can be removed, dragged to another place or moved with Alt+↑/↓, and "Clear" drops what
 * the listener added.
 */
export function QueuePanel({ onChosen }: Props) {
  const player = usePlayer();
  const queue = usePlayerState((s) => s.queue);
  const added = usePlayerState((s) => s.addedToQueue);
  const sessionSource = usePlayerState((s) => s.sessionSource);
  const listRef = useRef<HTMLOListElement>(null);
  // After a keyboard move the focus follows the row to its new place.
  const focusAfterMove = useRef<number | null>(null);

  useEffect(() => {
    const index = focusAfterMove.current;
    if (index === null) return;
    focusAfterMove.current = null;
    listRef.current?.querySelector<HTMLElement>(`[data-queue-index="${index}"]`)?.focus();
  }, [queue]);

  const move = (from: number, to: number) => {
    if (to < 0 || to >= queue.length) return;
    focusAfterMove.current = to;
    player.moveInQueue(from, to);
  };

  return (
    <section className="player-queue" aria-label="Up Next">
      <header className="player-queue__header">
        <h2 className="player-queue__title">Up Next</h2>
        <p className="player-queue__count">{queueCountLabel(queue.length, sessionSource)}</p>
        {added > 0 ? (
          <button type="button" className="player-queue__clear" onClick={player.clearAddedToQueue}>
            Clear
          </button>
        ) : null}
      </header>
      {queue.length === 0 ? (
        <p className="player-queue__empty">Nothing up next.</p>
      ) : (
        <ol className="player-queue__list" ref={listRef}>
          {queue.map((track, index) => (
            <QueueRow
              key={`${track.id}:${index}`}
              track={track}
              index={index}
              added={index < added}
              onChoose={(i) => {
                player.jumpToQueuedTrack(i);
                onChosen();
              }}
              onRemove={player.removeFromQueue}
              onMove={move}
            />
          ))}
        </ol>
      )}
    </section>
  );
}
