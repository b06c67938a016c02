import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import type { SessionApi } from '../sessionTypes';
import { fakeSession } from './testing/fakeSession';
import { renderScreen } from './testing/renderScreen';
import { VerifyEmailScreen } from './VerifyEmailScreen';

const mocks = vi.hoisted(() => ({
  session: null as unknown as SessionApi,
  replies: new Map<string, Array<() => Promise<unknown>>>(),
  calls: [] as Array<[string, unknown]>,
}));

vi.mock('../SessionProvider', () => ({ useSession: () => mocks.session }));
vi.mock('../../api/request', () => ({
  apiRequest: (path: string, options?: unknown) => {
    mocks.calls.push([path, options]);
    const next = mocks.replies.get(path)?.shift();
    return next ? next() : Promise.resolve({});
  },
}));

const SEND = '/email/verify/send';
const CONFIRM = '/email/verify/confirm';

function reply(path: string, ...answers: Array<() => Promise<unknown>>) {
  mocks.replies.set(path, [...(mocks.replies.get(path) ?? []), ...answers]);
}
const ok = (value: unknown) => () => Promise.resolve(value);
const refuse =
  (message: string, code: string, status = 400) =>
  () =>
    Promise.reject(new ApiError(message, status, code));

function setup(overrides: Partial<SessionApi> = {}) {
  mocks.session = fakeSession({
    status: 'signedIn',
    user: { id: 'u1', email: 'new@velko.local' },
    ...overrides,
  });
  return renderScreen('/library', <VerifyEmailScreen />);
}

async function flush() {
  await act(() => vi.advanceTimersByTimeAsync(0));
}

async function tick(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

const codeField = () => screen.getByLabelText('Verification code');
const boxes = () =>
  Array.from(document.querySelectorAll('.verify-code__box'))
    .map((box) => box.textContent)
    .join('');
const submitButton = () => screen.getByRole('button', { name: /^(Submit|Verifying…)$/ });
const resendButton = () => screen.getByRole('button', { name: /^(Resend code|Sending…)/ });

async function toCodeStep(sendReply: unknown = { cooldownSeconds: 30 }) {
  reply(SEND, ok(sendReply));
  fireEvent.click(screen.getByRole('button', { name: 'Send verification code' }));
  await flush();
}

describe('VerifyEmailScreen', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    mocks.replies.clear();
    mocks.calls.length = 0;
  });
  afterEach(() => vi.useRealTimers());

  it('prompts with the session email and sends a code with no body', async () => {
    setup();
    expect(document.title).toBe('Verify email · Velko Music');
    expect(screen.getByText('Email verification')).toBeInTheDocument();
    expect(screen.getByText('new@velko.local')).toBeInTheDocument();
    const expires = new Date(2026, 11, 16, 9, 5).toISOString();
    await toCodeStep({ expiresAt: expires, cooldownSeconds: 30 });
    expect(mocks.calls).toEqual([[SEND, { method: 'POST' }]]);
    expect(screen.getByRole('heading', { name: 'Check your email' })).toBeInTheDocument();
    expect(
      screen.getByText('Code sent to new@velko.local. Enter the 6-digit code below.'),
    ).toBeInTheDocument();
    expect(screen.getByText(/^Expires 9.05/)).toBeInTheDocument();
    expect(codeField()).toHaveFocus();
    expect(resendButton()).toHaveTextContent('Resend code in 30s');
  });

  it('counts the resend wait down from 45 seconds when the reply names none', async () => {
    setup({ user: { id: 'u1' } });
    await toCodeStep({});
    expect(screen.getByText('Code sent to your email. Enter the 6-digit code below.')).toBeInTheDocument();
    expect(resendButton()).toHaveTextContent('Resend code in 45s');
    expect(resendButton()).toBeDisabled();
    await tick(1000);
    expect(resendButton()).toHaveTextContent('Resend code in 44s');
    await tick(43_999);
    expect(resendButton()).toHaveTextContent('Resend code in 1s');
    await tick(1);
    expect(resendButton()).toHaveTextContent(/^Resend code$/);
    expect(resendButton()).toBeEnabled();
  });

  it('moves to the code step on a cooldown refusal and waits 45 seconds', async () => {
    setup();
    reply(SEND, refuse('Please wait before asking for another code', 'EMAIL_VERIFY_COOLDOWN', 429));
    fireEvent.click(screen.getByRole('button', { name: 'Send verification code' }));
    await flush();
    expect(screen.getByRole('heading', { name: 'Check your email' })).toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent('Please wait before asking for another code');
    expect(resendButton()).toHaveTextContent('Resend code in 45s');
  });

  it.each([
    [refuse('Mail is unavailable', 'MAIL_DOWN', 503), 'Mail is unavailable'],
    [() => Promise.reject(new TypeError('Failed to fetch')), 'Couldnt send code — try again'],
  ])('stays on the prompt with the send failure %#', async (answer, message) => {
    setup();
    reply(SEND, answer);
    fireEvent.click(screen.getByRole('button', { name: 'Send verification code' }));
    expect(screen.getByRole('button', { name: 'Sending…' })).toBeDisabled();
    await flush();
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(screen.getByRole('button', { name: 'Send verification code' })).toBeEnabled();
  });

  it('asks for a fresh session when the address is already verified', async () => {
    setup();
    reply(SEND, ok({ alreadyVerified: true }));
    fireEvent.click(screen.getByRole('button', { name: 'Send verification code' }));
    await flush();
    expect(mocks.session.refresh).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt confirm verification status. Try again.');
  });

  it('keeps the first six digits of a pasted code and enables Submit only then', async () => {
    setup();
    await toCodeStep();
    expect(submitButton()).toBeDisabled();
    fireEvent.change(codeField(), { target: { value: '12 34-5' } });
    expect(boxes()).toBe('12345');
    expect(submitButton()).toBeDisabled();
    fireEvent.change(codeField(), { target: { value: '12 34-5678' } });
    expect(codeField()).toHaveValue('123456');
    expect(boxes()).toBe('123456');
    expect(submitButton()).toBeEnabled();
  });

  it('sends one confirm for a double press and goes on 1000 ms after success', async () => {
    setup();
    await toCodeStep();
    let answer: (value: unknown) => void = () => undefined;
    reply(CONFIRM, () => new Promise((resolve) => (answer = resolve)));
    fireEvent.change(codeField(), { target: { value: '123456' } });
    fireEvent.submit(codeField().closest('form')!);
    fireEvent.submit(codeField().closest('form')!);
    expect(submitButton()).toHaveTextContent('Verifying…');
    expect(codeField()).toBeDisabled();
    await act(async () => answer({ verified: true }));
    expect(mocks.calls.filter(([path]) => path === CONFIRM)).toEqual([
      [CONFIRM, { method: 'POST', body: { code: '123456' } }],
    ]);
    expect(screen.getByRole('heading', { name: 'Email verified' })).toBeInTheDocument();
    expect(screen.getByText('Redirecting…')).toBeInTheDocument();
    await tick(999);
    expect(mocks.session.markEmailVerified).not.toHaveBeenCalled();
    await tick(1);
    expect(mocks.session.markEmailVerified).toHaveBeenCalledTimes(1);
    expect(mocks.session.refresh).toHaveBeenCalledTimes(1);
    await tick(5000);
    expect(mocks.session.markEmailVerified).toHaveBeenCalledTimes(1);
  });

  it.each([
    [ok({ verified: false }), 'Could not verify that code. Try again.', true],
    [refuse('That code is not right', 'EMAIL_VERIFY_INVALID_CODE'), 'That code is not right', true],
    [refuse('', 'EMAIL_VERIFY_INVALID_CODE'), 'Invalid code. Try again.', true],
    [refuse('x', 'EMAIL_VERIFY_TOO_MANY_ATTEMPTS', 429), 'Too many attempts. Request a new code.', false],
    [refuse('x', 'EMAIL_VERIFY_CODE_EXPIRED', 410), 'That code expired. Request a new one.', false],
    [() => Promise.reject(new TypeError('Failed to fetch')), 'Couldnt verify that code', true],
  ])(
    'wrong code %#: shows the sentence, shakes for 420 ms and empties the boxes',
    async (answer, message, waitGoesOn) => {
      setup();
      await toCodeStep({ cooldownSeconds: 30 });
      reply(CONFIRM, answer);
      fireEvent.change(codeField(), { target: { value: '654321' } });
      fireEvent.click(submitButton());
      await flush();
      expect(screen.getByRole('alert')).toHaveTextContent(message);
      expect(boxes()).toBe('');
      expect(codeField()).toHaveFocus();
      expect(document.querySelector('.verify-code')).toHaveAttribute('data-shake', 'true');
      await tick(419);
      expect(document.querySelector('.verify-code')).toHaveAttribute('data-shake', 'true');
      await tick(1);
      expect(document.querySelector('.verify-code')).toHaveAttribute('data-shake', 'false');
      if (waitGoesOn) expect(resendButton()).toBeDisabled();
      else expect(resendButton()).toHaveTextContent(/^Resend code$/);
      fireEvent.change(codeField(), { target: { value: '1' } });
      expect(screen.queryByRole('alert')).toBeNull();
    },
  );

  it('Back returns to the prompt and clears code and error', async () => {
    setup();
    await toCodeStep();
    reply(CONFIRM, ok({ verified: false }));
    fireEvent.change(codeField(), { target: { value: '111111' } });
    fireEvent.click(submitButton());
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByRole('heading', { name: 'Verify your email' })).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
    await toCodeStep();
    expect(boxes()).toBe('');
  });

  it('logs out from the prompt', () => {
    setup();
    fireEvent.click(screen.getByRole('button', { name: 'Log out' }));
    expect(mocks.session.logout).toHaveBeenCalledTimes(1);
  });
});
