import type { FormEvent } from 'react';
import { settings } from '../../../api/settings';
import { StepHeader } from './StepHeader';

export interface TermsStepProps {
  accepted: boolean;
  error: string | null;
  onAccepted: (accepted: boolean) => void;
  onCreate: () => void;
}

export function TermsStep({ accepted, error, onAccepted, onCreate }: TermsStepProps) {
  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (accepted) onCreate();
  }

  return (
    <form className="onb-card" onSubmit={submit} noValidate>
      <StepHeader heading="Almost done" text="Review and agree to continue." />
      <p className="onb-text">
        By creating an account, you agree to Velko Music's{' '}
        <a className="onb-link" href={settings.termsUrl} target="_blank" rel="noopener noreferrer">
          Terms of Service
        </a>{' '}
        and{' '}
        <a className="onb-link" href={settings.privacyUrl} target="_blank" rel="noopener noreferrer">
          Privacy Policy
        </a>
        .
      </p>
      <label className="signup-terms">
        <input
          type="checkbox"
          autoFocus
          checked={accepted}
          onChange={(event) => onAccepted(event.target.checked)}
        />
        <span>I agree to the Terms and Privacy Policy</span>
      </label>
      {error && (
        <p className="onb-error" role="alert">
          {error}
        </p>
      )}
      <button className="onb-button" type="submit" disabled={!accepted}>
        Create account
      </button>
    </form>
  );
}
