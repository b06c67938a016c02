import { Check } from 'lucide-react';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useSession } from '../SessionProvider';
import { TITLES } from './onboardingTexts';
import { CodeEntryForm } from './verify/CodeEntryForm';
import { useEmailVerification } from './verify/useEmailVerification';
import './onboarding.css';
import './VerifyEmailScreen.css';

/** Shown by the boot gate in front of the frame until the service confirms the address. */
export function VerifyEmailScreen() {
  usePageMetadata({ title: TITLES.verifyEmail });
  const { user, logout } = useSession();
  const email = typeof user?.email === 'string' && user.email !== '' ? user.email : null;
  const verification = useEmailVerification();
  const { step, error, sending } = verification;

  const errorLine = error && (
    <p className="onb-error" role="alert">
      {error}
    </p>
  );

  return (
    <div className="onb-page">
      <div className="onb-topbar onb-topbar--center">
        <span className="onb-badge">Email verification</span>
      </div>
      <main className="onb-main">
        {step === 'prompt' && (
          <div className="onb-card">
            <h1 className="onb-heading">Verify your email</h1>
            <p className="onb-text">
              Confirm your email to keep listening, posting, and using the rest of Velko.
            </p>
            {email && <div className="verify-email__address">{email}</div>}
            {errorLine}
            <div className="onb-actions">
              <button
                className="onb-button"
                type="button"
                disabled={sending}
                onClick={() => void verification.sendCode()}
              >
                {sending ? 'Sending…' : 'Send verification code'}
              </button>
              <button
                className="onb-button onb-button--ghost"
                type="button"
                onClick={() => void logout().catch(() => undefined)}
              >
                Log out
              </button>
            </div>
          </div>
        )}
        {step === 'enterCode' && (
          <CodeEntryForm verification={verification} email={email} errorLine={errorLine} />
        )}
        {step === 'success' && (
          <div className="onb-card verify-email__success" role="status">
            <Check className="verify-email__check" size={40} aria-hidden="true" />
            <h1 className="onb-heading">Email verified</h1>
            <p className="onb-text">Redirecting…</p>
          </div>
        )}
      </main>
    </div>
  );
}
