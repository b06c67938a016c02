import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import { ApiError } from '../../api/ApiError';
import type { SessionApi } from '../sessionTypes';
import { SignupScreen } from './SignupScreen';
import { fakeSession } from './testing/fakeSession';
import { renderScreen, whereNow } from './testing/renderScreen';

const mocks = vi.hoisted(() => ({
  session: null as unknown as SessionApi,
  apiRequest: null as unknown as Mock<(...args: unknown[]) => Promise<unknown>>,
}));

vi.mock('../SessionProvider', () => ({ useSession: () => mocks.session }));
vi.mock('../../api/request', () => ({ apiRequest: (...args: unknown[]) => mocks.apiRequest(...args) }));
vi.mock('../../ui/BrandMark', () => ({ BrandMark: () => null }));

function setup(overrides: Partial<SessionApi> = {}) {
  mocks.session = fakeSession(overrides);
  mocks.apiRequest = vi.fn(async (...args: unknown[]) => {
    const options = args[1] as { query?: { username?: string } } | undefined;
    return { available: options?.query?.username !== 'taken' };
  });
  const view = renderScreen('/signup', <SignupScreen />);
  return view;
}

async function pass350() {
  await act(async () => {
    vi.advanceTimersByTime(350);
  });
}

/** Types by replacing the field's value, as a paste would. */
function type(field: HTMLElement, text: string) {
  fireEvent.change(field, { target: { value: (field as HTMLInputElement).value + text } });
}

const continueButton = () => screen.getByRole('button', { name: 'Continue' });

async function fillToTerms(options: { picture?: File; skip?: boolean } = {}) {
  type(screen.getByLabelText('Email'), '  new@velko.local ');
  type(screen.getByLabelText('Password'), 'Secret123');
  fireEvent.click(continueButton());
  fireEvent.click(continueButton()); // default date of birth: 18 years ago
  type(screen.getByLabelText('Username'), 'New_Listener');
  await pass350();
  fireEvent.click(continueButton());
  fireEvent.click(screen.getByLabelText(/Producer/));
  fireEvent.click(continueButton());
  if (options.picture) {
    fireEvent.change(screen.getByLabelText('Profile photo'), { target: { files: [options.picture] } });
    fireEvent.click(options.skip ? screen.getByRole('button', { name: 'Skip for now' }) : continueButton());
  } else {
    fireEvent.click(screen.getByRole('button', { name: 'Skip for now' }));
  }
  fireEvent.click(screen.getByRole('checkbox', { name: 'I agree to the Terms and Privacy Policy' }));
}

describe('SignupScreen', () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: new Date(2026, 11, 16, 9, 30) });
    URL.createObjectURL = vi.fn(() => 'blob:preview');
    URL.revokeObjectURL = vi.fn();
  });
  afterEach(() => vi.useRealTimers());

  it('names itself and starts on the email step with a sixth of the progress', () => {
    setup();
    expect(document.title).toBe('Sign up · Velko Music');
    expect(screen.getByRole('heading', { name: "Let's get you in" })).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '17');
    expect(continueButton()).toBeDisabled();
  });

  it('puts the focus in the field of each step as it opens, and again on the way back', async () => {
    setup();
    expect(screen.getByLabelText('Email')).toHaveFocus();
    type(screen.getByLabelText('Email'), 'new@velko.local');
    type(screen.getByLabelText('Password'), 'Secret123');
    fireEvent.click(continueButton());
    expect(screen.getByLabelText('Date of birth')).toHaveFocus();
    fireEvent.click(continueButton());
    expect(screen.getByLabelText('Username')).toHaveFocus();
    type(screen.getByLabelText('Username'), 'new_listener');
    await pass350();
    fireEvent.click(continueButton());
    expect(screen.getByRole('radio', { name: /^User/ })).toHaveFocus(); // the chosen role
    fireEvent.click(continueButton());
    expect(screen.getByRole('button', { name: 'Choose photo' })).toHaveFocus();
    fireEvent.click(screen.getByRole('button', { name: 'Skip for now' }));
    expect(screen.getByRole('checkbox', { name: 'I agree to the Terms and Privacy Policy' })).toHaveFocus();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByRole('radio', { name: /^User/ })).toHaveFocus();
  });

  it('shows the hints while the email or password is not valid and toggles the password', async () => {
    setup();
    type(screen.getByLabelText('Email'), 'a@b');
    type(screen.getByLabelText('Password'), 'secret12');
    expect(screen.getByText('Enter a valid email address.')).toBeInTheDocument();
    expect(
      screen.getByText('Use at least 8 characters with one uppercase letter and one number.'),
    ).toBeInTheDocument();
    expect(screen.getByLabelText('Password')).toHaveAttribute('type', 'password');
    fireEvent.click(screen.getByRole('button', { name: 'Show password' }));
    expect(screen.getByLabelText('Password')).toHaveAttribute('type', 'text');
    expect(screen.getByRole('button', { name: 'Hide password' })).toBeInTheDocument();
  });

  it('refuses a date of birth one day short of 13 years and accepts 13 years ago today', async () => {
    setup();
    type(screen.getByLabelText('Email'), 'new@velko.local');
    type(screen.getByLabelText('Password'), 'Secret123');
    fireEvent.click(continueButton());
    const field = screen.getByLabelText('Date of birth');
    expect(field).toHaveValue('2008-12-16');
    expect(field).toHaveAttribute('max', '2026-12-16');
    fireEvent.change(field, { target: { value: '2013-12-17' } });
    expect(screen.getByText('You must be at least 13 to use Velko Music.')).toBeInTheDocument();
    expect(continueButton()).toBeDisabled();
    fireEvent.change(field, { target: { value: '2013-12-16' } });
    expect(screen.queryByText('You must be at least 13 to use Velko Music.')).toBeNull();
    expect(continueButton()).toBeEnabled();
  });

  it('cleans the typed name and checks it once, 350 ms after the last key', async () => {
    setup();
    type(screen.getByLabelText('Email'), 'new@velko.local');
    type(screen.getByLabelText('Password'), 'Secret123');
    fireEvent.click(continueButton());
    fireEvent.click(continueButton());
    const field = screen.getByLabelText('Username');
    expect(screen.getByTestId('username-preview')).toHaveTextContent('@username');
    type(field, 'Ve');
    expect(screen.getByText('Username must be at least 3 characters')).toBeInTheDocument();
    type(field, 'lko Fan!');
    expect(field).toHaveValue('velkofan');
    expect(screen.getByTestId('username-preview')).toHaveTextContent('@velkofan');
    expect(screen.getByText('Checking…')).toBeInTheDocument();
    expect(continueButton()).toBeDisabled();
    await pass350();
    const checks = mocks.apiRequest.mock.calls.filter(([path]) => path === '/signup/username/available');
    expect(checks).toEqual([
      ['/signup/username/available', { query: { username: 'velkofan' }, signal: expect.any(AbortSignal) }],
    ]);
    expect(screen.getByText('Available')).toBeInTheDocument();
    expect(continueButton()).toBeEnabled();
  });

  it('shows "Taken" and keeps Continue disabled for a taken name', async () => {
    setup();
    type(screen.getByLabelText('Email'), 'new@velko.local');
    type(screen.getByLabelText('Password'), 'Secret123');
    fireEvent.click(continueButton());
    fireEvent.click(continueButton());
    type(screen.getByLabelText('Username'), 'taken');
    await pass350();
    expect(screen.getByText('Taken')).toBeInTheDocument();
    expect(continueButton()).toBeDisabled();
  });

  it('shows the creating messages at 0, 900 and 1800 ms and sends the account request at 1800 ms', async () => {
    let finish: () => void = () => undefined;
    const { router } = setup({ signup: vi.fn(() => new Promise<void>((resolve) => (finish = resolve))) });
    await fillToTerms();
    fireEvent.click(screen.getByRole('button', { name: 'Create account' }));
    expect(screen.getByText('Setting up your profile')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Back' })).toBeNull();
    expect(screen.queryByText('Cancel')).toBeNull();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '100');
    await act(() => vi.advanceTimersByTimeAsync(899));
    expect(screen.getByText('Setting up your profile')).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.getByText('Tuning your feed')).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(899));
    expect(mocks.session.signup).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.getByText('Welcome to Velko')).toBeInTheDocument();
    expect(mocks.session.signup).toHaveBeenCalledTimes(1);
    expect(mocks.session.signup).toHaveBeenCalledWith(
      {
        email: 'new@velko.local',
        password: 'Secret123',
        username: 'new_listener',
        profileType: 'producer',
        choseAvatar: false,
      },
      null,
    );
    expect(whereNow(router).path).toBe('/signup');
    await act(async () => finish());
    expect(whereNow(router)).toEqual({ path: '/home', action: 'REPLACE' });
  });

  it('sends the chosen picture and drops it on "Skip for now"', async () => {
    const picture = new File(['png'], 'me.png', { type: 'image/png' });
    for (const skip of [false, true]) {
      const { unmount } = setup();
      await fillToTerms({ picture, skip });
      fireEvent.click(screen.getByRole('button', { name: 'Create account' }));
      await act(() => vi.advanceTimersByTimeAsync(1800));
      const [fields, file] = vi.mocked(mocks.session.signup).mock.calls[0]!;
      expect(fields.choseAvatar).toBe(!skip);
      expect(file).toBe(skip ? null : picture);
      unmount();
    }
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:preview');
  });

  it.each([
    [
      new ApiError('An account with this email already exists', 409, 'EMAIL_TAKEN'),
      'An account with this email already exists',
    ],
    [new TypeError('Failed to fetch'), 'Couldnt create your account — try again'],
  ])('shows the failure %#, and Try again returns to the ticked terms step', async (failure, message) => {
    const { router } = setup({ signup: vi.fn(async () => Promise.reject(failure)) });
    await fillToTerms();
    fireEvent.click(screen.getByRole('button', { name: 'Create account' }));
    await act(() => vi.advanceTimersByTimeAsync(1800));
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(whereNow(router).path).toBe('/signup');
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByRole('heading', { name: 'Almost done' })).toBeInTheDocument();
    expect(screen.getByRole('checkbox', { name: 'I agree to the Terms and Privacy Policy' })).toBeChecked();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('sends one account request for a double press', async () => {
    setup();
    await fillToTerms();
    const create = screen.getByRole('button', { name: 'Create account' });
    fireEvent.click(create);
    fireEvent.click(create);
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(mocks.session.signup).toHaveBeenCalledTimes(1);
  });

  it('ignores the outcome and sends nothing when the screen is left while creating', async () => {
    const { unmount } = setup();
    await fillToTerms();
    fireEvent.click(screen.getByRole('button', { name: 'Create account' }));
    await act(() => vi.advanceTimersByTimeAsync(900));
    unmount();
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(mocks.session.signup).not.toHaveBeenCalled();
  });

  it('goes back step by step and leaves for / from the first step', async () => {
    const { router } = setup();
    type(screen.getByLabelText('Email'), 'new@velko.local');
    type(screen.getByLabelText('Password'), 'Secret123');
    fireEvent.click(continueButton());
    expect(screen.getByRole('heading', { name: 'When were you born?' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByLabelText('Email')).toHaveValue('new@velko.local');
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(whereNow(router).path).toBe('/');
  });

  it('sends a signed-in listener to /home, replacing the entry', () => {
    const { router } = setup({ status: 'signedIn', emailVerified: true, user: { id: '1' } });
    expect(whereNow(router)).toEqual({ path: '/home', action: 'REPLACE' });
  });
});
