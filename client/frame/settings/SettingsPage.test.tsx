import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRequest } from '../../api/request';
import { settings } from '../../api/settings';
import type { SessionApi } from '../../session/sessionTypes';
import { sendAppReport } from '../errors/sendAppReport';
import { SHELL_LAYOUT_KEY, defaultPreferences } from '../../shared/preferences/preferences';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { SettingsPage } from './SettingsPage';
import { DELETE_CONFIRM_FIRST, DELETE_CONFIRM_SECOND } from './settingsTexts';

const session = vi.hoisted(() => ({ current: null as unknown as SessionApi }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => session.current }));
vi.mock('../../api/request', () => ({ apiRequest: vi.fn() }));
vi.mock('../errors/sendAppReport', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  sendAppReport: vi.fn(),
}));

function signedIn(email: string | undefined = 'demo@velko.local'): SessionApi {
  return {
    status: 'signedIn',
    user: { id: 'u1', email },
    emailVerified: true,
    refresh: vi.fn(),
    login: vi.fn(),
    signup: vi.fn(),
    logout: vi.fn(async () => {}),
    markEmailVerified: vi.fn(),
  };
}

function renderPage() {
  return render(
    <MemoryRouter>
      <SettingsPage />
    </MemoryRouter>,
  );
}

const toggle = (name: string) => screen.getByRole('button', { name, pressed: undefined });

describe('SettingsPage', () => {
  beforeEach(() => {
    session.current = signedIn();
    usePreferences.setState({ ...defaultPreferences, layoutEpoch: 0 });
    vi.mocked(apiRequest).mockReset();
    vi.mocked(sendAppReport).mockReset();
  });

  it('names itself and shows the account rows', () => {
    renderPage();
    expect(document.title).toBe('Settings · Velko Music');
    expect(screen.getByRole('heading', { level: 1, name: 'Settings' })).toBeInTheDocument();
    const account = screen.getByRole('region', { name: 'Account' });
    expect(account).toHaveTextContent('demo@velko.localVerified');
    expect(within(account).getByRole('link', { name: 'Change Password' })).toHaveAttribute(
      'href',
      '/forgot-password?email=demo%40velko.local',
    );
  });

  it('names each action row by its title and then its hint, as they read', () => {
    renderPage();
    for (const [title, hint] of [
      ['Send feedback', 'Ideas, compliments, whatever'],
      ['Report an issue', 'Something broken? Tell us'],
      ['Reset layout', 'Restore default panel sizes'],
    ]) {
      const row = screen.getByRole('button', { name: `${title} ${hint}` });
      expect(row).toHaveTextContent(`${title} ${hint}`);
    }
    expect(screen.getByRole('button', { name: 'Log out' })).toHaveTextContent(/^Log out$/);
  });

  it('shows a dash and an empty email query without an email', () => {
    session.current = signedIn('');
    renderPage();
    expect(screen.getByRole('region', { name: 'Account' })).toHaveTextContent('—Verified');
    expect(screen.getByRole('link', { name: 'Change Password' })).toHaveAttribute(
      'href',
      '/forgot-password?email=',
    );
  });

  it.each([
    ['Show clock', 'showClock', true],
    ['Lock layout', 'layoutLocked', false],
    ['Shuffle Music', 'shuffle', false],
    ['Preload Tracks', 'preloadTracks', true],
  ] as const)('the switch "%s" shows and writes %s', (name, field, initial) => {
    renderPage();
    expect(toggle(name)).toHaveAttribute('aria-pressed', String(initial));
    fireEvent.click(toggle(name));
    expect(usePreferences.getState()[field]).toBe(!initial);
    expect(toggle(name)).toHaveAttribute('aria-pressed', String(!initial));
    act(() => usePreferences.setState({ [field]: initial }));
    expect(toggle(name)).toHaveAttribute('aria-pressed', String(initial));
    expect(JSON.parse(localStorage.getItem('velko-ui-preferences') ?? '{}').state[field]).toBe(initial);
  });

  it.each([
    ['granted', 'granted', true],
    ['refused', 'denied', false],
  ] as const)(
    'turning "Message notifications" on in a browser asks for the permission first; %s, it is %s',
    async (_answer, permission, on) => {
      const requestPermission = vi.fn(async () => permission);
      vi.stubGlobal('Notification', { permission: 'default', requestPermission });
      usePreferences.setState({ messageNotifications: false });
      renderPage();
      await act(async () => fireEvent.click(toggle('Message notifications')));
      expect(requestPermission).toHaveBeenCalledTimes(1);
      expect(usePreferences.getState().messageNotifications).toBe(on);
      expect(toggle('Message notifications')).toHaveAttribute('aria-pressed', String(on));
      // Off again without asking.
      if (on) {
        await act(async () => fireEvent.click(toggle('Message notifications')));
        expect(usePreferences.getState().messageNotifications).toBe(false);
        expect(requestPermission).toHaveBeenCalledTimes(1);
      }
      vi.unstubAllGlobals();
    },
  );

  it.each([
    ['Time format', '24-hour', 'hourCycle', '24'],
    ['Time format', '12-hour', 'hourCycle', '12'],
    ['Repeat Music', 'All', 'repeat', 'all'],
    ['Repeat Music', 'One', 'repeat', 'one'],
    ['Repeat Music', 'Off', 'repeat', 'off'],
  ] as const)('the group "%s" choice "%s" sets %s to %s', (group, choice, field, value) => {
    usePreferences.setState({ hourCycle: '24', repeat: 'one' });
    renderPage();
    const buttons = within(screen.getByRole('group', { name: group }));
    fireEvent.click(buttons.getByRole('button', { name: choice }));
    expect(usePreferences.getState()[field]).toBe(value);
    expect(buttons.getAllByRole('button', { pressed: true }).map((b) => b.textContent)).toEqual([choice]);
  });

  it.each([
    ['0.33', 0.33, '33%'],
    ['0', 0, '0%'],
    ['1', 1, '100%'],
  ])('the volume slider at %s stores %s and shows %s', (input, stored, shown) => {
    renderPage();
    const slider = screen.getByRole('slider', { name: 'Default Volume' });
    expect(slider).toHaveAttribute('step', '0.01');
    expect(slider.parentElement).toHaveTextContent('85%');
    fireEvent.change(slider, { target: { value: input } });
    expect(usePreferences.getState().defaultVolume).toBe(stored);
    expect(slider.parentElement).toHaveTextContent(shown);
  });

  it('"Crossfade" offers Off and 1 to 12 seconds, starts Off and stores the choice', () => {
    renderPage();
    const select = screen.getByRole('combobox', { name: 'Crossfade' });
    const options = within(select)
      .getAllByRole('option')
      .map((o) => o.textContent);
    expect(options).toEqual(['Off', ...Array.from({ length: 12 }, (_, i) => `${i + 1} s`)]);
    expect(select).toHaveValue('0');
    fireEvent.change(select, { target: { value: '6' } });
    expect(usePreferences.getState().crossfadeSeconds).toBe(6);
    expect(JSON.parse(localStorage.getItem('velko-ui-preferences') ?? '{}').state.crossfadeSeconds).toBe(6);
    expect(select).toHaveValue('6');
  });

  it('"Reset layout" removes the stored layout and moves the layout epoch', () => {
    localStorage.setItem(SHELL_LAYOUT_KEY, '{"navWidth":100}');
    renderPage();
    fireEvent.click(screen.getByRole('button', { name: 'Reset layout Restore default panel sizes' }));
    expect(localStorage.getItem(SHELL_LAYOUT_KEY)).toBeNull();
    expect(usePreferences.getState().layoutEpoch).toBe(1);
  });

  it('opens the legal pages in a new window without referrer', () => {
    renderPage();
    for (const [name, href] of [
      ['Terms of Service', settings.termsUrl],
      ['Privacy Policy', settings.privacyUrl],
    ]) {
      const link = screen.getByRole('link', { name });
      expect(link).toHaveAttribute('href', href);
      expect(link).toHaveAttribute('target', '_blank');
      expect(link.getAttribute('rel')).toContain('noreferrer');
    }
    expect(screen.getByText(settings.footerLine)).toBeInTheDocument();
  });

  it('"Log out" reads "Logging out…" while running and comes back afterwards', async () => {
    let finish: () => void = () => {};
    session.current.logout = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    renderPage();
    fireEvent.click(screen.getByRole('button', { name: 'Log out' }));
    expect(screen.getByRole('button', { name: 'Logging out…' })).toBeDisabled();
    await act(async () => finish());
    expect(screen.getByRole('button', { name: 'Log out' })).toBeEnabled();
  });

  it.each([
    ['declined first', [false], 0],
    ['declined second', [true, false], 0],
    ['confirmed twice', [true, true], 1],
  ])('"Delete account" %s sends %s deletion', async (_name, answers, deletions) => {
    const answersLeft = [...answers];
    const confirm = vi.spyOn(window, 'confirm').mockImplementation(() => answersLeft.shift() ?? false);
    vi.mocked(apiRequest).mockResolvedValue(null);
    renderPage();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Delete account' })));
    expect(confirm.mock.calls.map(([q]) => q)).toEqual(
      [DELETE_CONFIRM_FIRST, DELETE_CONFIRM_SECOND].slice(0, answers.length),
    );
    expect(vi.mocked(apiRequest).mock.calls).toEqual(deletions ? [['/me/delete', { method: 'POST' }]] : []);
    expect(session.current.logout).toHaveBeenCalledTimes(deletions);
  });

  it('a refused deletion alerts with the reason and enables the row again', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    vi.mocked(apiRequest).mockRejectedValue(new TypeError('Failed to fetch'));
    renderPage();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Delete account' })));
    expect(alert).toHaveBeenCalledWith("Couldn't delete account");
    expect(screen.getByRole('button', { name: 'Delete account' })).toBeEnabled();
    expect(session.current.logout).not.toHaveBeenCalled();
  });

  it.each([
    ['Send feedback', 'What should we know?', 'feedback'],
    ['Report an issue', 'What went wrong?', 'issue'],
  ] as const)('"%s" opens its form and sends the report', async (row, placeholder, kind) => {
    vi.mocked(sendAppReport).mockResolvedValue();
    renderPage();
    fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${row} `) }));
    const sheet = screen.getByRole('dialog', { name: row });
    const field = within(sheet).getByPlaceholderText(placeholder);
    expect(field).toHaveAttribute('rows', '5');
    fireEvent.change(field, { target: { value: '   ' } });
    expect(within(sheet).getByRole('button', { name: 'Submit' })).toBeDisabled();
    fireEvent.change(field, { target: { value: ' kind words ' } });
    await act(async () => fireEvent.click(within(sheet).getByRole('button', { name: 'Submit' })));
    expect(sendAppReport).toHaveBeenCalledWith({
      targetType: 'other',
      targetId: 'u1',
      reason: 'kind words',
      reportedUserId: 'u1',
      content: { kind, source: 'settings' },
    });
    expect(sheet).toHaveTextContent('Thanks — we got it.');
    // Closing within the thanks period is possible, and the form starts empty when opened again.
    fireEvent.click(screen.getByTestId('sheet-backdrop'));
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${row} `) }));
    expect(screen.getByPlaceholderText(placeholder)).toHaveValue('');
  });

  it('a failed report shows "Couldn\'t submit" in the sheet', async () => {
    vi.mocked(sendAppReport).mockRejectedValue(new Error('socket hang up'));
    renderPage();
    fireEvent.click(screen.getByRole('button', { name: 'Report an issue Something broken? Tell us' }));
    fireEvent.change(screen.getByPlaceholderText('What went wrong?'), { target: { value: 'player froze' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Submit' })));
    expect(screen.getByRole('alert')).toHaveTextContent("Couldn't submit");
  });
});
