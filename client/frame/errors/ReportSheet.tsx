import { useEffect, useRef, useState, type ReactNode } from 'react';
import { BottomSheet } from '../../ui/BottomSheet';
import { REPORT_MAX_LENGTH, reportReason, type AppReportRecord } from './reportRecord';
import { failureMessage } from '../../shared/failure/failureMessage';
import { sendAppReport } from './sendAppReport';
import './ReportSheet.css';

/** How long the thanks stay on screen before the sheet closes by itself. */
export const THANKS_SHOWN_MS = 1200;
export const THANKS_TEXT = 'Thanks — we got it.';

export interface ReportSheetProps {
  title: string;
  subtitle?: string;
  placeholder: string;
  rows: number;
  initialText: string;
  /** The signed-in listener's id, or null. */
  userId: string | null;
  /** Submit stays disabled while nobody is signed in. */
  disableWhenSignedOut: boolean;
  /** Shown above the field while nobody is signed in. */
  signedOutNotice?: ReactNode;
  /** Shown when a send is attempted without a signed-in listener; without it nothing happens. */
  signedOutError?: string;
  fallbackError: string;
  buildRecord: (userId: string, reason: string) => AppReportRecord;
  onClose: () => void;
}

/**
 * A report form on a bottom sheet. It starts from `initialText` each time it is shown; while a send
 * runs it cannot be closed; after a successful send it thanks the listener and closes shortly after.
 */
export function ReportSheet(props: ReportSheetProps) {
  const { userId, onClose } = props;
  const [text, setText] = useState(props.initialText);
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState(false);
  const closeTimer = useRef<number | undefined>(undefined);

  useEffect(() => () => window.clearTimeout(closeTimer.current), []);

  const reason = reportReason(text);
  const disabled = sending || reason === null || (props.disableWhenSignedOut && !userId);

  const submit = async () => {
    if (sending || reason === null) return;
    if (!userId) {
      if (props.signedOutError) setError(props.signedOutError);
      return;
    }
    setSending(true);
    setError(null);
    try {
      await sendAppReport(props.buildRecord(userId, reason));
      setSent(true);
      closeTimer.current = window.setTimeout(onClose, THANKS_SHOWN_MS);
    } catch (failure) {
      setError(failureMessage(failure, props.fallbackError));
    } finally {
      setSending(false);
    }
  };

  const close = () => {
    if (!sending) onClose();
  };

  return (
    <BottomSheet title={props.title} subtitle={props.subtitle} onClose={close}>
      {sent ? (
        <p className="report-sheet__thanks" role="status">
          {THANKS_TEXT}
        </p>
      ) : (
        <form
          className="report-sheet"
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          {!userId && props.signedOutNotice ? (
            <div className="report-sheet__notice">{props.signedOutNotice}</div>
          ) : null}
          <textarea
            className="report-sheet__field"
            aria-label={props.title}
            placeholder={props.placeholder}
            maxLength={REPORT_MAX_LENGTH}
            rows={props.rows}
            value={text}
            autoFocus
            onChange={(event) => setText(event.target.value)}
          />
          {error ? (
            <p className="report-sheet__error" role="alert">
              {error}
            </p>
          ) : null}
          <button type="submit" className="report-sheet__submit" disabled={disabled}>
            {sending ? 'Sending…' : 'Submit'}
          </button>
        </form>
      )}
    </BottomSheet>
  );
}
