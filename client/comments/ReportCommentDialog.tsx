import { BottomSheet } from '../ui/BottomSheet';
import { REPORT_REASON_MAX } from './commentDisplay';
import type { CommentThread } from './useCommentThread';
import { isBlankText } from '../shared/text/visibleText';

type Report = CommentThread['report'];

/** The report dialog of a comment, on the bottom sheet: Escape and the backdrop cancel it. */
function ReportDialogBox({ report }: { report: Report }) {
  const buttons = (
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
  );
  return (
    <BottomSheet title="Report comment" onClose={report.close} footer={buttons}>
      <div className="comment-report__box">
        <p>Tell us whats wrong — this goes to moderation.</p>
        <textarea
          placeholder="Reason"
          aria-label="Reason"
          maxLength={REPORT_REASON_MAX}
          value={report.reason}
          onChange={(event) => report.setReason(event.target.value.slice(0, REPORT_REASON_MAX))}
        />
      </div>
    </BottomSheet>
  );
}

export function ReportCommentDialog({ report }: { report: Report }) {
  return report.comment ? <ReportDialogBox report={report} /> : null;
}
