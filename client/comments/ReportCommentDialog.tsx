import { REPORT_REASON_MAX } from './commentDisplay';
import type { CommentThread } from './useCommentThread';

export function ReportCommentDialog({ report }: { report: CommentThread['report'] }) {
  if (!report.comment) return null;
  return (
    <div className="comment-report" role="dialog" aria-modal="true" aria-labelledby="comment-report-title">
      <div className="comment-report__box">
        <h2 id="comment-report-title">Report comment</h2>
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
            disabled={report.sending || report.reason.trim() === ''}
            onClick={() => void report.submit()}
          >
            {report.sending ? 'Sending…' : 'Submit'}
          </button>
        </div>
      </div>
    </div>
  );
}
