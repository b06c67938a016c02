import { ListMusic } from 'lucide-react';
import { ARTWORK_SIZE } from '../playerDisplay';
import { usePlayerState } from '../playerContext';
import { TrackArtwork } from '../TrackArtwork';
import { QueuePanel } from './QueuePanel';
import { useQueuePanel } from './queuePanelStore';
import { SeekRow } from './SeekRow';
import { TrackInfo } from './TrackInfo';
import { TransportButtons } from './TransportButtons';
import { VolumeControl } from './VolumeControl';
import './PlayerBar.css';

/** The full player bar across the bottom of the frame; absent while nothing is current. */
export function PlayerBar() {
  const track = usePlayerState((s) => s.currentTrack);
  const queueOpen = useQueuePanel((s) => s.open);
  const toggleQueue = useQueuePanel((s) => s.toggle);
  const closeQueue = useQueuePanel((s) => s.close);
  if (!track) return null;

  return (
    <div className="player-bar" role="region" aria-label="Player">
      <div className="player-bar__left">
        <TrackArtwork url={track.artworkUrl} size={ARTWORK_SIZE.fullBar} className="player-bar__art" />
        <TrackInfo track={track} />
      </div>
      <div className="player-bar__centre">
        <TransportButtons />
        <SeekRow />
      </div>
      <div className="player-bar__trailing">
        <button
          type="button"
          className="player-icon-button"
          aria-label="Queue"
          aria-pressed={queueOpen}
          data-on={queueOpen}
          onClick={toggleQueue}
        >
          <ListMusic aria-hidden="true" />
        </button>
        <VolumeControl />
        {queueOpen && <QueuePanel onChosen={closeQueue} />}
      </div>
    </div>
  );
}
