import { Link } from 'react-router';
import { trackLink } from '../../api/display';
import { artistLabel } from '../playerDisplay';
import type { PlayerTrack } from '../playerTrack';
import { PreviewBadge } from '../PreviewBadge';

/** Title (a link to the track page), the preview badge where due, and the artist. */
export function TrackInfo({ track }: { track: PlayerTrack }) {
  return (
    <div className="player-info">
      <div className="player-info__title-row">
        <Link className="player-info__title" to={trackLink(track)}>
          {track.name}
        </Link>
        <PreviewBadge track={track} />
      </div>
      <span className="player-info__artist">{artistLabel(track)}</span>
    </div>
  );
}
