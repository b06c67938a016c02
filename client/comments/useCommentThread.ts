// The state and the actions of the comment thread view, shared by the comments page and the
// track page's section. The host mounts it once per track (keyed by the track id), so a new track
// starts with no thread open, no reply target and an empty composer.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useSession } from '../session/SessionProvider';
import { failureMessage } from '../shared/failure/failureMessage';
import { pressMark, type MarkRule } from '../shared/optimistic/optimisticMark';
import type { Comment } from './commentRecord';
import { orderComments, toggledLike } from './commentDisplay';
import {
  createComment,
  sendCommentHide,
  sendCommentLike,
  sendCommentPin,
  deleteComment,
} from './commentRequests';
import type { CommentTarget } from './commentRequests';
import { findHeld, patchHeld, replyAdded, replyRemoved, withLikeOf } from './heldComments';
import { useCommentReport } from './useCommentReport';
import { useHeldComments } from './useHeldComments';
import { useThreadLists } from './useThreadLists';
import { trimText } from '../shared/text/visibleText';

export const POST_FAILED = 'Couldnt post comment';
export const PIN_FAILED = 'Couldnt update pin';
export const HIDE_FAILED = 'Couldnt update hide';
export const DELETE_FAILED = 'Couldnt delete comment';

const LIKE_RULE: MarkRule<Comment> = {
  isOn: (comment) => comment.viewer.is_liked,
  change: (comment) => ({ ...comment, ...toggledLike(comment) }),
  undo: 'restore',
};

export function useCommentThread(trackId: string, ownerId: string | null) {
  const { user } = useSession();
  const viewerOwnsTrack = !!user && !!ownerId && user.id === ownerId;
  const target = useMemo<CommentTarget>(() => ({ kind: 'track', id: trackId }), [trackId]);
  const { held, read, update } = useHeldComments();
  const lists = useThreadLists(target, read, update);
  const { loadFirst, loadReplies, clearReplies } = lists;

  const [text, setText] = useState('');
  const [replyTarget, setReplyTarget] = useState<Comment | null>(null);
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);
  const [actionError, setActionError] = useState('');
  const report = useCommentReport(setActionError);

  useEffect(() => {
    void loadFirst();
  }, [loadFirst]);

  const visible = useMemo(
    () => orderComments(held.list).filter((c) => viewerOwnsTrack || !c.is_hidden),
    [held.list, viewerOwnsTrack],
  );

  const openThread = useCallback(
    (parent: Comment) => {
      update((h) => ({ ...h, parent, replies: [] }));
      void loadReplies(parent.id);
    },
    [loadReplies, update],
  );

  const leaveThread = useCallback(() => {
    update((h) => ({ ...h, parent: null }));
    clearReplies();
  }, [clearReplies, update]);

  const like = useCallback(
    (comment: Comment) =>
      pressMark(
        {
          read: () => findHeld(read(), comment.id),
          write: (next) => update((h) => patchHeld(h, comment.id, withLikeOf(next))),
        },
        LIKE_RULE,
        (on) => sendCommentLike('track', comment.id, on),
      ),
    [read, update],
  );

  const send = useCallback(async () => {
    const trimmed = trimText(text);
    if (trimmed === '' || sendingNow.current || trackId === '') return;
    const parent = read().parent;
    sendingNow.current = true;
    setSending(true);
    setActionError('');
    try {
      await createComment(target, {
        text: trimmed,
        parentCommentId: parent?.id ?? replyTarget?.id ?? null,
        replyToCommentId: replyTarget?.id ?? null,
      });
      setText('');
      setReplyTarget(null);
      if (parent) {
        update((h) => patchHeld(h, parent.id, replyAdded));
        void loadReplies(parent.id);
      } else {
        void loadFirst();
      }
    } catch (failure) {
      setActionError(failureMessage(failure, POST_FAILED));
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  }, [loadFirst, loadReplies, read, replyTarget, target, text, trackId, update]);

  const togglePin = useCallback(
    async (comment: Comment) => {
      try {
        await sendCommentPin(comment.id, !comment.is_pinned);
        void loadFirst();
      } catch (failure) {
        setActionError(failureMessage(failure, PIN_FAILED));
      }
    },
    [loadFirst],
  );

  const toggleHide = useCallback(
    async (comment: Comment) => {
      try {
        await sendCommentHide(comment.id, !comment.is_hidden);
        void loadFirst();
        const parent = read().parent;
        if (parent) void loadReplies(parent.id);
      } catch (failure) {
        setActionError(failureMessage(failure, HIDE_FAILED));
      }
    },
    [loadFirst, loadReplies, read],
  );

  const remove = useCallback(
    async (comment: Comment) => {
      try {
        await deleteComment(comment.id);
      } catch (failure) {
        setActionError(failureMessage(failure, DELETE_FAILED));
        return;
      }
      const parent = read().parent;
      if (parent && parent.id === comment.id) {
        // The open thread's own parent: the thread closes and the comment leaves the list at once.
        leaveThread();
        update((h) => ({ ...h, list: h.list.filter((c) => c.id !== comment.id) }));
      } else if (parent) {
        update((h) => {
          const without = { ...h, replies: h.replies.filter((c) => c.id !== comment.id) };
          return patchHeld(without, parent.id, replyRemoved);
        });
      } else {
        update((h) => ({ ...h, list: h.list.filter((c) => c.id !== comment.id) }));
      }
    },
    [leaveThread, read, update],
  );

  return {
    viewerOwnsTrack,
    signedInUserId: user?.id ?? null,
    held,
    visible,
    lists,
    openThread,
    leaveThread,
    like,
    composer: { text, setText, replyTarget, setReplyTarget, sending, send },
    actionError,
    togglePin,
    toggleHide,
    remove,
    report,
  };
}

export type CommentThread = ReturnType<typeof useCommentThread>;
