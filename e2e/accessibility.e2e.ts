import AxeBuilder from '@axe-core/playwright';
import { expect, test, type Page } from '@playwright/test';
import { newListener, signIn } from './support';

/*
 * Every screen in its main states, at the wide and the narrow layout, checked against the WCAG 2.1
 * A and AA rules. A failure lists each broken rule with the elements that break it.
 */

const LAYOUTS = [
  { name: 'wide', viewport: { width: 1280, height: 800 } },
  { name: 'narrow', viewport: { width: 600, height: 860 } },
] as const;

const WCAG_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

type Who = 'visitor' | 'demo' | 'newcomer';

interface Screen {
  name: string;
  who: Who;
  path: string;
  /** What shows once the screen has its content (or its error). */
  ready: (page: Page) => ReturnType<Page['getByRole']> | ReturnType<Page['getByText']>;
  /** Runs before the page opens, e.g. to make the service fail. */
  before?: (page: Page) => Promise<void>;
  /** Runs once the screen is ready, e.g. to open a sheet or a menu. */
  open?: (page: Page) => Promise<void>;
  /** Only at this layout (where the control exists only there). */
  only?: (typeof LAYOUTS)[number]['name'];
}

const heading = (page: Page) => page.getByRole('heading', { level: 1 }).first();
const main = (page: Page) => page.getByRole('main');
const failService = (pattern: string) => async (page: Page) => {
  await page.route(pattern, (route) => route.fulfill({ status: 500, body: '{"success":false}' }));
};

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
    open: async (page) => {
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
    open: async (page) => {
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
    open: async (page) => {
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

async function signInAs(page: Page, who: Who) {
  if (who === 'demo') await signIn(page.request);
  if (who === 'newcomer') await newListener(page.request);
}

/** The violations as readable lines: rule, impact and the first few elements. */
function describe(violations: Awaited<ReturnType<AxeBuilder['analyze']>>['violations']): string[] {
  return violations.map(
    (violation) =>
      `${violation.id} (${violation.impact}): ${violation.help} — ${violation.nodes
        .slice(0, 4)
        .map((node) => `${node.target.join(' ')} ${node.html.slice(0, 160)}`)
        .join(' | ')}`,
  );
}

for (const layout of LAYOUTS) {
  test.describe(`accessibility, ${layout.name} layout`, () => {
    test.use({ viewport: layout.viewport });

    for (const screen of SCREENS.filter((entry) => !entry.only || entry.only === layout.name)) {
      test(screen.name, async ({ page }) => {
        await signInAs(page, screen.who);
        await screen.before?.(page);
        await page.goto(screen.path);
        await expect(screen.ready(page)).toBeVisible();
        await screen.open?.(page);
        // Let late content (lists, artwork, fades) settle before reading the page.
        await page.waitForLoadState('networkidle').catch(() => undefined);
        const results = await new AxeBuilder({ page }).withTags(WCAG_TAGS).analyze();
        expect(describe(results.violations)).toEqual([]);
      });
    }
  });
}
