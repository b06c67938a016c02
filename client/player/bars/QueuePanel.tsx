import { ARTWORK_SIZE, artistLabel, queueCountLabel } from '../playerDisplay';
import { usePlayer, usePlayerState } from '../playerContext';
import { TrackArtwork } from '../TrackArtwork';

interface Props {
  /** Called after a row was chosen; the panel closes then. */
  onChosen: () => void;
}

/** "Up Next": the queued tracks; choosing a row plays it now. */
export function QueuePanel({ onChosen }: Props) {
  const player = usePlayer();
  const queue = usePlayerState((s) => s.queue);
  const sessionSource = usePlayerState((s) => s.sessionSource);

  return (
    <section className="player-queue" aria-label="Up Next">
      <header className="player-queue__header">
        <h2 className="player-queue__title">Up Next</h2>
        <p className="player-queue__count">{queueCountLabel(queue.length, sessionSource)}</p>
      </header>
      {queue.length === 0 ? (
        <p className="player-queue__empty">Nothing up next.</p>
      ) : (
        <ol className="player-queue__list">
          {queue.map((track, index) => (
            <li key={`${track.id}:${index}`}>
              <button
                type="button"
                className="player-queue__row"
                onClick={() => {
                  player.jumpToQueuedTrack(index);
                  onChosen();
                }}
              >
                <TrackArtwork
                  url={track.artworkUrl}
                  size={ARTWORK_SIZE.queueRow}
                  className="player-queue__art"
                />
                <span className="player-queue__text">
                  <span className="player-queue__name">{track.name}</span>
                  <span className="player-queue__artist">{artistLabel(track)}</span>
                </span>
              </button>
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
