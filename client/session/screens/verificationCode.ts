// Rules of the email verification screen: code typing, reply reading and the
// wording of each failure. Failures are passed in already read (see the shared failure module).
import type { ServiceFailure } from '../../shared/failure/failureMessage';
import { isBlankText } from '../../shared/text/visibleText';

export const CODE_LENGTH = 6;
export const DEFAULT_RESEND_WAIT_SECONDS = 45;
export const SHAKE_MS = 420;
export const SUCCESS_PAUSE_MS = 1000;

export const ALREADY_VERIFIED_MESSAGE = 'Couldnt confirm verification status. Try again.';
export const SEND_FALLBACK = 'Couldnt send code — try again';
export const NOT_VERIFIED_MESSAGE = 'Could not verify that code. Try again.';
export const INVALID_CODE_FALLBACK = 'Invalid code. Try again.';
export const TOO_MANY_ATTEMPTS_MESSAGE = 'Too many attempts. Request a new code.';
export const CODE_EXPIRED_MESSAGE = 'That code expired. Request a new one.';
export const VERIFY_FALLBACK = 'Couldnt verify that code';

/** What the code field keeps of a typed or pasted value: its digits, the first six. */
export function codeDigits(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, CODE_LENGTH);
}

export function isCompleteCode(code: string): boolean {
  return /^\d{6}$/.test(code);
}

/** Expiry as a local time of day (hour as a number, two-digit minutes); null when absent or no date. */
export function formatExpiry(expiresAt: unknown): string | null {
  if (typeof expiresAt !== 'string' || isBlankText(expiresAt)) return null;
  const moment = new Date(expiresAt);
  if (Number.isNaN(moment.getTime())) return null;
  return moment.toLocaleTimeString([], { hour: 'numeric', minute: '2-digit' });
}

export type SendOutcome =
  { kind: 'alreadyVerified' } | { kind: 'codeSent'; expiry: string | null; waitSeconds: number };

function asRecord(value: unknown): Record<string, unknown> {
  return value !== null && typeof value === 'object' ? (value as Record<string, unknown>) : {};
}

/** Reads the reply of a code send. */
export function readSendReply(reply: unknown): SendOutcome {
  const record = asRecord(reply);
  if (record.alreadyVerified === true) return { kind: 'alreadyVerified' };
  const cooldown = record.cooldownSeconds;
  const waitSeconds =
    typeof cooldown === 'number' && Number.isFinite(cooldown) && cooldown >= 0
      ? Math.ceil(cooldown)
      : DEFAULT_RESEND_WAIT_SECONDS;
  return { kind: 'codeSent', expiry: formatExpiry(record.expiresAt), waitSeconds };
}

/** True when the confirm reply says the address is verified. */
export function isConfirmed(reply: unknown): boolean {
  const record = asRecord(reply);
  return record.verified === true || record.alreadyVerified === true;
}

export interface SendFailure {
  message: string;
  /** The service refused because of its cooldown: show the code step and wait. */
  cooldown: boolean;
}

export function describeSendFailure(failure: ServiceFailure): SendFailure {
  return {
    message: failure.serviceMessage || SEND_FALLBACK,
    cooldown: failure.code === 'EMAIL_VERIFY_COOLDOWN',
  };
}

export interface VerifyFailure {
  message: string;
  /** The resend wait ends at once so that a new code can be asked for. */
  endWait: boolean;
}

export function describeVerifyFailure(failure: ServiceFailure): VerifyFailure {
  switch (failure.code) {
    case 'EMAIL_VERIFY_INVALID_CODE':
      return { message: failure.serviceMessage || INVALID_CODE_FALLBACK, endWait: false };
    case 'EMAIL_VERIFY_TOO_MANY_ATTEMPTS':
      return { message: TOO_MANY_ATTEMPTS_MESSAGE, endWait: true };
    case 'EMAIL_VERIFY_CODE_EXPIRED':
      return { message: CODE_EXPIRED_MESSAGE, endWait: true };
    default:
      return { message: failure.serviceMessage || VERIFY_FALLBACK, endWait: false };
  }
}
