import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { AccountMenu, type AccountMenuProps } from './AccountMenu';

const user = { email: 'ana@velko.local', username: 'ana', avatarUrl: null };

function renderMenu(props: Partial<AccountMenuProps> = {}) {
  const onLogout = props.onLogout ?? vi.fn(async () => {});
  render(
    <MemoryRouter>
      <AccountMenu user={user} onLogout={onLogout} {...props} />
      <p>Elsewhere</p>
    </MemoryRouter>,
  );
  return onLogout;
}

describe('AccountMenu', () => {
  it.each([
    [
      'the given avatar',
      { avatarUrl: 'https://x/given.jpg', user: { ...user, avatarUrl: 'https://x/own.jpg' } },
      'https://x/given.jpg',
      null,
    ],
    ['the session avatar', { user: { ...user, avatarUrl: 'https://x/own.jpg' } }, 'https://x/own.jpg', null],
    ['the user name letter', {}, null, 'A'],
    ['the email letter', { user: { email: 'zoe@x.io' } }, null, 'Z'],
    ['a question mark', { user: null }, null, '?'],
  ])('the button shows %s', (_name, props, src, letter) => {
    renderMenu(props);
    const button = screen.getByRole('button', { name: 'Account menu' });
    if (src) expect(button.querySelector('img')).toHaveAttribute('src', src);
    else expect(button).toHaveTextContent(letter ?? '');
  });

  it('toggles, shows name and email, and closes on an outside press or Escape', async () => {
    const u = userEvent.setup();
    renderMenu({ displayName: 'Ana Lee' });
    const button = screen.getByRole('button', { name: 'Account menu' });
    await u.click(button);
    const menu = screen.getByRole('menu');
    expect(menu).toHaveTextContent('Ana Lee');
    expect(menu).toHaveTextContent('ana@velko.local');
    expect(screen.getByRole('menuitem', { name: 'Profile' })).toHaveAttribute('href', '/me');
    expect(screen.getByRole('menuitem', { name: 'Settings' })).toHaveAttribute('href', '/settings');
    await u.click(button);
    expect(screen.queryByRole('menu')).toBeNull();
    await u.click(button);
    await u.click(screen.getByText('Elsewhere'));
    expect(screen.queryByRole('menu')).toBeNull();
    await u.click(button);
    await u.keyboard('{Escape}');
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it.each([
    ['down', 'ui-account__menu--down'],
    ['up', 'ui-account__menu--up'],
  ] as const)('placement %s', async (placement, className) => {
    renderMenu({ placement });
    await userEvent.click(screen.getByRole('button', { name: 'Account menu' }));
    expect(screen.getByRole('menu')).toHaveClass(className);
  });

  it.each([
    ['succeeds', () => Promise.resolve()],
    ['fails (offline)', () => Promise.reject(new Error('Network down'))],
  ])('log out reads "Logging out…" while running and closes when it %s', async (_name, outcome) => {
    let settle: () => void = () => {};
    const onLogout = vi.fn(
      () =>
        new Promise<void>((resolve, reject) => {
          settle = () => outcome().then(resolve, reject);
        }),
    );
    const u = userEvent.setup();
    renderMenu({ onLogout });
    await u.click(screen.getByRole('button', { name: 'Account menu' }));
    await u.click(screen.getByRole('menuitem', { name: 'Log out' }));
    const busy = screen.getByRole('menuitem', { name: 'Logging out…' });
    expect(busy).toBeDisabled();
    expect(onLogout).toHaveBeenCalledTimes(1);
    settle();
    await screen.findByRole('button', { name: 'Account menu' });
    await vi.waitFor(() => expect(screen.queryByRole('menu')).toBeNull());
  });
});
