import { memo } from 'react';
import { Link } from 'react-router';
import type { PreviewAudio } from '../preview/usePreviewAudio';
import type { FeedItem } from '../records/feedItem';
import {
  artistLine,
  backgroundImage,
  caption,
  momentVideoUrl,
  ownerAvatar,
  ownerLink,
  ownerUsername,
  postTrackLink,
  previewAudioUrl,
  showsTrackBlock,
  trackTitle,
  videoUrl,
} from '../records/postRules';
import { EngagementRail, type RailActions } from './EngagementRail';
import { PostVideo } from './PostVideo';
import { useLongPress } from './useLongPress';
import './PostCell.css';

export interface PostCellProps extends RailActions {
  item: FeedItem;
  /** Holds the active post and no sheet is open: its videos play. */
  active: boolean;
  playerPlaying: boolean;
  viewerId: string | null;
  preview: PreviewAudio | null;
  /** A long press on the media (the options sheet); none on the post page. */
  onMediaLongPress?(): void;
}

function OwnerBadge({ item, viewerId }: { item: FeedItem; viewerId: string | null }) {
  const name = ownerUsername(item.post);
  const avatar = ownerAvatar(item.post);
  return (
    <Link className="post-cell__owner" to={ownerLink(item.post, viewerId, 'unknown')}>
      <span className="post-cell__avatar" aria-hidden="true">
        {avatar ? <img src={avatar} alt="" /> : (name?.[0]?.toUpperCase() ?? '?')}
      </span>
      <span>@{name ?? 'user'}</span>
    </Link>
  );
}

function TrackBlock({ item }: { item: FeedItem }) {
  if (!showsTrackBlock(item.post)) return null;
  const artist = artistLine(item.post);
  const link = postTrackLink(item.post);
  const body = (
    <>
      <span className="post-cell__track-title">{trackTitle(item.post)}</span>
      {artist && <span className="post-cell__track-artist">{artist}</span>}
    </>
  );
  return link ? (
    <Link className="post-cell__track" to={link}>
      {body}
    </Link>
  ) : (
    <div className="post-cell__track">{body}</div>
  );
}

/** One post: its media layers, the shade with the author, track and caption, and the rail. */
export const PostCell = memo(function PostCell({
  item,
  active,
  playerPlaying,
  viewerId,
  preview,
  onMediaLongPress,
  ...actions
}: PostCellProps) {
  const { post } = item;
  // The media is not focusable: the menu keys on any control of the post open its options instead.
  const {
    onKeyDown: onMenuKey,
    'aria-keyshortcuts': _shortcuts,
    ...mediaPress
  } = useLongPress(onMediaLongPress);
  const background = backgroundImage(post);
  const moment = momentVideoUrl(post);
  const video = videoUrl(post);
  const text = caption(post);
  const videoMuted = previewAudioUrl(post) !== null || playerPlaying;

  return (
    <article
      className="post-cell"
      data-testid="post-cell"
      data-post-id={post.id}
      data-active={active || undefined}
      onKeyDown={onMenuKey}
    >
      <div className="post-cell__media" onContextMenu={(event) => event.preventDefault()} {...mediaPress}>
        {background && <img className="post-cell__background" src={background} alt="" draggable={false} />}
        {moment && <PostVideo className="post-cell__moment" src={moment} active={active} muted />}
        {video && <PostVideo className="post-cell__video" src={video} active={active} muted={videoMuted} />}
        <div className="post-cell__shade" />
      </div>
      <div className="post-cell__info">
        <OwnerBadge item={item} viewerId={viewerId} />
        <TrackBlock item={item} />
        {text && <p className="post-cell__caption">{text}</p>}
      </div>
      <EngagementRail item={item} preview={preview} {...actions} />
    </article>
  );
});
