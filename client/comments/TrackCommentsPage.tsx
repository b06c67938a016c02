import { useLocation, useParams } from 'react-router';
import { usePlayerState } from '../player/playerContext';
import { usePageMetadata } from '../shared/metadata/usePageMetadata';
import { readCommentsPageState } from './commentsPath';
import { CommentThreadView } from './CommentThreadView';

/** The route `/tracks/:trackId/comments`: the thread view at full width with its own header. */
export function TrackCommentsPage() {
  const trackId = useParams().trackId ?? '';
  const passed = readCommentsPageState(useLocation().state);
  const current = usePlayerState((s) => s.currentTrack);
  const playing = current && current.id === trackId ? current : null;
  const trackName = passed.trackName ?? (playing?.name || 'Track');
  const artistName = passed.artistName ?? (playing?.artistName || null);
  const ownerId = passed.ownerId ?? (playing?.ownerId || null);
  usePageMetadata({ title: `Comments · ${trackName} · Velko Music` });
  return (
    <div className="comments-page">
      <CommentThreadView
        key={trackId}
        host="page"
        trackId={trackId}
        ownerId={ownerId}
        trackName={trackName}
        artistName={artistName}
      />
    </div>
  );
}
