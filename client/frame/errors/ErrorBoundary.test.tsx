import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SessionApi } from '../../session/sessionTypes';
import { ErrorBoundary } from './ErrorBoundary';
import { sendAppReport } from './sendAppReport';

const session = vi.hoisted(() => ({ current: null as unknown as SessionApi }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => session.current }));
vi.mock('./sendAppReport', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  sendAppReport: vi.fn(),
}));

function sessionOf(signedIn: boolean): SessionApi {
  return {
    status: signedIn ? 'signedIn' : 'signedOut',
    user: signedIn ? { id: 'u9', email: 'demo@velko.local' } : null,
    emailVerified: signedIn,
    refresh: vi.fn(),
    login: vi.fn(),
    signup: vi.fn(),
    logout: vi.fn(),
    markEmailVerified: vi.fn(),
  };
}

function BrokenScreen({ error }: { error: unknown }): never {
  throw error;
}

function renderCrash(error: unknown) {
  return render(
    <MemoryRouter>
      <ErrorBoundary>
        <p>Player bar</p>
        <BrokenScreen error={error} />
      </ErrorBoundary>
    </MemoryRouter>,
  );
}

const pageUrl = () => window.location.href;

describe('ErrorBoundary', () => {
  let consoleError: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    session.current = sessionOf(true);
    consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.mocked(sendAppReport).mockReset();
    window.history.replaceState(null, '', '/library?tab=songs');
  });
  afterEach(() => consoleError.mockRestore());

  it('draws its children while nothing fails', () => {
    render(
      <MemoryRouter>
        <ErrorBoundary>
          <p>Library</p>
        </ErrorBoundary>
      </MemoryRouter>,
    );
    expect(screen.getByText('Library')).toBeInTheDocument();
  });

  it('replaces everything below it with the crash screen and logs the crash', () => {
    renderCrash(new Error('boom'));
    expect(screen.queryByText('Player bar')).toBeNull();
    expect(document.title).toBe('Something went wrong · Velko Music');
    expect(screen.getByText('Unexpected error')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Something went wrong' })).toBeInTheDocument();
    expect(
      screen.getByText(
        'This page hit a snag. Refresh to try again, or tell us what you were doing so we can fix it.',
      ),
    ).toBeInTheDocument();
    for (const name of ['Refresh page', 'Send feedback', 'Go home'])
      expect(screen.getByRole('button', { name })).toBeInTheDocument();
    expect(
      consoleError.mock.calls.some(
        (call: unknown[]) => call[0] === 'App crashed:' && (call[1] as Error).message === 'boom',
      ),
    ).toBe(true);
  });

  it.each([
    [true, '/home', 'Your session is still active.'],
    [false, '/', 'Head home to log in or sign up.'],
  ])('signed in %s: home is %s and the hint reads %s', (signedIn, home, hint) => {
    session.current = sessionOf(signedIn);
    const assign = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({
      ...window.location,
      href: window.location.href,
      assign,
    });
    renderCrash(new Error('boom'));
    expect(screen.getByText(hint)).toBeInTheDocument();
    expect(screen.getByRole('link')).toHaveAttribute('href', home);
    fireEvent.click(screen.getByRole('button', { name: 'Go home' }));
    expect(assign).toHaveBeenCalledWith(home);
  });

  it('prefills the report, restores it on reopening, and sends the crash record', async () => {
    vi.mocked(sendAppReport).mockResolvedValue();
    renderCrash(new Error('boom'));
    fireEvent.click(screen.getByRole('button', { name: 'Send feedback' }));
    const sheet = screen.getByRole('dialog', { name: 'Report this crash' });
    expect(sheet).toHaveAccessibleDescription('What were you doing right before this happened?');
    const field = within(sheet).getByPlaceholderText('What were you doing when this happened?');
    const prefilled = `Something crashed while I was using the app.\n\nPage: ${pageUrl()}\nError: boom`;
    expect(field).toHaveValue(prefilled);
    expect(field).toHaveAttribute('rows', '6');
    expect(field).toHaveFocus();

    fireEvent.change(field, { target: { value: 'edited' } });
    fireEvent.keyDown(field, { key: 'Escape' });
    fireEvent.click(screen.getByRole('button', { name: 'Send feedback' }));
    expect(screen.getByRole('textbox')).toHaveValue(prefilled);

    fireEvent.change(screen.getByRole('textbox'), { target: { value: '  I pressed play  ' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Submit' })));
    expect(sendAppReport).toHaveBeenCalledWith({
      targetType: 'other',
      targetId: 'u9',
      reason: 'I pressed play',
      reportedUserId: 'u9',
      content: { kind: 'issue', source: 'error_boundary', errorMessage: 'boom', pageUrl: pageUrl() },
    });
    expect(screen.getByRole('dialog')).toHaveTextContent('Thanks — we got it.');
  });

  it('leaves the Error line and the errorMessage out for an error without a message', async () => {
    vi.mocked(sendAppReport).mockResolvedValue();
    renderCrash(new Error(''));
    fireEvent.click(screen.getByRole('button', { name: 'Send feedback' }));
    expect(screen.getByRole('textbox')).toHaveValue(
      `Something crashed while I was using the app.\n\nPage: ${pageUrl()}`,
    );
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Submit' })));
    expect(vi.mocked(sendAppReport).mock.calls[0]?.[0].content).toEqual({
      kind: 'issue',
      source: 'error_boundary',
      pageUrl: pageUrl(),
    });
  });

  it('signed out: the sheet asks to log in and Submit stays disabled', () => {
    session.current = sessionOf(false);
    renderCrash(new Error('boom'));
    fireEvent.click(screen.getByRole('button', { name: 'Send feedback' }));
    const sheet = screen.getByRole('dialog');
    expect(sheet).toHaveTextContent('You need to be logged in to submit.');
    expect(within(sheet).getByRole('link', { name: 'Log in' })).toHaveAttribute('href', '/login');
    expect(within(sheet).getByRole('button', { name: 'Submit' })).toBeDisabled();
  });

  it('a failed send without a message reads "Couldn\'t send feedback"', async () => {
    vi.mocked(sendAppReport).mockRejectedValue(new TypeError(''));
    renderCrash(new Error('boom'));
    fireEvent.click(screen.getByRole('button', { name: 'Send feedback' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Submit' })));
    expect(screen.getByRole('alert')).toHaveTextContent("Couldn't send feedback");
  });
});
