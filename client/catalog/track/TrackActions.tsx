import { useState } from 'react';
import { Bookmark, Heart, Play, Share2 } from 'lucide-react';
import { AddToPlaylistSheet } from '../../library/addToPlaylist/AddToPlaylistSheet';
import { usePlayer } from '../../player/playerContext';
import { TrackQueueMenuButton } from '../../player/queue/queueMenu';
import { shareLink } from '../../shared/share/shareLink';
import { useCopiedHint } from '../../shared/share/useCopiedHint';
import type { TrackDetail, TrackKind } from '../records/trackDetail';
import { useTrackDetailCache } from './trackDetailCache';
import { isTrackPlayable, trackPlayerTrack, trackShareUrl, trackTitle } from './trackDisplay';
import { CountedButton } from '../../ui/CountedButton';

interface TrackActionsProps {
  kind: TrackKind;
  routeId: string;
  detail: TrackDetail;
}

/** Play, like, save, share and, for own tracks, add to a playlist. */
export function TrackActions({ kind, routeId, detail }: TrackActionsProps) {
  const player = usePlayer();
  const { hint: shareHint, showCopied } = useCopiedHint();
  const [sheetOpen, setSheetOpen] = useState(false);
  const { isLiked, isSaved } = detail.viewer;
  const cache = () => useTrackDetailCache.getState();

  const share = () =>
    shareLink(trackTitle(detail), trackShareUrl(kind, routeId, detail)).then(
      (outcome) => outcome === 'copied' && showCopied(),
      () => undefined, // a dismissed or failed share is not the listener's concern
    );

  return (
    <>
      <div className="catalog-actions">
        <button
          type="button"
          disabled={!isTrackPlayable(detail)}
          onClick={() => player.playTrack(trackPlayerTrack(detail, routeId), { source: 'Track' })}
        >
          <Play size={18} aria-hidden="true" /> {kind === 'apple' ? 'Preview' : 'Play'}
        </button>
        <CountedButton
          aria-label={isLiked ? 'Unlike' : 'Like'}
          aria-pressed={isLiked}
          onClick={() => void cache().toggleLike(kind, routeId)}
          count={detail.track.like_count}
        >
          <Heart size={18} aria-hidden="true" fill={isLiked ? 'currentColor' : 'none'} />
        </CountedButton>
        <CountedButton
          aria-label={isSaved ? 'Unsave' : 'Save'}
          aria-pressed={isSaved}
          onClick={() => void cache().toggleSave(kind, routeId)}
          count={detail.track.save_count}
        >
          <Bookmark size={18} aria-hidden="true" fill={isSaved ? 'currentColor' : 'none'} />
        </CountedButton>
        <button type="button" onClick={() => void share()}>
          <Share2 size={18} aria-hidden="true" /> Share
        </button>
        {kind === 'velko' ? (
          <button type="button" onClick={() => setSheetOpen(true)}>
            Add to playlist
          </button>
        ) : null}
        <TrackQueueMenuButton
          track={isTrackPlayable(detail) ? trackPlayerTrack(detail, routeId) : null}
          label="Track options"
        />
      </div>
      {shareHint ? (
        <p className="track-share-hint" role="status">
          {shareHint}
        </p>
      ) : null}
      {sheetOpen && kind === 'velko' ? (
        <AddToPlaylistSheet trackId={routeId} onClose={() => setSheetOpen(false)} />
      ) : null}
    </>
  );
}
