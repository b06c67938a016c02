import { useRef, useState, type FormEvent } from 'react';
import { Link, useNavigate } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { BrandMark } from '../../ui/BrandMark';
import { forgotPasswordPath, HOME_PATH, LANDING_PATH, SIGNUP_PATH } from '../sessionPaths';
import { useSession } from '../SessionProvider';
import { useRedirectWhenSignedIn } from '../useRedirectWhenSignedIn';
import { LOGIN_FALLBACK, TITLES } from './onboardingTexts';
import { failureMessage } from '../../shared/failure/failureMessage';
import './onboarding.css';
import { trimText } from '../../shared/text/visibleText';

const PASSWORD_MIN_LENGTH = 8;

/** Email and password sign-in; the field rules are the browser's own form checks. */
export function LoginScreen() {
  usePageMetadata({ title: TITLES.login });
  useRedirectWhenSignedIn();
  const { login } = useSession();
  const navigate = useNavigate();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const inFlight = useRef(false);
  const passwordField = useRef<HTMLInputElement>(null);

  async function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    // The browser checks the fields; the length rule is checked here as well because browsers
    // apply `minLength` only to typed text, not to text filled in by a password manager.
    const form = event.currentTarget;
    if (inFlight.current || !form.reportValidity()) return;
    if (password.length < PASSWORD_MIN_LENGTH) {
      passwordField.current?.focus();
      return;
    }
    inFlight.current = true;
    setError(null);
    setBusy(true);
    try {
      await login(trimText(email), password);
      void navigate(HOME_PATH, { replace: true });
    } catch (failure) {
      setError(failureMessage(failure, LOGIN_FALLBACK));
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  return (
    <div className="onb-page">
      <header className="onb-header">
        <BrandMark to={LANDING_PATH} />
        <Link className="onb-button onb-button--secondary" to={LANDING_PATH}>
          Back
        </Link>
      </header>
      <main className="onb-main">
        <form className="onb-card" onSubmit={submit}>
          <p className="onb-kicker">Welcome back</p>
          <h1 className="onb-heading">Log in to Velko</h1>
          <div className="onb-field">
            <label className="onb-label" htmlFor="login-email">
              Email
            </label>
            <input
              id="login-email"
              className="onb-input"
              type="email"
              name="email"
              autoComplete="email"
              autoFocus
              required
              placeholder="you@example.com"
              value={email}
              onChange={(event) => setEmail(event.target.value)}
            />
          </div>
          {/* "Forgot password?" is drawn beside the Password label but comes after "Log in" in the
              page, so Tab goes from the password to the button first. */}
          <div className="onb-login-rest">
            <label className="onb-label onb-login-rest__label" htmlFor="login-password">
              Password
            </label>
            <input
              id="login-password"
              ref={passwordField}
              className="onb-input"
              type="password"
              name="password"
              autoComplete="current-password"
              required
              minLength={PASSWORD_MIN_LENGTH}
              placeholder="••••••••"
              value={password}
              onChange={(event) => setPassword(event.target.value)}
            />
            {error && (
              <p className="onb-error" role="alert">
                {error}
              </p>
            )}
            <button className="onb-button" type="submit" disabled={busy}>
              {busy ? 'Logging in…' : 'Log in'}
            </button>
            <Link
              className="onb-link onb-link--quiet onb-login-rest__forgot"
              to={forgotPasswordPath(email, true)}
            >
              Forgot password?
            </Link>
          </div>
          <p className="onb-text">
            New here?{' '}
            <Link className="onb-link" to={SIGNUP_PATH}>
              Create an account
            </Link>
            .
          </p>
        </form>
      </main>
    </div>
  );
}
