import { useCallback, useRef, useState } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import type { Comment } from './commentRecord';
import { reportComment } from './commentRequests';
import { trimText } from '../shared/text/visibleText';

export const REPORT_FAILED = 'Couldnt submit report';

/** The report dialog: which comment, the reason, and one submission at a time. */
export function useCommentReport(showError: (message: string) => void) {
  const [comment, setComment] = useState<Comment | null>(null);
  const [reason, setReason] = useState('');
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);

  const open = useCallback((target: Comment) => {
    setComment(target);
    setReason('');
  }, []);

  const close = useCallback(() => setComment(null), []);

  const submit = useCallback(async () => {
    const trimmed = trimText(reason);
    if (!comment || trimmed === '' || sendingNow.current) return;
    sendingNow.current = true;
    setSending(true);
    try {
      await reportComment(comment.id, trimmed);
      setComment(null);
      setReason('');
    } catch (failure) {
      showError(failureMessage(failure, REPORT_FAILED));
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  }, [comment, reason, showError]);

  return { comment, reason, setReason, sending, open, close, submit };
}
