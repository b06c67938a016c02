import { act, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import type { SessionApi } from '../sessionTypes';
import { LoginScreen } from './LoginScreen';
import { fakeSession } from './testing/fakeSession';
import { renderScreen, whereNow } from './testing/renderScreen';

const mocks = vi.hoisted(() => ({ session: null as unknown as SessionApi }));
vi.mock('../SessionProvider', () => ({ useSession: () => mocks.session }));

function setup(overrides: Partial<SessionApi> = {}) {
  mocks.session = fakeSession(overrides);
  return renderScreen('/login', <LoginScreen />);
}

function fill(email: string, password: string) {
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: password } });
}

const logIn = () => screen.getByRole('button', { name: /^(Log in|Logging in…)$/ });

describe('LoginScreen', () => {
  it('signs in with the trimmed email and the password as typed, then replaces the entry with /home', async () => {
    const { router } = setup();
    expect(document.title).toBe('Log in · Velko Music');
    fill('  demo@velko.local ', ' pass word1 ');
    await act(async () => fireEvent.click(logIn()));
    expect(mocks.session.login).toHaveBeenCalledWith('demo@velko.local', ' pass word1 ');
    expect(whereNow(router)).toEqual({ path: '/home', action: 'REPLACE' });
  });

  it.each([
    [new ApiError('Invalid email or password', 401, 'INVALID_CREDENTIALS'), 'Invalid email or password'],
    [new TypeError('Failed to fetch'), 'Couldnt log you in — try again'],
  ])('shows the failure %# and stays', async (failure, message) => {
    const { router } = setup({ login: vi.fn(() => Promise.reject(failure)) });
    fill('demo@velko.local', 'wrong-password');
    await act(async () => fireEvent.click(logIn()));
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(logIn()).toHaveTextContent('Log in');
    expect(logIn()).toBeEnabled();
    expect(whereNow(router).path).toBe('/login');
  });

  it('is busy while the request runs and sends one request for a double press', async () => {
    let finish: () => void = () => undefined;
    setup({ login: vi.fn(() => new Promise<void>((resolve) => (finish = resolve))) });
    fill('demo@velko.local', 'velko-demo-2026');
    const form = logIn().closest('form')!;
    fireEvent.submit(form);
    fireEvent.submit(form);
    expect(logIn()).toHaveTextContent('Logging in…');
    expect(logIn()).toBeDisabled();
    await act(async () => finish());
    expect(mocks.session.login).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['', 'velko-demo-2026'],
    ['not-an-email', 'velko-demo-2026'],
    ['demo@velko.local', 'short'],
    ['demo@velko.local', ''],
  ])('sends nothing for %j / %j', (email, password) => {
    setup();
    fill(email, password);
    fireEvent.submit(logIn().closest('form')!);
    expect(mocks.session.login).not.toHaveBeenCalled();
  });

  it.each([
    ['', '/forgot-password'],
    [' a+b@velko.local ', '/forgot-password?email=a%2Bb%40velko.local'],
  ])('points "Forgot password?" at the typed email %j', (email, href) => {
    setup();
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
    expect(screen.getByRole('link', { name: 'Forgot password?' })).toHaveAttribute('href', href);
  });

  it('opens with the focus in Email, and Tab goes on to Password and "Log in" before "Forgot password?"', async () => {
    setup();
    expect(screen.getByLabelText('Email')).toHaveFocus();
    const user = userEvent.setup();
    const order = [];
    for (let i = 0; i < 3; i += 1) {
      await user.tab();
      order.push(document.activeElement?.textContent || document.activeElement?.getAttribute('name'));
    }
    expect(order).toEqual(['password', 'Log in', 'Forgot password?']);
  });

  it('links back to / and on to /signup', () => {
    setup();
    expect(screen.getByRole('link', { name: 'Back' })).toHaveAttribute('href', '/');
    expect(screen.getByRole('link', { name: 'Create an account' })).toHaveAttribute('href', '/signup');
    expect(screen.getByText(/New here\?/)).toHaveTextContent('New here? Create an account.');
  });

  it('sends a signed-in listener to /home, replacing the entry', () => {
    const { router } = setup({ status: 'signedIn', user: { id: '1' }, emailVerified: true });
    expect(whereNow(router)).toEqual({ path: '/home', action: 'REPLACE' });
  });
});
