// The state of the post comments panel: the first page, one thread at a time, the like toggle and
// the composer. Failures other than the first page's are silent. Mount it once per post (keyed by
// the post id).
import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { pressMark } from '../shared/optimistic/optimisticMark';
import type { Comment } from './commentRecord';
import { COMMENT_LIKE_RULE } from './commentDisplay';
import { createComment, sendCommentLike, type CommentTarget } from './commentRequests';
import { usePostCommentLists } from './usePostCommentLists';
import { trimText } from '../shared/text/visibleText';

/** The composer: the text, the comment answered, one send at a time; a refusal keeps the text. */
function usePostComposer(target: CommentTarget, onSent: (comment: Comment | null) => void) {
  const [text, setText] = useState('');
  const [replyTarget, setReplyTarget] = useState<Comment | null>(null);
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);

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
      onSent(created);
    } catch {
      // Silent: the text stays for another try.
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  };

  return { text, setText, replyTarget, setReplyTarget, sending, send };
}

export function usePostComments(postId: string, onCommentCreated?: (comment: Comment | null) => void) {
  const target = useMemo<CommentTarget>(() => ({ kind: 'post', id: postId }), [postId]);
  const lists = usePostCommentLists(target);
  const composer = usePostComposer(target, (created) => {
    onCommentCreated?.(created);
    lists.reload();
  });

  // What is shown now, read synchronously by the like press.
  const visible = lists.thread ? lists.replies : lists.comments;
  const shown = useRef<{ list: Comment[]; inThread: boolean }>({ list: [], inThread: false });
  useLayoutEffect(() => {
    shown.current = { list: visible, inThread: lists.thread !== null };
  });

  /** Liked at once in the list that is shown (the replies in a thread, else the top-level list). */
  const like = (comment: Comment) => {
    const setShown = shown.current.inThread ? lists.setReplies : lists.setComments;
    return pressMark(
      {
        read: () => shown.current.list.find((c) => c.id === comment.id),
        write: (next) => {
          const list = shown.current.list.map((c) => (c.id === next.id ? next : c));
          shown.current = { ...shown.current, list };
          setShown((held) => held.map((c) => (c.id === next.id ? next : c)));
        },
      },
      COMMENT_LIKE_RULE,
      (on) => sendCommentLike('post', comment.id, on),
    );
  };

  return {
    visible,
    loading: lists.loading,
    error: lists.error,
    reload: lists.reload,
    thread: lists.thread,
    openThread: lists.openThread,
    leaveThread: lists.leaveThread,
    like,
    composer,
  };
}
