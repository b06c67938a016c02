import { act, fireEvent, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { ForgotPasswordScreen } from './ForgotPasswordScreen';
import { renderScreen, whereNow } from './testing/renderScreen';

const mocks = vi.hoisted(() => ({ apiRequest: vi.fn() }));
vi.mock('../../api/request', () => ({ apiRequest: mocks.apiRequest }));

const sendButton = () => screen.getByRole('button', { name: /^(Send reset link|Sending…)$/ });

describe('ForgotPasswordScreen', () => {
  beforeEach(() => {
    mocks.apiRequest.mockReset();
  });

  it('fills the field with the trimmed email of the address and enables the button', () => {
    renderScreen('/forgot-password?email=%20%20demo%40velko.local%20', <ForgotPasswordScreen />);
    expect(document.title).toBe('Reset password · Velko Music');
    expect(screen.getByPlaceholderText('Email')).toHaveValue('demo@velko.local');
    expect(screen.getByPlaceholderText('Email')).not.toHaveFocus();
    expect(sendButton()).toBeEnabled();
  });

  it('focuses an empty field', () => {
    renderScreen('/forgot-password', <ForgotPasswordScreen />);
    expect(screen.getByLabelText('Email')).toHaveFocus();
    expect(sendButton()).toBeDisabled();
  });

  it.each([
    ['a@b', false],
    ['a@b.c', true],
    ['ab.cd', false],
    ['  a@b.c  ', true],
  ])('%j valid: %s', (email, valid) => {
    renderScreen('/forgot-password', <ForgotPasswordScreen />);
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
    expect(sendButton()).toHaveProperty('disabled', !valid);
    expect(screen.queryByText('Enter a valid email address.') === null).toBe(valid);
  });

  it('sends the trimmed email once on Enter and shows the success step', async () => {
    let finish: (value: unknown) => void = () => undefined;
    mocks.apiRequest.mockImplementation(() => new Promise((resolve) => (finish = resolve)));
    renderScreen('/forgot-password', <ForgotPasswordScreen />);
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: ' demo@velko.local ' } });
    const form = sendButton().closest('form')!;
    fireEvent.submit(form);
    fireEvent.submit(form);
    expect(sendButton()).toHaveTextContent('Sending…');
    await act(async () => finish({}));
    expect(mocks.apiRequest).toHaveBeenCalledTimes(1);
    expect(mocks.apiRequest).toHaveBeenCalledWith('/password/reset/send', {
      method: 'POST',
      body: { email: 'demo@velko.local' },
    });
    expect(screen.getByRole('heading', { name: 'Check your email' })).toBeInTheDocument();
    expect(
      screen.getByText(
        "If an account exists for demo@velko.local, you'll get a reset link shortly. Open it in your browser to set a new password.",
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Back to log in' })).toHaveAttribute('href', '/login');
    expect(screen.queryByRole('link', { name: 'Cancel' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Back' })).toBeNull();
    expect(screen.getByText('Password reset')).toBeInTheDocument();
  });

  it.each([
    [new ApiError('Too many reset requests', 429, 'RATE_LIMITED'), 'Too many reset requests'],
    [new TypeError('Failed to fetch'), 'Couldnt send reset link — try again'],
  ])('keeps the step and shows the failure %#', async (failure, message) => {
    mocks.apiRequest.mockRejectedValue(failure);
    renderScreen('/forgot-password?email=demo@velko.local', <ForgotPasswordScreen />);
    await act(async () => fireEvent.click(sendButton()));
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(screen.getByRole('heading', { name: 'Reset your password' })).toBeInTheDocument();
    expect(sendButton()).toBeEnabled();
  });

  it('goes back to /login from the first step', () => {
    const { router } = renderScreen('/forgot-password', <ForgotPasswordScreen />);
    expect(screen.getByRole('link', { name: 'Cancel' })).toHaveAttribute('href', '/login');
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(whereNow(router).path).toBe('/login');
  });
});
