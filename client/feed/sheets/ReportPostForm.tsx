import { useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { reportPost } from '../postRequests';
import type { PostRecord } from '../records/feedItem';
import { isBlankText, trimText } from '../../shared/text/visibleText';

export const REPORT_REASON_MAX = 2000;
export const REPORT_FAILED = 'Couldnt submit report';

export interface ReportPostFormProps {
  post: PostRecord;
  onBack(): void;
  onSent(): void;
}

/** Why the listener reports a post: up to 2000 characters, blank refused. */
export function ReportPostForm({ post, onBack, onSent }: ReportPostFormProps) {
  const [reason, setReason] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const blank = isBlankText(reason);

  const submit = async () => {
    setBusy(true);
    setError(null);
    try {
      await reportPost(post, trimText(reason));
      setBusy(false);
      onSent();
    } catch (failure) {
      setBusy(false);
      setError(failureMessage(failure, REPORT_FAILED));
    }
  };

  return (
    <div className="post-sheet__report">
      <p>Describe whats wrong with this post...</p>
      <textarea
        className="post-sheet__reason"
        placeholder="Reason"
        aria-label="Reason"
        maxLength={REPORT_REASON_MAX}
        value={reason}
        onChange={(event) => setReason(event.target.value.slice(0, REPORT_REASON_MAX))}
      />
      {error && (
        <p className="post-sheet__error" role="alert">
          {error}
        </p>
      )}
      <div className="post-sheet__buttons">
        <button type="button" className="post-sheet__button" disabled={busy} onClick={onBack}>
          Back
        </button>
        <button
          type="button"
          className="post-sheet__button"
          data-primary
          disabled={busy || blank}
          onClick={() => void submit()}
        >
          Submit Report
        </button>
      </div>
    </div>
  );
}
