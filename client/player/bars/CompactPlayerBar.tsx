import { SkipForward } from 'lucide-react';
import { Link } from 'react-router';
import { trackLink } from '../../api/display';
import { ARTWORK_SIZE, artistLabel } from '../playerDisplay';
import { usePlayer, usePlayerPosition, usePlayerState } from '../playerContext';
import { isPlayable } from '../playerTrack';
import { PreviewBadge } from '../PreviewBadge';
import { TrackArtwork } from '../TrackArtwork';
import { PlayPauseButton } from './TransportButtons';
import './PlayerBar.css';

function ProgressLine() {
  const progress = usePlayerPosition((s) => s.progress);
  return (
    <div className="player-compact__progress" aria-hidden="true">
      <div className="player-compact__progress-fill" style={{ width: `${progress * 100}%` }} />
    </div>
  );
}

/** The narrow-window bar: progress line, the track as one link, Play/Pause and Next. */
export function CompactPlayerBar() {
  const player = usePlayer();
  const track = usePlayerState((s) => s.currentTrack);
  const isPlaying = usePlayerState((s) => s.isPlaying);
  if (!track) return null;

  return (
    <div className="player-compact" role="region" aria-label="Player">
      <Link className="player-compact__link" to={trackLink(track)}>
        <TrackArtwork url={track.artworkUrl} size={ARTWORK_SIZE.compactBar} className="player-compact__art" />
        <span className="player-info">
          <span className="player-info__title-row">
            <span className="player-info__title">{track.name}</span>
            <PreviewBadge track={track} />
          </span>
          <span className="player-info__artist">{artistLabel(track)}</span>
        </span>
      </Link>
      <PlayPauseButton isPlaying={isPlaying} disabled={!isPlayable(track)} onClick={player.togglePlay} />
      <button type="button" className="player-icon-button" aria-label="Next" onClick={player.skipNext}>
        <SkipForward aria-hidden="true" />
      </button>
      <ProgressLine />
    </div>
  );
}
