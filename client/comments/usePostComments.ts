// The state of the post comments panel: the first page, one thread at a time, the like toggle and
// the composer. Answers for a post no longer shown are dropped; failures other than the first
// page's are silent. Mount it once per post (keyed by the post id).
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import { pressMark, type MarkRule } from '../shared/optimistic/optimisticMark';
import { DROPPED } from '../shared/requests/requestScope';
import { useRequestScope } from '../shared/requests/useRequestScope';
import type { Comment } from './commentRecord';
import { orderPostComments, POST_PANEL_PAGE_SIZE, REPLIES_PAGE_SIZE, toggledLike } from './commentDisplay';
import {
  createComment,
  fetchComments,
  fetchReplies,
  LOAD_COMMENTS_FAILED,
  sendCommentLike,
} from './commentRequests';
import type { CommentTarget } from './commentRequests';
import { trimText } from '../shared/text/visibleText';

const LIKE_RULE: MarkRule<Comment> = {
  isOn: (comment) => comment.viewer.is_liked,
  change: (comment) => ({ ...comment, ...toggledLike(comment) }),
  undo: 'restore',
};

export function usePostComments(postId: string, onCommentCreated?: (comment: Comment | null) => void) {
  const target = useMemo<CommentTarget>(() => ({ kind: 'post', id: postId }), [postId]);
  const scope = useRequestScope();
  const [comments, setComments] = useState<Comment[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [thread, setThread] = useState<Comment | null>(null);
  const [replies, setReplies] = useState<Comment[]>([]);
  const [repliesLoading, setRepliesLoading] = useState(false);
  const [text, setText] = useState('');
  const [replyTarget, setReplyTarget] = useState<Comment | null>(null);
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);
  // What is shown now, read synchronously by the like press.
  const shown = useRef<{ list: Comment[]; inThread: boolean }>({ list: [], inThread: false });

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

  const visible = thread ? replies : comments;
  useLayoutEffect(() => {
    shown.current = { list: visible, inThread: thread !== null };
  });

  const like = (comment: Comment) => {
    const setShown = shown.current.inThread ? setReplies : setComments;
    return pressMark(
      {
        read: () => shown.current.list.find((c) => c.id === comment.id),
        write: (next) => {
          shown.current = {
            ...shown.current,
            list: shown.current.list.map((c) => (c.id === next.id ? next : c)),
          };
          setShown((list) => list.map((c) => (c.id === next.id ? next : c)));
        },
      },
      LIKE_RULE,
      (on) => sendCommentLike('post', comment.id, on),
    );
  };

  const send = async () => {
    const trimmed = trimText(text);
    if (trimmed === '' || sendingNow.current) return;
    sendingNow.current = true;
    setSending(true);
    try {
      const created = await createComment(target, {
        text: trimmed,
        parentCommentId: replyTarget ? (replyTarget.parent_comment_id ?? replyTarget.id) : null,
        replyToCommentId: replyTarget?.id ?? null,
      });
      setText('');
      setReplyTarget(null);
      onCommentCreated?.(created);
      setLoading(true);
      void loadFirst();
      if (thread) void loadReplies(thread.id);
    } catch {
      // Silent: the text stays for another try.
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  };

  return {
    visible,
    loading: loading || repliesLoading,
    error,
    thread,
    openThread,
    leaveThread,
    like,
    composer: { text, setText, replyTarget, setReplyTarget, sending, send },
  };
}
