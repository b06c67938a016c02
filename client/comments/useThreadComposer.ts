// The thread view's composer: the text, the comment it replies to, and one send at a time.
import { useCallback, useRef, useState } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import type { Comment } from './commentRecord';
import { createComment, type CommentTarget } from './commentRequests';
import { patchHeld, replyAdded, type HeldComments } from './heldComments';
import type { useThreadLists } from './useThreadLists';
import { trimText } from '../shared/text/visibleText';

export const POST_FAILED = 'Couldnt post comment';

interface ComposerDeps {
  target: CommentTarget;
  read: () => HeldComments;
  update: (change: (held: HeldComments) => HeldComments) => void;
  lists: ReturnType<typeof useThreadLists>;
  showError: (message: string) => void;
}

/**
 * Sends the trimmed text under the open thread (else under the reply target's thread); afterwards
 * the thread's replies load again and its parent counts one more, or, outside a thread, the list
 * loads again. A refusal keeps the text.
 */
export function useThreadComposer({ target, read, update, lists, showError }: ComposerDeps) {
  const { loadFirst, loadReplies } = lists;
  const [text, setText] = useState('');
  const [replyTarget, setReplyTarget] = useState<Comment | null>(null);
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);

  const send = useCallback(async () => {
    const trimmed = trimText(text);
    if (trimmed === '' || sendingNow.current || target.id === '') return;
    const parent = read().parent;
    sendingNow.current = true;
    setSending(true);
    showError('');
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
      showError(failureMessage(failure, POST_FAILED));
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  }, [loadFirst, loadReplies, read, replyTarget, showError, target, text, update]);

  return { text, setText, replyTarget, setReplyTarget, sending, send };
}
