import { expect } from '@playwright/test';
import { checkScreens, failService, heading, main, type Screen } from './axeScreens';

/* The screens before the social ones (session, catalogue, library, player), in their main states. */

const SCREENS: Screen[] = [
  { name: 'landing', who: 'visitor', path: '/', ready: heading },
  { name: 'log-in', who: 'visitor', path: '/login', ready: heading },
  { name: 'sign-up', who: 'visitor', path: '/signup', ready: heading },
  { name: 'forgot password', who: 'visitor', path: '/forgot-password', ready: heading },
  { name: 'home feed', who: 'demo', path: '/home', ready: (page) => page.getByTestId('post-cell').first() },
  {
    name: 'home feed, options sheet',
    who: 'demo',
    path: '/home',
    ready: (page) => page.getByTestId('post-cell').first(),
    open: async ({ page }) => {
      await page.getByRole('button', { name: 'Create' }).first().click();
      await expect(page.getByRole('dialog')).toBeVisible();
    },
  },
  { name: 'settings', who: 'demo', path: '/settings', ready: heading },
  {
    name: 'discover',
    who: 'demo',
    path: '/discover',
    ready: (page) => page.getByRole('heading', { name: 'Featured Playlists' }),
  },
  {
    name: 'discover, failed',
    who: 'demo',
    path: '/discover',
    before: failService('**/api/discover?*'),
    ready: (page) => page.getByRole('button', { name: 'Try again' }).first(),
  },
  { name: 'library', who: 'demo', path: '/library', ready: heading },
  { name: 'library, empty', who: 'newcomer', path: '/library', ready: heading },
  {
    name: 'library, account menu',
    who: 'demo',
    path: '/library',
    ready: heading,
    only: 'wide',
    open: async ({ page }) => {
      await page.getByRole('button', { name: 'Account menu' }).click();
      await expect(page.getByRole('menu')).toBeVisible();
    },
  },
  { name: 'apple search', who: 'demo', path: '/library/apple/search', ready: main },
  { name: 'apple search, results', who: 'demo', path: '/library/apple/search?q=harbour', ready: main },
  { name: 'apple trending', who: 'demo', path: '/library/apple/browse', ready: heading },
  { name: 'playlist', who: 'demo', path: '/library/playlists/pl_demo_evening', ready: heading },
  {
    name: 'playlist, options menu',
    who: 'demo',
    path: '/library/playlists/pl_demo_evening',
    ready: heading,
    open: async ({ page }) => {
      await main(page)
        .getByRole('button', { name: /options|more/i })
        .first()
        .click();
      await expect(page.getByRole('menu')).toBeVisible();
    },
  },
  { name: 'add tracks', who: 'demo', path: '/library/playlists/pl_demo_evening/add', ready: heading },
  { name: 'apple album', who: 'demo', path: '/albums/apple/1440000001', ready: heading },
  { name: 'release', who: 'demo', path: '/albums/velko/rel_tidal_lines', ready: heading },
  { name: 'apple artist', who: 'demo', path: '/artists/apple/900001', ready: heading },
  { name: 'apple track', who: 'demo', path: '/tracks/apple/1440000103', ready: heading },
  { name: 'track', who: 'demo', path: '/tracks/trk_low_tide', ready: heading },
  {
    name: 'track, missing',
    who: 'demo',
    path: '/tracks/trk_does_not_exist',
    ready: (page) => main(page).getByText(/.+/).first(),
  },
  { name: 'lyrics', who: 'demo', path: '/tracks/trk_low_tide/lyrics', ready: main },
];

checkScreens('accessibility', SCREENS);
