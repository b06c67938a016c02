// The post comments panel's lists: the first page and, one at a time, a thread's replies. Answers
// for a post or a thread no longer shown are dropped.
import { useCallback, useEffect, useState } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import { DROPPED } from '../shared/requests/requestScope';
import { useRequestScope } from '../shared/requests/useRequestScope';
import type { Comment } from './commentRecord';
import { orderPostComments, POST_PANEL_PAGE_SIZE, REPLIES_PAGE_SIZE } from './commentDisplay';
import { fetchComments, fetchReplies, LOAD_COMMENTS_FAILED, type CommentTarget } from './commentRequests';

export function usePostCommentLists(target: CommentTarget) {
  const scope = useRequestScope();
  const [comments, setComments] = useState<Comment[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [thread, setThread] = useState<Comment | null>(null);
  const [replies, setReplies] = useState<Comment[]>([]);
  const [repliesLoading, setRepliesLoading] = useState(false);

  // Sets no state before its answer, so that the first load may start from an effect.
  const loadFirst = useCallback(
    () =>
      scope
        .latest('list', (signal) => fetchComments(target, { limit: POST_PANEL_PAGE_SIZE, signal }))
        .then(
          (page) => {
            if (page === DROPPED) return;
            setComments(orderPostComments(page.comments));
            setError('');
            setLoading(false);
          },
          (failure: unknown) => {
            setError(failureMessage(failure, LOAD_COMMENTS_FAILED));
            setLoading(false);
          },
        ),
    [scope, target],
  );

  const loadReplies = useCallback(
    async (parentId: string) => {
      setRepliesLoading(true);
      try {
        const page = await scope.latest('replies', (signal) =>
          fetchReplies(target, parentId, { limit: REPLIES_PAGE_SIZE, signal }),
        );
        if (page === DROPPED) return;
        setReplies(page.comments);
      } catch {
        setReplies([]);
      }
      setRepliesLoading(false);
    },
    [scope, target],
  );

  useEffect(() => {
    void loadFirst();
  }, [loadFirst]);

  /** After a comment was posted: the first page again and, in a thread, its replies. */
  const reload = () => {
    setLoading(true);
    void loadFirst();
    if (thread) void loadReplies(thread.id);
  };

  const openThread = (parent: Comment) => {
    setThread(parent);
    setReplies([]);
    void loadReplies(parent.id);
  };

  const leaveThread = () => {
    scope.end('replies');
    setThread(null);
    setReplies([]);
    setRepliesLoading(false);
  };

  return {
    comments,
    setComments,
    replies,
    setReplies,
    thread,
    loading: loading || repliesLoading,
    error,
    reload,
    openThread,
    leaveThread,
  };
}
