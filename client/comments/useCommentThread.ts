// The state and the actions of the comment thread view, shared by the comments page and the
// track page's section. The host mounts it once per track (keyed by the track id), so a new track
// starts with no thread open, no reply target and an empty composer.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useSession } from '../session/SessionProvider';
import { pressMark } from '../shared/optimistic/optimisticMark';
import type { Comment } from './commentRecord';
import { COMMENT_LIKE_RULE, orderComments } from './commentDisplay';
import { sendCommentLike, type CommentTarget } from './commentRequests';
import { findHeld, patchHeld, withLikeOf } from './heldComments';
import { useCommentModeration } from './useCommentModeration';
import { useCommentReport } from './useCommentReport';
import { useHeldComments } from './useHeldComments';
import { useThreadComposer } from './useThreadComposer';
import { useThreadLists } from './useThreadLists';

export function useCommentThread(trackId: string, ownerId: string | null) {
  const { user } = useSession();
  const viewerOwnsTrack = !!user && !!ownerId && user.id === ownerId;
  const target = useMemo<CommentTarget>(() => ({ kind: 'track', id: trackId }), [trackId]);
  const { held, read, update } = useHeldComments();
  const lists = useThreadLists(target, read, update);
  const { loadFirst, loadReplies, clearReplies } = lists;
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

  /** Liked at once everywhere the comment is held (list, thread parent, replies). */
  const like = useCallback(
    (comment: Comment) =>
      pressMark(
        {
          read: () => findHeld(read(), comment.id),
          write: (next) => update((h) => patchHeld(h, comment.id, withLikeOf(next))),
        },
        COMMENT_LIKE_RULE,
        (on) => sendCommentLike('track', comment.id, on),
      ),
    [read, update],
  );

  const composer = useThreadComposer({ target, read, update, lists, showError: setActionError });
  const moderation = useCommentModeration({ read, update, lists, leaveThread, showError: setActionError });

  return {
    viewerOwnsTrack,
    signedInUserId: user?.id ?? null,
    held,
    visible,
    lists,
    openThread,
    leaveThread,
    like,
    composer,
    actionError,
    ...moderation,
    report,
  };
}

export type CommentThread = ReturnType<typeof useCommentThread>;
