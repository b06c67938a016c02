import { useState } from 'react';
import { Flag, UserX } from 'lucide-react';
import { BottomSheet } from '../../ui/BottomSheet';
import './ProfileOptionsSheet.css';
import { trimText } from '../../shared/text/visibleText';

export interface ProfileOptionsSheetProps {
  username: string;
  blocked: boolean;
  busy: boolean;
  actionError: string | null;
  onClose: () => void;
  /** Sends the report; true when it was taken. */
  onReport: (reason: string) => Promise<boolean>;
  onToggleBlock: () => void;
}

/** Report and block or unblock, in a bottom sheet; "Report" turns the sheet into the report form. */
export function ProfileOptionsSheet(props: ProfileOptionsSheetProps) {
  const [reporting, setReporting] = useState(false);
  const [reason, setReason] = useState('');
  const trimmed = trimText(reason);

  const submit = async () => {
    if (await props.onReport(trimmed)) {
      setReason('');
      setReporting(false);
      props.onClose();
    }
  };

  return (
    <BottomSheet
      title="Profile options"
      subtitle={`@${props.username}`}
      onClose={props.onClose}
      footer={
        props.actionError ? (
          <p className="profile-options-error" role="alert">
            {props.actionError}
          </p>
        ) : null
      }
    >
      {reporting ? (
        <form
          className="profile-report"
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          <label htmlFor="profile-report-reason">Why are you reporting this account?</label>
          <textarea
            id="profile-report-reason"
            rows={4}
            placeholder="Describe the issue…"
            value={reason}
            onChange={(event) => setReason(event.target.value)}
          />
          <button type="submit" disabled={props.busy || trimmed === ''}>
            Submit report
          </button>
        </form>
      ) : (
        <div className="profile-options">
          <button type="button" onClick={() => setReporting(true)}>
            <Flag size={18} aria-hidden="true" />
            Report
          </button>
          <button type="button" disabled={props.busy} onClick={props.onToggleBlock}>
            <UserX size={18} aria-hidden="true" />
            {props.blocked ? 'Unblock' : 'Block'}
          </button>
        </div>
      )}
    </BottomSheet>
  );
}
