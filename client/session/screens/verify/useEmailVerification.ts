import { useEffect, useRef, useState } from 'react';
import { endpoints } from '../../../api/endpoints';
import { apiRequest } from '../../../api/request';
import { readFailure } from '../../../shared/failure/failureMessage';
import { useSession } from '../../SessionProvider';
import { useResendWait } from '../useResendWait';
import {
  ALREADY_VERIFIED_MESSAGE,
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
} from '../verificationCode';

export type VerifyStep = 'prompt' | 'enterCode' | 'success';

/**
 * The verification screen's state and steps: sending a code (with the resend wait), typing and
 * confirming it, and the pause after success before the session is asked again.
 */
export function useEmailVerification() {
  const { refresh, markEmailVerified } = useSession();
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
  const shakeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const successHandled = useRef(false);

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

  return {
    step,
    code,
    sending,
    verifying,
    error,
    expiry,
    shake,
    focusRequest,
    resendWaitSeconds: wait.seconds,
    sendCode,
    verify,
    type(value: string) {
      setCode(codeDigits(value));
      if (error) setError(null);
    },
    backToPrompt() {
      setCode('');
      setError(null);
      setStep('prompt');
    },
  };
}

export type EmailVerification = ReturnType<typeof useEmailVerification>;
