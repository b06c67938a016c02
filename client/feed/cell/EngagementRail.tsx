import { Heart, MessageCircle, Pause, Play, Repeat2 } from 'lucide-react';
import { Link } from 'react-router';
import { formatCount } from '../../api/display';
import { CountedButton } from '../../ui/CountedButton';
import type { PreviewAudio } from '../preview/usePreviewAudio';
import { readCount, type FeedItem } from '../records/feedItem';
import { ownerAvatar, postTrackLink, railThumbnail } from '../records/postRules';
import { ProgressRing } from './ProgressRing';
import { useLongPress } from './useLongPress';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

export interface RailActions {
  onLike(): void;
  onRepost(): void;
  onComments?(): void;
  onLikers?(): void;
  onReposters?(): void;
}

export interface EngagementRailProps extends RailActions {
  item: FeedItem;
  /** Shown only for the active post with preview audio while the player is silent. */
  preview: PreviewAudio | null;
}

/** The buttons beside a post: preview, like, comments, repost and the track thumbnail. */
export function EngagementRail({
  item,
  preview,
  onLike,
  onRepost,
  onComments,
  onLikers,
  onReposters,
}: EngagementRailProps) {
  const { post, viewer } = item;
  const likePress = useLongPress(onLikers);
  const repostPress = useLongPress(onReposters);
  const thumbnail = railThumbnail(post) ?? ownerAvatar(post);
  const trackPath = postTrackLink(post);
  const thumb = thumbnail ? (
    <img src={thumbnail} alt="" draggable={false} />
  ) : (
    <ArtworkPlaceholder className="post-rail__thumb-fallback" />
  );

  return (
    <div className="post-rail">
      {preview && (
        <button
          type="button"
          className="post-rail__preview"
          aria-label={preview.isPlaying ? 'Pause preview' : 'Play preview'}
          onClick={preview.toggle}
        >
          <ProgressRing progress={preview.progress} />
          {preview.isPlaying ? <Pause aria-hidden="true" /> : <Play aria-hidden="true" />}
        </button>
      )}
      <CountedButton
        className="post-rail__button"
        aria-label={viewer.isLiked ? 'Unlike' : 'Like'}
        data-on={viewer.isLiked || undefined}
        onClick={onLike}
        {...likePress}
        count={formatCount(readCount(post.like_count))}
        place="below"
        countClassName="post-rail__count"
      >
        <Heart aria-hidden="true" />
      </CountedButton>
      <CountedButton
        className="post-rail__button"
        aria-label="Comments"
        onClick={onComments}
        count={formatCount(readCount(post.comment_count))}
        place="below"
        countClassName="post-rail__count"
      >
        <MessageCircle aria-hidden="true" />
      </CountedButton>
      <CountedButton
        className="post-rail__button"
        aria-label={viewer.isReposted ? 'Remove repost' : 'Repost'}
        data-on={viewer.isReposted || undefined}
        onClick={onRepost}
        {...repostPress}
        count={formatCount(readCount(post.repost_count))}
        place="below"
        countClassName="post-rail__count"
      >
        <Repeat2 aria-hidden="true" />
      </CountedButton>
      {trackPath ? (
        <Link className="post-rail__thumb" to={trackPath} aria-label="Open track">
          {thumb}
        </Link>
      ) : (
        <span className="post-rail__thumb">{thumb}</span>
      )}
    </div>
  );
}
