import { ArrowLeft } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Link, useNavigate, useSearchParams } from 'react-router';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { LOGIN_PATH } from '../sessionPaths';
import { RESET_FALLBACK, TITLES } from './onboardingTexts';
import { failureMessage } from '../../shared/failure/failureMessage';
import { EMAIL_HINT } from './signupSteps';
import { isValidEmail } from './validity';
import './onboarding.css';
import { trimText } from '../../shared/text/visibleText';

type ResetStep = 'enterEmail' | 'success';

/** Asks the service to email a link for choosing a new password. Open to everybody. */
export function ForgotPasswordScreen() {
  usePageMetadata({ title: TITLES.forgotPassword });
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const [email, setEmail] = useState(() => trimText(params.get('email') ?? ''));
  const [step, setStep] = useState<ResetStep>('enterEmail');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const inFlight = useRef(false);
  const field = useRef<HTMLInputElement>(null);
  const valid = isValidEmail(email);

  useEffect(() => {
    if (field.current && field.current.value === '') field.current.focus();
  }, []);

  async function send(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (inFlight.current || !isValidEmail(email)) return;
    inFlight.current = true;
    setError(null);
    setBusy(true);
    try {
      await apiRequest(endpoints.passwordResetSend, { method: 'POST', body: { email: trimText(email) } });
      setStep('success');
    } catch (failure) {
      setError(failureMessage(failure, RESET_FALLBACK));
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  return (
    <div className="onb-page">
      {step === 'enterEmail' ? (
        <div className="onb-topbar">
          <button
            className="onb-icon-button"
            type="button"
            aria-label="Back"
            onClick={() => void navigate(LOGIN_PATH)}
          >
            <ArrowLeft size={20} aria-hidden="true" />
          </button>
          <span className="onb-badge">Password reset</span>
          <Link className="onb-link onb-link--quiet" to={LOGIN_PATH}>
            Cancel
          </Link>
        </div>
      ) : (
        <div className="onb-topbar onb-topbar--center">
          <span className="onb-badge">Password reset</span>
        </div>
      )}
      <main className="onb-main">
        {step === 'enterEmail' ? (
          <form className="onb-card" onSubmit={send} noValidate>
            <h1 className="onb-heading">Reset your password</h1>
            <p className="onb-text">
              Enter the email for your account and we'll send you a link to choose a new password.
            </p>
            <div className="onb-field">
              <label className="onb-visually-hidden" htmlFor="reset-email">
                Email
              </label>
              <input
                id="reset-email"
                ref={field}
                className="onb-input"
                type="email"
                name="email"
                autoComplete="email"
                autoCapitalize="none"
                autoCorrect="off"
                spellCheck={false}
                placeholder="Email"
                value={email}
                onChange={(event) => setEmail(event.target.value)}
              />
              {email !== '' && !valid && <p className="onb-hint">{EMAIL_HINT}</p>}
              {error && (
                <p className="onb-error" role="alert">
                  {error}
                </p>
              )}
            </div>
            <button className="onb-button" type="submit" disabled={busy || !valid}>
              {busy ? 'Sending…' : 'Send reset link'}
            </button>
          </form>
        ) : (
          <div className="onb-card">
            <h1 className="onb-heading">Check your email</h1>
            <p className="onb-text">
              If an account exists for {trimText(email)}, you'll get a reset link shortly. Open it in your
              browser to set a new password.
            </p>
            <Link className="onb-button" to={LOGIN_PATH}>
              Back to log in
            </Link>
          </div>
        )}
      </main>
    </div>
  );
}
