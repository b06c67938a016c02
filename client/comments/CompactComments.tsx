import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { DROPPED } from '../shared/requests/requestScope';
import { useRequestScope } from '../shared/requests/useRequestScope';
import type { Comment } from './commentRecord';
import { COMPACT_FETCHED } from './commentDisplay';
import { fetchComments, LOAD_COMMENTS_FAILED } from './commentRequests';
import { commentsPagePath, type CommentsPageState } from './commentsPath';
import { CommentRow } from './CommentRow';
import { compactSelection } from './compactComments';
import { LOADING_COMMENTS } from './threadWording';
import './comments.css';
import { LoadFailure } from '../ui/LoadFailure';

export interface CompactCommentsProps {
  trackId: string;
  trackName: string;
  artistName: string;
  ownerId: string;
}

type Answer = { trackId: string } & ({ state: 'failed' } | { state: 'ready'; comments: Comment[] });

/** The newest comments of the playing track, in the now-playing panel. */
export function CompactComments({ trackId, trackName, artistName, ownerId }: CompactCommentsProps) {
  const navigate = useNavigate();
  const scope = useRequestScope();
  const [answer, setAnswer] = useState<Answer | null>(null);
  // Counts "Try again" after the comments failed to load.
  const [attempt, setAttempt] = useState(0);
  // An answer for another track counts as none: the new track's comments are loading.
  const shown = answer?.trackId === trackId ? answer : null;

  useEffect(() => {
    scope
      .latest('comments', (signal) =>
        fetchComments({ kind: 'track', id: trackId }, { limit: COMPACT_FETCHED, signal }),
      )
      .then(
        (page) => {
          if (page !== DROPPED)
            setAnswer({ trackId, state: 'ready', comments: compactSelection(page.comments) });
        },
        () => setAnswer({ trackId, state: 'failed' }),
      );
  }, [scope, trackId, attempt]);

  const showAll = () => {
    const state: CommentsPageState = { trackName, artistName, ownerId };
    void navigate(commentsPagePath(trackId), { state });
  };

  let body;
  if (!shown) body = <p className="comment-compact__note">{LOADING_COMMENTS}</p>;
  else if (shown.state === 'failed')
    body = (
      <LoadFailure
        text={LOAD_COMMENTS_FAILED}
        textClassName="comment-compact__note"
        onRetry={() => {
          setAnswer(null);
          setAttempt((n) => n + 1);
        }}
      />
    );
  else if (shown.comments.length === 0) body = <p className="comment-compact__note">No comments yet.</p>;
  else
    body = shown.comments.map((comment) => (
      <CommentRow key={comment.id} comment={comment} mode="compact" viewerOwnsTrack={false} />
    ));

  return (
    <section className="comment-compact" aria-label="Comments">
      <header className="comment-compact__header">
        <h2 className="comment-compact__title">Comments</h2>
        <button type="button" className="comment-compact__all" onClick={showAll}>
          Show all
        </button>
      </header>
      {body}
    </section>
  );
}
