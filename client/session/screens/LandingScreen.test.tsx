import { screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { SessionApi, SessionStatus } from '../sessionTypes';
import { LandingScreen } from './LandingScreen';
import { fakeSession } from './testing/fakeSession';
import { renderScreen, whereNow } from './testing/renderScreen';

const mocks = vi.hoisted(() => ({ session: null as unknown as SessionApi }));
vi.mock('../SessionProvider', () => ({ useSession: () => mocks.session }));

function linksOf(status: SessionStatus) {
  mocks.session = fakeSession({ status });
  const { router } = renderScreen('/', <LandingScreen />);
  const links = screen
    .getAllByRole('link')
    .map((link) => `${link.textContent} -> ${link.getAttribute('href')}`)
    .filter((text) => !text.startsWith('Velko Music'));
  return { links, router };
}

describe('LandingScreen', () => {
  it.each<[SessionStatus, string[]]>([
    ['signedIn', ['Open app -> /home', 'Open App -> /home']],
    [
      'signedOut',
      [
        'Log in -> /login',
        'Get started -> /signup',
        'Get Started -> /signup',
        'I already have an account -> /login',
      ],
    ],
    [
      'loading',
      [
        'Log in -> /login',
        'Get started -> /signup',
        'Get Started -> /signup',
        'I already have an account -> /login',
      ],
    ],
  ])('offers the ways in for a %s visitor and never redirects', (status, expected) => {
    const { links, router } = linksOf(status);
    expect(links).toEqual(expected);
    expect(whereNow(router).path).toBe('/');
  });

  it('shows the picture, the heading and the sentence under the page title', () => {
    linksOf('signedOut');
    expect(document.title).toBe('Velko Music');
    expect(screen.getByRole('heading', { name: 'Discover Underground Music' })).toBeInTheDocument();
    expect(screen.getByText('Find the artists people will talk about later.')).toBeInTheDocument();
    const picture = document.querySelector('img.landing__picture');
    expect(picture?.getAttribute('src')).toMatch(/landing-hero/);
    expect(picture?.getAttribute('srcset')).toMatch(/landing-hero\S* \d+w/);
    expect(picture).toHaveAttribute('sizes', 'max(100vw, 150vh)');
    expect(picture).toHaveAttribute('fetchpriority', 'high');
  });
});
