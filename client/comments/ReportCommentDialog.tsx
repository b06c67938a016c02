import { useId, useRef, type KeyboardEvent } from 'react';
import { useModalFocus } from '../ui/useModalFocus';
import { REPORT_REASON_MAX } from './commentDisplay';
import type { CommentThread } from './useCommentThread';
import { isBlankText } from '../shared/text/visibleText';

type Report = CommentThread['report'];

/** The open dialog: it holds the focus while open, Escape cancels it, and the focus goes back after. */
function ReportDialogBox({ report }: { report: Report }) {
  const titleId = useId();
  const dialogRef = useRef<HTMLDivElement>(null);
  useModalFocus(dialogRef);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    report.close();
  };

  return (
    <div
      ref={dialogRef}
      className="comment-report"
      role="dialog"
      aria-modal="true"
      aria-labelledby={titleId}
      tabIndex={-1}
      onKeyDown={onKeyDown}
    >
      <div className="comment-report__box">
        <h2 id={titleId}>Report comment</h2>
        <p>Tell us whats wrong — this goes to moderation.</p>
        <textarea
          placeholder="Reason"
          aria-label="Reason"
          maxLength={REPORT_REASON_MAX}
          value={report.reason}
          onChange={(event) => report.setReason(event.target.value.slice(0, REPORT_REASON_MAX))}
        />
        <div className="comment-report__buttons">
          <button type="button" onClick={report.close}>
            Cancel
          </button>
          <button
            type="button"
            className="comment-report__submit"
            disabled={report.sending || isBlankText(report.reason)}
            onClick={() => void report.submit()}
          >
            {report.sending ? 'Sending…' : 'Submit'}
          </button>
        </div>
      </div>
    </div>
  );
}

export function ReportCommentDialog({ report }: { report: Report }) {
  return report.comment ? <ReportDialogBox report={report} /> : null;
}
