import { expect, test, type Locator, type Page } from '@playwright/test';
import { LAYOUTS } from './axeScreens';
import { expectFocusTrapped, isFocused, showsFocus } from './focusChecks';
import { newListener, signIn } from './support';

/*
 * What axe cannot check on the social screens: the dialogs keep the focus and give it back, the
 * controls carry the names listeners know them by, and every screen has the frame's landmarks.
 */

const TRACK_COMMENTS = '/tracks/trk_low_tide/comments';
const DIRECT_CHAT = '/inbox/cnv_demo_second';
const GROUP_CHAT = '/inbox/cnv_demo_group';

const main = (page: Page) => page.getByRole('main');
const activeCell = (page: Page) => page.locator('[data-testid="post-cell"][data-active]');

interface DialogCase {
  name: string;
  /** The dialog's accessible name. */
  dialog: string;
  path: string;
  /** Signed in as a listener of the test's own (reports) rather than the demo listener. */
  newcomer?: boolean;
  /** The control that holds the focus when the dialog opens, and where the focus must return. */
  opener: (page: Page) => Locator;
  /** Opens the dialog from the focused opener with the keyboard. */
  open: (page: Page) => Promise<void>;
}

const DIALOGS: DialogCase[] = [
  {
    name: 'the report dialog of a comment',
    dialog: 'Report comment',
    path: TRACK_COMMENTS,
    newcomer: true,
    opener: (page) => main(page).getByRole('button', { name: 'Comment options' }).first(),
    open: async (page) => {
      await page.keyboard.press('Enter');
      const entry = page.getByRole('menuitem', { name: 'Report comment' });
      await entry.focus();
      await page.keyboard.press('Enter');
    },
  },
  {
    name: "the post options sheet, opened with the menu key on the post's author",
    dialog: 'Post options',
    path: '/home',
    opener: (page) => activeCell(page).locator('.post-cell__owner'),
    open: (page) => page.keyboard.press('Shift+F10'),
  },
  {
    name: 'the likers sheet, opened with the context-menu key on Like',
    dialog: 'Likes',
    path: '/home',
    opener: (page) => activeCell(page).getByRole('button', { name: /^(Like|Unlike)$/ }),
    open: (page) => page.keyboard.press('ContextMenu'),
  },
  {
    name: 'the group options sheet',
    dialog: 'Group options',
    path: GROUP_CHAT,
    opener: (page) => page.getByRole('button', { name: 'Group options' }),
    open: (page) => page.keyboard.press('Enter'),
  },
  {
    name: 'the share sheet',
    dialog: 'Send',
    path: DIRECT_CHAT,
    opener: (page) => page.getByRole('button', { name: 'Add attachment' }),
    open: (page) => page.keyboard.press('Enter'),
  },
];

test.describe('dialogs of the social screens keep and return the focus', () => {
  for (const entry of DIALOGS) {
    test(entry.name, async ({ page }) => {
      if (entry.newcomer) await newListener(page.request);
      else await signIn(page.request);
      await page.goto(entry.path);
      const opener = entry.opener(page);
      await expect(opener).toBeVisible();
      await opener.focus();
      await entry.open(page);

      const dialog = page.getByRole('dialog', { name: entry.dialog });
      await expect(dialog).toBeVisible();
      expect(await dialog.evaluate((element) => element.contains(document.activeElement))).toBe(true);
      await expectFocusTrapped(page, dialog);

      await page.keyboard.press('Escape');
      await expect(dialog).toBeHidden();
      await expect.poll(() => isFocused(opener)).toBe(true);
      expect(await showsFocus(opener)).toBe(true);
    });
  }

  test('the share sheet keeps the focus inside while its song picker searches', async ({ page }) => {
    await signIn(page.request);
    await page.goto(DIRECT_CHAT);
    const opener = page.getByRole('button', { name: 'Add attachment' });
    await opener.focus();
    await page.keyboard.press('Enter');
    await page
      .getByRole('dialog', { name: 'Send' })
      .getByRole('button', { name: 'Song', exact: true })
      .focus();
    await page.keyboard.press('Enter');
    const picker = page.getByRole('dialog', { name: 'Share a Song' });
    const search = picker.getByRole('textbox', { name: 'Search songs…' });
    await expect(search).toBeFocused();
    await page.keyboard.type('harbour');
    await expect(picker.getByRole('button', { name: /harbour/i }).first()).toBeVisible();
    await expectFocusTrapped(page, picker, 12);
    await page.keyboard.press('Escape');
    await expect(picker).toBeHidden();
    await expect.poll(() => isFocused(opener)).toBe(true);
  });
});

/** Names the listener knows the controls by, per screen. */
const NAMED: Array<{ path: string; names: Array<[role: 'button' | 'link' | 'textbox', name: string]> }> = [
  {
    path: '/home',
    names: [
      ['button', 'Create'],
      ['button', 'Comments'],
      ['button', 'Repost'],
    ],
  },
  {
    path: '/u/marisol',
    names: [
      ['button', 'More options'],
      ['link', 'Open post'],
    ],
  },
  {
    path: GROUP_CHAT,
    names: [
      ['button', 'Group options'],
      ['button', 'Add attachment'],
      ['textbox', 'Message'],
      ['button', 'Send'],
    ],
  },
  {
    path: TRACK_COMMENTS,
    names: [
      ['textbox', 'Comment'],
      ['button', 'Comment options'],
      ['button', 'Reply'],
    ],
  },
];

/** The social screens and what shows once each has its content. */
const SCREENS: Array<{ path: string; ready: (page: Page) => Locator }> = [
  { path: '/home', ready: activeCell },
  { path: '/p/pst_048', ready: (page) => page.getByTestId('post-page') },
  { path: '/me', ready: (page) => page.getByRole('heading', { level: 1 }) },
  { path: '/u/marisol', ready: (page) => page.getByRole('heading', { level: 1 }) },
  { path: '/me/connections', ready: (page) => page.getByRole('tab', { selected: true }) },
  { path: '/inbox', ready: (page) => page.getByRole('region', { name: 'Conversations' }) },
  { path: DIRECT_CHAT, ready: (page) => page.getByRole('textbox', { name: 'Message' }) },
  { path: TRACK_COMMENTS, ready: (page) => page.getByRole('textbox', { name: 'Comment' }) },
];

test.describe('names and landmarks of the social screens', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  for (const { path, names } of NAMED) {
    test(`the controls of ${path} carry their names`, async ({ page }) => {
      await page.goto(path);
      for (const [role, name] of names) {
        await expect(
          main(page).getByRole(role, { name, exact: true }).first(),
          `${role} "${name}"`,
        ).toBeVisible();
      }
    });
  }

  for (const layout of LAYOUTS) {
    test(`every social screen has one main region and the main navigation, ${layout.name} layout`, async ({
      page,
    }) => {
      test.slow();
      await page.setViewportSize(layout.viewport);
      for (const screen of SCREENS) {
        await page.goto(screen.path);
        await expect(screen.ready(page), screen.path).toBeVisible();
        await expect(page.getByRole('main'), screen.path).toHaveCount(1);
        await expect(page.getByRole('navigation', { name: 'Main' }), screen.path).toHaveCount(1);
        await expect(page.getByRole('navigation', { name: 'Main' }), screen.path).toBeVisible();
        const nowPlaying = page.getByRole('complementary', { name: 'Now playing' });
        await expect(nowPlaying, screen.path).toHaveCount(layout.name === 'wide' ? 1 : 0);
      }
    });
  }
});
