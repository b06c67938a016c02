import { ChevronLeft } from 'lucide-react';
import { useNavigate } from 'react-router';
import type { CommentActions } from './commentMenu';
import { CommentComposer } from './CommentComposer';
import { CommentRow } from './CommentRow';
import { ReportCommentDialog } from './ReportCommentDialog';
import {
  emptyWording,
  loadErrorWording,
  LOADING_COMMENTS,
  LOADING_REPLIES,
  threadSubtitle,
  threadTitle,
  type EmptyWording,
  type ThreadHost,
} from './threadWording';
import { useCommentThread, type CommentThread } from './useCommentThread';
import './comments.css';
import { LoadFailure } from '../ui/LoadFailure';

export interface CommentThreadViewProps {
  host: ThreadHost;
  trackId: string;
  ownerId: string | null;
  trackName: string;
  artistName: string | null;
}

function Note({ wording, onRetry }: { wording: EmptyWording; onRetry?: () => void }) {
  return (
    <div className="comment-thread__note">
      {wording.heading && <h3>{wording.heading}</h3>}
      {onRetry ? <LoadFailure text={wording.text} onRetry={onRetry} /> : <p>{wording.text}</p>}
    </div>
  );
}

function rowActions(thread: CommentThread, inThread: boolean): CommentActions {
  return {
    like: (c) => void thread.like(c),
    reply: thread.composer.setReplyTarget,
    viewReplies: inThread ? undefined : thread.openThread,
    pin: (c) => void thread.togglePin(c),
    hide: (c) => void thread.toggleHide(c),
    remove: (c) => void thread.remove(c),
    report: thread.report.open,
  };
}

function TopLevelList({ thread, host }: { thread: CommentThread; host: ThreadHost }) {
  const { list, loadError, loadFirst, loadMore } = thread.lists;
  if (list.loading) return <p className="comment-thread__status">{LOADING_COMMENTS}</p>;
  if (loadError) return <Note wording={loadErrorWording(host, loadError)} onRetry={() => void loadFirst()} />;
  if (thread.visible.length === 0) return <Note wording={emptyWording(host)} />;
  const actions = rowActions(thread, false);
  return (
    <>
      {thread.visible.map((comment) => (
        <CommentRow
          key={comment.id}
          comment={comment}
          mode="full"
          viewerOwnsTrack={thread.viewerOwnsTrack}
          actions={actions}
        />
      ))}
      {list.hasMore && (
        <button
          type="button"
          className="comment-thread__more"
          disabled={list.loadingMore}
          onClick={() => void loadMore()}
        >
          {list.loadingMore ? 'Loading…' : 'Load more'}
        </button>
      )}
    </>
  );
}

function OpenThread({ thread }: { thread: CommentThread }) {
  const { parent, replies } = thread.held;
  const paging = thread.lists.replies;
  if (!parent) return null;
  const actions = rowActions(thread, true);
  return (
    <>
      <CommentRow comment={parent} mode="full" viewerOwnsTrack={thread.viewerOwnsTrack} actions={actions} />
      <div className="comment-thread__replies">
        {paging.loading && replies.length === 0 && (
          <p className="comment-thread__status">{LOADING_REPLIES}</p>
        )}
        {replies.map((reply) => (
          <CommentRow
            key={reply.id}
            comment={reply}
            mode="full"
            viewerOwnsTrack={thread.viewerOwnsTrack}
            actions={actions}
          />
        ))}
        {paging.hasMore && (
          <button
            type="button"
            className="comment-thread__more"
            disabled={paging.loading || paging.loadingMore}
            onClick={() => void thread.lists.loadMoreReplies()}
          >
            {paging.loadingMore ? 'Loading…' : 'Load more replies'}
          </button>
        )}
      </div>
    </>
  );
}

/** Comments of a track in full width; mount it keyed by the track id. */
export function CommentThreadView({ host, trackId, ownerId, trackName, artistName }: CommentThreadViewProps) {
  const navigate = useNavigate();
  const thread = useCommentThread(trackId, ownerId);
  const inThread = thread.held.parent !== null;
  const subtitle = threadSubtitle(host, inThread, trackName, artistName);
  const count = <span className="comment-thread__count">{thread.visible.length}</span>;

  return (
    <section className={`comment-thread comment-thread--${host}`} aria-label="Comments">
      <header className="comment-thread__header">
        {host === 'page' && (
          <button
            type="button"
            className="comment-thread__back"
            aria-label={inThread ? 'Back to comments' : 'Go back'}
            onClick={() => (inThread ? thread.leaveThread() : void navigate(-1))}
          >
            <ChevronLeft aria-hidden="true" />
          </button>
        )}
        <div className="comment-thread__heading">
          <h2 className="comment-thread__title">
            {threadTitle(inThread)} {!inThread && count}
          </h2>
          {subtitle && <p className="comment-thread__subtitle">{subtitle}</p>}
        </div>
        {host === 'section' && inThread && (
          <button type="button" className="comment-thread__leave" onClick={thread.leaveThread}>
            Back to comments
          </button>
        )}
      </header>
      <div className="comment-thread__body">
        {inThread ? <OpenThread thread={thread} /> : <TopLevelList thread={thread} host={host} />}
      </div>
      <CommentComposer thread={thread} />
      <ReportCommentDialog report={thread.report} />
    </section>
  );
}
