import { Check } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useSession } from '../SessionProvider';
import { TITLES } from './onboardingTexts';
import { readFailure } from '../../shared/failure/failureMessage';
import { useResendWait } from './useResendWait';
import {
  ALREADY_VERIFIED_MESSAGE,
  CODE_LENGTH,
  DEFAULT_RESEND_WAIT_SECONDS,
  NOT_VERIFIED_MESSAGE,
  SHAKE_MS,
  SUCCESS_PAUSE_MS,
  codeDigits,
  describeSendFailure,
  describeVerifyFailure,
  isCompleteCode,
  isConfirmed,
  readSendReply,
} from './verificationCode';
import './onboarding.css';
import './VerifyEmailScreen.css';

type VerifyStep = 'prompt' | 'enterCode' | 'success';

/** Shown by the boot gate in front of the frame until the service confirms the address. */
export function VerifyEmailScreen() {
  usePageMetadata({ title: TITLES.verifyEmail });
  const { user, logout, refresh, markEmailVerified } = useSession();
  const email = typeof user?.email === 'string' && user.email !== '' ? user.email : null;

  const [step, setStep] = useState<VerifyStep>('prompt');
  const [code, setCode] = useState('');
  const [sending, setSending] = useState(false);
  const [verifying, setVerifying] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [expiry, setExpiry] = useState<string | null>(null);
  const [shake, setShake] = useState(false);
  const [focusRequest, setFocusRequest] = useState(0);
  const wait = useResendWait();

  const sendingNow = useRef(false);
  const verifyingNow = useRef(false);
  const field = useRef<HTMLInputElement>(null);
  const shakeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const successHandled = useRef(false);

  useEffect(() => {
    if (step === 'enterCode') field.current?.focus();
  }, [step]);

  useEffect(() => {
    if (focusRequest > 0) field.current?.focus();
  }, [focusRequest]);

  useEffect(() => () => clearTimeout(shakeTimer.current), []);

  useEffect(() => {
    if (step !== 'success') return undefined;
    const timer = setTimeout(() => {
      if (successHandled.current) return;
      successHandled.current = true;
      markEmailVerified();
      void refresh();
    }, SUCCESS_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [step, markEmailVerified, refresh]);

  function startShake() {
    clearTimeout(shakeTimer.current);
    setShake(true);
    shakeTimer.current = setTimeout(() => setShake(false), SHAKE_MS);
    setCode('');
    setFocusRequest((count) => count + 1);
  }

  async function sendCode() {
    if (sendingNow.current) return;
    sendingNow.current = true;
    setSending(true);
    setError(null);
    try {
      const outcome = readSendReply(await apiRequest(endpoints.emailVerifySend, { method: 'POST' }));
      if (outcome.kind === 'alreadyVerified') {
        // When the fresh session says verified, the gate replaces this screen before the text is read.
        await refresh();
        setError(ALREADY_VERIFIED_MESSAGE);
        return;
      }
      setExpiry(outcome.expiry);
      wait.start(outcome.waitSeconds);
      setCode('');
      setError(null);
      setStep('enterCode');
    } catch (failure) {
      const described = describeSendFailure(readFailure(failure));
      setError(described.message);
      if (described.cooldown) {
        setStep((current) => (current === 'prompt' ? 'enterCode' : current));
        wait.startIfIdle(DEFAULT_RESEND_WAIT_SECONDS);
      }
    } finally {
      sendingNow.current = false;
      setSending(false);
    }
  }

  async function verify() {
    const digits = codeDigits(code);
    if (!isCompleteCode(digits) || verifyingNow.current) return;
    verifyingNow.current = true;
    setVerifying(true);
    setError(null);
    try {
      const reply = await apiRequest(endpoints.emailVerifyConfirm, {
        method: 'POST',
        body: { code: digits },
      });
      if (isConfirmed(reply)) {
        setStep('success');
      } else {
        setError(NOT_VERIFIED_MESSAGE);
        startShake();
      }
    } catch (failure) {
      const described = describeVerifyFailure(readFailure(failure));
      setError(described.message);
      if (described.endWait) wait.end();
      startShake();
    } finally {
      verifyingNow.current = false;
      setVerifying(false);
    }
  }

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    void verify();
  }

  function typed(value: string) {
    setCode(codeDigits(value));
    if (error) setError(null);
  }

  function backToPrompt() {
    setCode('');
    setError(null);
    setStep('prompt');
  }

  const errorLine = error && (
    <p className="onb-error" role="alert">
      {error}
    </p>
  );
  const canSubmit = code.length === CODE_LENGTH && !verifying;
  const resendLabel = sending
    ? 'Sending…'
    : wait.seconds > 0
      ? `Resend code in ${wait.seconds}s`
      : 'Resend code';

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
              <button className="onb-button" type="button" disabled={sending} onClick={() => void sendCode()}>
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
          <form className="onb-card" onSubmit={submit} noValidate>
            <h1 className="onb-heading">Check your email</h1>
            <p className="onb-text">Code sent to {email ?? 'your email'}. Enter the 6-digit code below.</p>
            <div className={shake ? 'verify-code verify-code--shake' : 'verify-code'} data-shake={shake}>
              {Array.from({ length: CODE_LENGTH }, (_, index) => (
                <span
                  key={index}
                  className="verify-code__box"
                  data-active={!verifying && index === code.length}
                  aria-hidden="true"
                >
                  {code[index] ?? ''}
                </span>
              ))}
              <input
                ref={field}
                className="verify-code__input"
                aria-label="Verification code"
                inputMode="numeric"
                autoComplete="one-time-code"
                disabled={verifying}
                value={code}
                onChange={(event) => typed(event.target.value)}
              />
            </div>
            {verifying && <div className="onb-spinner verify-email__spinner" aria-hidden="true" />}
            {expiry && <p className="onb-hint">Expires {expiry}</p>}
            {errorLine}
            <div className="onb-actions">
              <button className="onb-button" type="submit" disabled={!canSubmit}>
                {verifying ? 'Verifying…' : 'Submit'}
              </button>
              <button
                className="onb-button onb-button--secondary"
                type="button"
                disabled={sending || wait.seconds > 0}
                onClick={() => void sendCode()}
              >
                {resendLabel}
              </button>
              <button className="onb-button onb-button--ghost" type="button" onClick={backToPrompt}>
                Back
              </button>
            </div>
          </form>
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
