import { useEffect, useRef, type ReactNode } from 'react';
import { CODE_LENGTH } from '../verificationCode';
import type { EmailVerification } from './useEmailVerification';

interface CodeEntryFormProps {
  verification: EmailVerification;
  email: string | null;
  errorLine: ReactNode;
}

/** The step after a code was sent: six boxes over one field, submit, resend with its wait, back. */
export function CodeEntryForm({ verification: v, email, errorLine }: CodeEntryFormProps) {
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    field.current?.focus();
  }, [v.focusRequest]);

  const canSubmit = v.code.length === CODE_LENGTH && !v.verifying;
  const resendLabel = v.sending
    ? 'Sending…'
    : v.resendWaitSeconds > 0
      ? `Resend code in ${v.resendWaitSeconds}s`
      : 'Resend code';

  return (
    <form
      className="onb-card"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        void v.verify();
      }}
    >
      <h1 className="onb-heading">Check your email</h1>
      <p className="onb-text">Code sent to {email ?? 'your email'}. Enter the 6-digit code below.</p>
      <div className={v.shake ? 'verify-code verify-code--shake' : 'verify-code'} data-shake={v.shake}>
        {Array.from({ length: CODE_LENGTH }, (_, index) => (
          <span
            key={index}
            className="verify-code__box"
            data-active={!v.verifying && index === v.code.length}
            aria-hidden="true"
          >
            {v.code[index] ?? ''}
          </span>
        ))}
        <input
          ref={field}
          className="verify-code__input"
          aria-label="Verification code"
          inputMode="numeric"
          autoComplete="one-time-code"
          disabled={v.verifying}
          value={v.code}
          onChange={(event) => v.type(event.target.value)}
        />
      </div>
      {v.verifying && <div className="onb-spinner verify-email__spinner" aria-hidden="true" />}
      {v.expiry && <p className="onb-hint">Expires {v.expiry}</p>}
      {errorLine}
      <div className="onb-actions">
        <button className="onb-button" type="submit" disabled={!canSubmit}>
          {v.verifying ? 'Verifying…' : 'Submit'}
        </button>
        <button
          className="onb-button onb-button--secondary"
          type="button"
          disabled={v.sending || v.resendWaitSeconds > 0}
          onClick={() => void v.sendCode()}
        >
          {resendLabel}
        </button>
        <button className="onb-button onb-button--ghost" type="button" onClick={v.backToPrompt}>
          Back
        </button>
      </div>
    </form>
  );
}
