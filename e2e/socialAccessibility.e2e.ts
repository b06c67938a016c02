import { expect, type Locator, type Page } from '@playwright/test';
import { checkScreens, failService, heading, main, type Screen, type ScreenSetup } from './axeScreens';
import { newListener, requestMarker } from './support';

/* The social screens (feed, posts, profiles, connections, inbox, comments) in their main states. */

const PUBLIC_ARTIST = 'marisol';
const DIRECT_CHAT = 'cnv_demo_second';
const GROUP_CHAT = 'cnv_demo_group';
const TRACK_PATH = '/tracks/trk_low_tide';

const activeCell = (page: Page) => page.locator('[data-testid="post-cell"][data-active]');
const dialog = (page: Page, name: string) => page.getByRole('dialog', { name });
const commentsOf = (scope: Page | Locator) => scope.getByRole('region', { name: 'Comments' });
const commentRows = (scope: Locator) => scope.locator('article.comment-row');
const thread = (page: Page) => page.getByTestId('thread');

/** Holds the pointer on the target for 500 ms, past the long press. */
async function longPress(page: Page, target: Locator) {
  const box = await target.boundingBox();
  if (!box) throw new Error(`${target.toString()} has no box to press`);
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 3);
  await page.mouse.down();
  await page.waitForTimeout(500);
  await page.mouse.up();
}

async function openDialog(page: Page, opener: Locator, name: string) {
  await opener.click();
  await expect(dialog(page, name)).toBeVisible();
}

/** Another listener's account, private, seen by the demo listener. */
async function privateProfile({ request }: ScreenSetup): Promise<string> {
  const listener = await newListener(request);
  const reply = await request.post('/api/me/update', { headers: requestMarker, data: { is_private: true } });
  expect(reply.ok()).toBe(true);
  return `/u/${encodeURIComponent(listener.username)}`;
}

const FEED: Screen[] = [
  {
    name: 'home feed, post options sheet',
    who: 'demo',
    path: '/home',
    ready: activeCell,
    open: async ({ page }) => {
      await longPress(page, activeCell(page).locator('.post-cell__media'));
      await expect(dialog(page, 'Post options')).toBeVisible();
    },
  },
  {
    name: 'home feed, likers sheet',
    who: 'demo',
    path: '/home',
    ready: activeCell,
    open: async ({ page }) => {
      await longPress(page, activeCell(page).getByRole('button', { name: /^(Like|Unlike)$/ }));
      await expect(dialog(page, 'Likes')).toBeVisible();
    },
  },
  {
    name: 'home feed, comments rail',
    who: 'demo',
    path: '/home',
    ready: activeCell,
    open: async ({ page }) => {
      await activeCell(page).getByRole('button', { name: 'Comments' }).click();
      const rail = commentsOf(page.locator('.feed-screen__comments'));
      await expect(rail.getByRole('textbox', { name: 'Comment' })).toBeVisible();
      await expect(rail.getByText('Loading', { exact: false })).toHaveCount(0);
    },
  },
  {
    name: 'home feed, failed',
    who: 'demo',
    path: '/home',
    before: failService('**/api/feed/home*'),
    ready: (page) => page.getByRole('button', { name: 'Try again' }).first(),
  },
  {
    name: 'post page',
    who: 'demo',
    path: '/p/pst_048',
    ready: (page) => page.getByTestId('post-page'),
  },
  {
    name: 'post modal over a profile',
    who: 'demo',
    path: `/u/${PUBLIC_ARTIST}`,
    ready: (page) => page.getByRole('link', { name: 'Open post' }).first(),
    open: async ({ page }) => {
      await page.getByRole('link', { name: 'Open post' }).first().click();
      await expect(page.getByTestId('post-modal').getByTestId('post-page')).toBeVisible();
    },
  },
];

const PROFILES: Screen[] = [
  { name: 'own profile', who: 'demo', path: '/me', ready: heading },
  { name: 'own profile, newcomer', who: 'newcomer', path: '/me', ready: heading },
  { name: 'edit profile', who: 'demo', path: '/me/edit', ready: (page) => page.getByLabel('Display name') },
  {
    name: 'edit profile, song picker',
    who: 'newcomer',
    path: '/me/edit',
    ready: (page) => page.getByLabel('Display name'),
    open: async ({ page }) => {
      await openDialog(page, page.getByRole('button', { name: 'Pick a track' }), 'Profile song');
      await dialog(page, 'Profile song').getByRole('searchbox').fill('Low');
      await expect(
        dialog(page, 'Profile song')
          .getByRole('button', { name: /Low Tide/ })
          .first(),
      ).toBeVisible();
    },
  },
  { name: 'profile', who: 'demo', path: `/u/${PUBLIC_ARTIST}`, ready: heading },
  {
    name: 'profile, options sheet',
    who: 'demo',
    path: `/u/${PUBLIC_ARTIST}`,
    ready: heading,
    open: async ({ page }) => {
      await page.getByRole('button', { name: 'More options' }).click();
      await expect(page.getByRole('dialog')).toBeVisible();
    },
  },
  {
    name: 'private profile, locked',
    who: 'demo',
    path: privateProfile,
    ready: (page) => page.getByText('This account is private'),
  },
  {
    name: 'profile, failed',
    who: 'demo',
    path: `/u/${PUBLIC_ARTIST}`,
    before: failService(`**/api/users/${PUBLIC_ARTIST}*`),
    ready: (page) => main(page).getByRole('alert').first(),
  },
  {
    name: 'connections, followers',
    who: 'demo',
    path: '/me/connections?tab=followers',
    ready: (page) => page.getByRole('tab', { selected: true }),
  },
  {
    name: 'connections, following',
    who: 'demo',
    path: '/me/connections?tab=following',
    ready: (page) => page.getByRole('tab', { selected: true }),
  },
];

const INBOX: Screen[] = [
  {
    name: 'inbox',
    who: 'demo',
    path: '/inbox',
    ready: (page) => page.getByRole('region', { name: 'Conversations' }),
  },
  { name: 'inbox, empty', who: 'newcomer', path: '/inbox', ready: main },
  { name: 'new conversation', who: 'demo', path: '/inbox/new', ready: main },
  { name: 'follow requests', who: 'demo', path: '/inbox/requests', ready: main },
  {
    name: 'conversation',
    who: 'demo',
    path: `/inbox/${DIRECT_CHAT}`,
    ready: (page) => thread(page).locator('[data-message-id]').first(),
  },
  {
    name: 'group conversation, options sheet',
    who: 'demo',
    path: `/inbox/${GROUP_CHAT}`,
    ready: (page) => thread(page).locator('[data-message-id]').first(),
    open: async ({ page }) => {
      await openDialog(page, page.getByRole('button', { name: 'Group options' }), 'Group options');
    },
  },
  {
    name: 'conversation, share sheet',
    who: 'demo',
    path: `/inbox/${DIRECT_CHAT}`,
    ready: (page) => thread(page).locator('[data-message-id]').first(),
    open: async ({ page }) => {
      await openDialog(page, page.getByRole('button', { name: 'Add attachment' }), 'Send');
    },
  },
  {
    name: 'conversation, share sheet song results',
    who: 'demo',
    path: `/inbox/${DIRECT_CHAT}`,
    ready: (page) => thread(page).locator('[data-message-id]').first(),
    open: async ({ page }) => {
      await openDialog(page, page.getByRole('button', { name: 'Add attachment' }), 'Send');
      await dialog(page, 'Send').getByRole('button', { name: 'Song', exact: true }).click();
      const picker = dialog(page, 'Share a Song');
      await picker.getByRole('textbox').fill('harbour');
      await expect(picker.getByRole('button').nth(2)).toBeVisible();
    },
  },
  {
    name: 'inbox, failed',
    who: 'demo',
    path: '/inbox',
    before: failService('**/api/inbox*'),
    ready: main,
  },
];

const COMMENTS: Screen[] = [
  {
    name: 'track comments page, replying',
    who: 'demo',
    path: `${TRACK_PATH}/comments`,
    ready: (page) => commentRows(commentsOf(main(page))).first(),
    open: async ({ page }) => {
      await commentRows(commentsOf(main(page)))
        .first()
        .getByRole('button', { name: 'Reply' })
        .click();
      await expect(commentsOf(main(page)).getByText(/^Replying to @/)).toBeVisible();
    },
  },
  {
    name: 'track comments page, report dialog',
    who: 'newcomer',
    path: `${TRACK_PATH}/comments`,
    ready: (page) => commentRows(commentsOf(main(page))).first(),
    open: async ({ page }) => {
      await commentRows(commentsOf(main(page)))
        .first()
        .getByRole('button', { name: 'Comment options' })
        .click();
      await page.getByRole('menuitem', { name: 'Report comment' }).click();
      await expect(dialog(page, 'Report comment')).toBeVisible();
    },
  },
  {
    name: 'track page, comments section',
    who: 'demo',
    path: TRACK_PATH,
    ready: (page) => commentRows(commentsOf(main(page))).first(),
  },
  {
    name: 'track comments, failed',
    who: 'demo',
    path: `${TRACK_PATH}/comments`,
    before: failService('**/api/music/velko/songs/*/comments*'),
    ready: main,
  },
  {
    name: 'now playing with its comments',
    who: 'demo',
    path: TRACK_PATH,
    ready: heading,
    only: 'wide',
    open: async ({ page }) => {
      await main(page).getByRole('button', { name: 'Play', exact: true }).click();
      const panel = page.getByRole('complementary', { name: 'Now playing' });
      await expect(commentRows(commentsOf(panel)).first()).toBeVisible();
    },
  },
];

checkScreens('accessibility of the social screens', [...FEED, ...PROFILES, ...INBOX, ...COMMENTS]);
