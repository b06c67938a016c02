// What the track's owner (and a comment's author, for deleting) does to a comment in the thread view.
import { useCallback } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import type { Comment } from './commentRecord';
import { deleteComment, sendCommentHide, sendCommentPin } from './commentRequests';
import { patchHeld, replyRemoved, type HeldComments } from './heldComments';
import type { useThreadLists } from './useThreadLists';

export const PIN_FAILED = 'Couldnt update pin';
export const HIDE_FAILED = 'Couldnt update hide';
export const DELETE_FAILED = 'Couldnt delete comment';

interface ModerationDeps {
  read: () => HeldComments;
  update: (change: (held: HeldComments) => HeldComments) => void;
  lists: ReturnType<typeof useThreadLists>;
  leaveThread: () => void;
  showError: (message: string) => void;
}

/** The comment's place once deleted: out of the replies (the parent counts one fewer) or the list. */
function withoutDeleted(held: HeldComments, comment: Comment): HeldComments {
  const parent = held.parent;
  if (!parent) return { ...held, list: held.list.filter((c) => c.id !== comment.id) };
  const without = { ...held, replies: held.replies.filter((c) => c.id !== comment.id) };
  return patchHeld(without, parent.id, replyRemoved);
}

export function useCommentModeration({ read, update, lists, leaveThread, showError }: ModerationDeps) {
  const { loadFirst, loadReplies } = lists;

  const togglePin = useCallback(
    async (comment: Comment) => {
      try {
        await sendCommentPin(comment.id, !comment.is_pinned);
        void loadFirst();
      } catch (failure) {
        showError(failureMessage(failure, PIN_FAILED));
      }
    },
    [loadFirst, showError],
  );

  const toggleHide = useCallback(
    async (comment: Comment) => {
      try {
        await sendCommentHide(comment.id, !comment.is_hidden);
        void loadFirst();
        const parent = read().parent;
        if (parent) void loadReplies(parent.id);
      } catch (failure) {
        showError(failureMessage(failure, HIDE_FAILED));
      }
    },
    [loadFirst, loadReplies, read, showError],
  );

  const remove = useCallback(
    async (comment: Comment) => {
      try {
        await deleteComment(comment.id);
      } catch (failure) {
        showError(failureMessage(failure, DELETE_FAILED));
        return;
      }
      if (read().parent?.id === comment.id) {
        // The open thread's own parent: the thread closes and the comment leaves the list at once.
        leaveThread();
        update((h) => ({ ...h, list: h.list.filter((c) => c.id !== comment.id) }));
      } else {
        update((h) => withoutDeleted(h, comment));
      }
    },
    [leaveThread, read, showError, update],
  );

  return { togglePin, toggleHide, remove };
}
