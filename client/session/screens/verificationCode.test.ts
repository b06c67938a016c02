import { describe, expect, it } from 'vitest';
import {
  codeDigits,
  describeSendFailure,
  describeVerifyFailure,
  formatExpiry,
  isCompleteCode,
  isConfirmed,
  readSendReply,
} from './verificationCode';

describe('codeDigits', () => {
  it.each([
    ['123456', '123456'],
    ['12 34-56', '123456'],
    [' 1-2-3 4-5-6 ', '123456'],
    ['12345678', '123456'],
    ['abc', ''],
    ['12a3', '123'],
  ])('%j keeps %j', (typed, kept) => {
    expect(codeDigits(typed)).toBe(kept);
  });

  it.each([
    ['123456', true],
    ['12345', false],
    ['1234567', false],
    ['12345a', false],
  ])('%j complete: %s', (code, complete) => {
    expect(isCompleteCode(code)).toBe(complete);
  });
});

describe('readSendReply', () => {
  it('reads an already verified address', () => {
    expect(readSendReply({ alreadyVerified: true, cooldownSeconds: 10 })).toEqual({
      kind: 'alreadyVerified',
    });
  });

  it.each([
    [{ cooldownSeconds: 30 }, 30],
    [{ cooldownSeconds: 0 }, 0],
    [{}, 45],
    [{ cooldownSeconds: '30' }, 45],
    [{ cooldownSeconds: -5 }, 45],
    [null, 45],
  ])('%j waits %d seconds', (reply, wait) => {
    const outcome = readSendReply(reply);
    expect(outcome).toMatchObject({ kind: 'codeSent', waitSeconds: wait });
  });

  it('shows the expiry as a time of day, none when it is no date', () => {
    const at = new Date(2026, 11, 16, 9, 5, 0);
    const outcome = readSendReply({ expiresAt: at.toISOString() });
    expect(outcome).toEqual({
      kind: 'codeSent',
      waitSeconds: 45,
      expiry: at.toLocaleTimeString([], { hour: 'numeric', minute: '2-digit' }),
    });
    expect(formatExpiry(at.toISOString())).toMatch(/9.05/);
    expect(formatExpiry('soon')).toBeNull();
    expect(formatExpiry(undefined)).toBeNull();
    expect(formatExpiry('')).toBeNull();
  });
});

describe('isConfirmed', () => {
  it.each([
    [{ verified: true }, true],
    [{ alreadyVerified: true }, true],
    [{ verified: false }, false],
    [{ verified: 'true' }, false],
    [null, false],
  ])('%j -> %s', (reply, confirmed) => {
    expect(isConfirmed(reply)).toBe(confirmed);
  });
});

describe('failure wording', () => {
  it.each([
    [
      { serviceMessage: 'Wait a little', code: 'EMAIL_VERIFY_COOLDOWN' },
      { message: 'Wait a little', cooldown: true },
    ],
    [
      { serviceMessage: 'Mail is down', code: 'MAIL_DOWN' },
      { message: 'Mail is down', cooldown: false },
    ],
    [
      { serviceMessage: '', code: undefined },
      { message: 'Couldnt send code — try again', cooldown: false },
    ],
  ])('send %j -> %j', (failure, expected) => {
    expect(describeSendFailure(failure)).toEqual(expected);
  });

  it.each([
    [
      { serviceMessage: 'That code is wrong', code: 'EMAIL_VERIFY_INVALID_CODE' },
      'That code is wrong',
      false,
    ],
    [{ serviceMessage: '', code: 'EMAIL_VERIFY_INVALID_CODE' }, 'Invalid code. Try again.', false],
    [
      { serviceMessage: 'x', code: 'EMAIL_VERIFY_TOO_MANY_ATTEMPTS' },
      'Too many attempts. Request a new code.',
      true,
    ],
    [
      { serviceMessage: 'x', code: 'EMAIL_VERIFY_CODE_EXPIRED' },
      'That code expired. Request a new one.',
      true,
    ],
    [{ serviceMessage: 'Server error', code: 'INTERNAL' }, 'Server error', false],
    [{ serviceMessage: '', code: undefined }, 'Couldnt verify that code', false],
  ])('verify %j -> %j (wait ends: %s)', (failure, message, endWait) => {
    expect(describeVerifyFailure(failure)).toEqual({ message, endWait });
  });
});
