import { Heart, X } from 'lucide-react';
import { Link } from 'react-router';
import { paths } from '../api/display';
import { useSession } from '../session/SessionProvider';
import type { Comment } from './commentRecord';
import { replyLabel } from './commentDisplay';
import { CommentAvatar } from './CommentRow';
import { usePostComments } from './usePostComments';
import './comments.css';
import { isBlankText, trimText } from '../shared/text/visibleText';
import { CountedButton } from '../ui/CountedButton';
import { LoadingShapes } from '../ui/LoadingShapes';
import { LoadFailure } from '../ui/LoadFailure';

export interface PostCommentsPanelProps {
  postId: string;
  /** The line under the heading that names the post. */
  subtitle: string;
  /** Given, the panel shows a close button. */
  onClose?: () => void;
  /** Called after a comment was posted (the post's comment count grows by one). */
  onCommentCreated?: (comment: Comment | null) => void;
}

function PostCommentRow({
  comment,
  inThread,
  panel,
}: {
  comment: Comment;
  inThread: boolean;
  panel: ReturnType<typeof usePostComments>;
}) {
  const username = comment.owner?.username ?? null;
  const profile = username ? paths.profile(username) : null;
  const replies = comment.reply_count ?? 0;
  const body = trimText(comment.text);
  const liked = comment.viewer.is_liked;
  const who = (
    <>
      @{username ?? 'user'}
      {comment.is_pinned ? ' · pinned' : ''}
    </>
  );
  return (
    <article className="post-comment" data-comment-id={comment.id}>
      {profile ? (
        // The name beside it links to the same profile: the picture is a pointer shortcut only.
        <Link to={profile} className="post-comment__avatar" tabIndex={-1} aria-hidden="true">
          <CommentAvatar comment={comment} />
        </Link>
      ) : (
        <CommentAvatar comment={comment} />
      )}
      <div className="post-comment__main">
        <p className="post-comment__who">{profile ? <Link to={profile}>{who}</Link> : who}</p>
        {body !== '' && <p className="comment-text">{body}</p>}
        <div className="comment-row__actions">
          <button type="button" onClick={() => panel.composer.setReplyTarget(comment)}>
            Reply
          </button>
          {!inThread && !comment.parent_comment_id && replies > 0 && (
            <button type="button" onClick={() => panel.openThread(comment)}>
              {replyLabel(replies)}
            </button>
          )}
        </div>
      </div>
      <CountedButton
        className="post-comment__like"
        aria-label={liked ? 'Unlike' : 'Like'}
        aria-pressed={liked}
        onClick={() => void panel.like(comment)}
        count={comment.like_count > 0 ? ` ${comment.like_count}` : ''}
      >
        <Heart size={14} aria-hidden="true" fill={liked ? 'currentColor' : 'none'} />
      </CountedButton>
    </article>
  );
}

/** Comments of a post, beside it in the feed and on the post page; a new post starts afresh. */
export function PostCommentsPanel(props: PostCommentsPanelProps) {
  return <PostComments key={props.postId} {...props} />;
}

function PostComments({ postId, subtitle, onClose, onCommentCreated }: PostCommentsPanelProps) {
  const { user } = useSession();
  const panel = usePostComments(postId, onCommentCreated);
  const { text, setText, replyTarget, sending, send } = panel.composer;
  const inThread = panel.thread !== null;

  let body;
  if (panel.loading)
    body = <LoadingShapes text="Loading…" layout="round-rows" count={4} className="post-comments__loading" />;
  else if (panel.error && !inThread)
    body = <LoadFailure text={panel.error} textClassName="comment-thread__status" onRetry={panel.reload} />;
  else if (panel.visible.length === 0)
    body = <p className="comment-thread__status">No comments yet. Say something.</p>;
  else
    body = panel.visible.map((comment) => (
      <PostCommentRow key={comment.id} comment={comment} inThread={inThread} panel={panel} />
    ));

  return (
    <section className="post-comments" aria-label="Comments">
      <header className="post-comments__header">
        <div>
          <h2>{inThread ? 'Replies' : 'Comments'}</h2>
          <p className="post-comments__subtitle">{inThread ? 'Replying in thread' : subtitle}</p>
        </div>
        {onClose && (
          <button type="button" aria-label="Close comments" onClick={onClose}>
            <X aria-hidden="true" />
          </button>
        )}
      </header>
      {inThread && (
        <button type="button" className="post-comments__back" onClick={panel.leaveThread}>
          ← Back to comments
        </button>
      )}
      <div className="post-comments__body">{body}</div>
      <form
        className="post-comments__composer"
        onSubmit={(event) => {
          event.preventDefault();
          void send();
        }}
      >
        <input
          aria-label="Comment"
          value={text}
          onChange={(event) => setText(event.target.value)}
          placeholder={replyTarget ? `Reply to @${replyTarget.owner?.username ?? 'user'}` : 'Add a comment…'}
        />
        <button type="submit" disabled={sending || isBlankText(text) || !user}>
          Post
        </button>
      </form>
    </section>
  );
}
