import { Heart, Pin } from 'lucide-react';
import { sizeArtwork } from '../api/display';
import type { Comment } from './commentRecord';
import { authorInitial, authorName, commentBody, formatCommentAge, replyLabel } from './commentDisplay';
import { commentMenuEntries, showsOptions, type CommentActions } from './commentMenu';
import { CommentOptions } from './CommentOptions';
import { ArtworkPlaceholder } from '../ui/ArtworkPlaceholder';

export const SHARED_TRACK_ART_SIZE = 120;

interface CommentRowProps {
  comment: Comment;
  mode: 'full' | 'compact';
  viewerOwnsTrack: boolean;
  actions?: CommentActions;
}

export function CommentAvatar({ comment }: { comment: Comment }) {
  const url = comment.owner?.avatar_url;
  if (url) return <img className="comment-avatar" src={url} alt="" />;
  return (
    <span className="comment-avatar comment-avatar--letter" aria-hidden="true">
      {authorInitial(comment.owner)}
    </span>
  );
}

function CommentContent({ comment }: { comment: Comment }) {
  if (comment.kind === 'gif' && comment.gifUrl)
    return <img className="comment-gif" src={comment.gifUrl} alt={commentBody(comment)} />;
  if (comment.kind === 'track' && comment.track) {
    const art = sizeArtwork(comment.track.artwork_url, SHARED_TRACK_ART_SIZE);
    return (
      <div className="comment-track">
        {art ? <img src={art} alt="" /> : <ArtworkPlaceholder className="comment-track__art" />}
        <div>
          <p className="comment-track__title">{comment.track.title ?? 'Track'}</p>
          <p className="comment-track__artist">{comment.track.artist_name ?? 'Unknown artist'}</p>
        </div>
      </div>
    );
  }
  const answered = comment.reply_to_user?.username;
  return (
    <p className="comment-text">
      {answered ? `@${answered} ` : ''}
      {commentBody(comment)}
    </p>
  );
}

/** One comment, in the thread view (full) or the now-playing panel (compact, nothing to press). */
export function CommentRow({ comment, mode, viewerOwnsTrack, actions = {} }: CommentRowProps) {
  const full = mode === 'full';
  const username = comment.owner?.username;
  const liked = comment.viewer.is_liked;
  const likeLabel = comment.like_count > 0 ? String(comment.like_count) : full ? 'Like' : '';
  const heart = <Heart size={14} aria-hidden="true" fill={liked ? 'currentColor' : 'none'} />;
  const hiddenNote = comment.is_hidden && viewerOwnsTrack;
  const { like, reply, viewReplies } = actions;

  return (
    <article
      className={hiddenNote ? 'comment-row comment-row--hidden' : 'comment-row'}
      data-comment-id={comment.id}
    >
      <CommentAvatar comment={comment} />
      <div className="comment-row__main">
        <header className="comment-row__header">
          <span className="comment-row__author">{authorName(comment.owner)}</span>
          {username && <span className="comment-row__username">@{username}</span>}
          {comment.is_pinned && <Pin size={12} fill="currentColor" aria-label="Pinned" role="img" />}
          <span className="comment-row__age">{formatCommentAge(comment.created_at)}</span>
          {full && showsOptions(comment, viewerOwnsTrack, actions) && (
            <CommentOptions entries={commentMenuEntries(comment, viewerOwnsTrack, actions)} />
          )}
        </header>
        <CommentContent comment={comment} />
        <div className="comment-row__actions">
          {full && like ? (
            <button
              type="button"
              className="comment-row__like"
              aria-pressed={liked}
              onClick={() => like(comment)}
            >
              {heart} {likeLabel}
            </button>
          ) : (
            <span className="comment-row__like">
              {heart} {likeLabel}
            </span>
          )}
          {/* The reply count and "View replies" are drawn as one joined row: both about the replies. */}
          <span className="comment-row__replies">
            {full && reply ? (
              <button type="button" className="comment-row__reply" onClick={() => reply(comment)}>
                {replyLabel(comment.reply_count)}
              </button>
            ) : (
              <span className="comment-row__reply">{replyLabel(comment.reply_count)}</span>
            )}
            {full && viewReplies && (comment.reply_count ?? 0) > 0 && (
              <button type="button" className="comment-row__view" onClick={() => viewReplies(comment)}>
                View replies
              </button>
            )}
          </span>
        </div>
        {hiddenNote && <p className="comment-row__hidden-note">Hidden from listeners</p>}
      </div>
    </article>
  );
}
