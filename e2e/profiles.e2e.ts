import { expect, test, type Browser, type Page } from '@playwright/test';
import { newListener, pathOf, requestMarker, type Listener } from './support';

/** A listener of the journey's own, signed in, with a page in a browser context of their own. */
async function listenerWithPage(browser: Browser): Promise<{ listener: Listener; page: Page }> {
  const context = await browser.newContext();
  const listener = await newListener(context.request);
  return { listener, page: await context.newPage() };
}

async function makePrivate(page: Page) {
  const reply = await page.request.post('/api/me/update', {
    headers: requestMarker,
    data: { is_private: true },
  });
  expect(reply.ok()).toBe(true);
}

/** A real PNG drawn by the browser, so the avatar goes through decoding, scaling and upload. */
async function avatarPng(page: Page): Promise<Buffer> {
  const dataUrl = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 48;
    canvas.height = 48;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('no 2d canvas');
    context.fillStyle = '#962a72';
    context.fillRect(0, 0, 48, 48);
    return canvas.toDataURL('image/png');
  });
  return Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64');
}

const profilePath = (listener: Listener) => `/u/${encodeURIComponent(listener.username)}`;

test.describe('profiles', () => {
  test('the own name in /u/ lands on /me and Back does not return to it', async ({ browser }) => {
    const { listener, page } = await listenerWithPage(browser);
    await page.goto('/discover');
    await page.goto(profilePath(listener));
    await expect.poll(() => pathOf(page)).toBe('/me');
    await expect(page.getByText(`@${listener.username}`)).toBeVisible();
    await page.goBack();
    await expect.poll(() => pathOf(page)).toBe('/discover');
  });

  test('following an open account shows Following and counts the follower', async ({ browser }) => {
    const a = await listenerWithPage(browser);
    const b = await listenerWithPage(browser);
    await a.page.goto(profilePath(b.listener));
    await a.page.getByRole('button', { name: 'Follow', exact: true }).click();
    await expect(a.page.getByRole('button', { name: 'Following' })).toBeVisible();
    await expect(a.page.getByRole('link', { name: '1 follower' })).toBeVisible();

    await a.page.getByRole('button', { name: 'Following' }).click();
    await expect(a.page.getByRole('button', { name: 'Follow', exact: true })).toBeVisible();
  });

  test('a private account is asked, stays locked, and opens once it accepts from its panel', async ({
    browser,
  }) => {
    const a = await listenerWithPage(browser);
    const b = await listenerWithPage(browser);
    await makePrivate(b.page);

    await a.page.goto(profilePath(b.listener));
    await a.page.getByRole('button', { name: 'Follow', exact: true }).click();
    await expect(a.page.getByRole('button', { name: 'Requested' })).toBeVisible();
    await expect(a.page.getByText('This account is private')).toBeVisible();
    await expect(a.page.getByRole('tablist', { name: 'Profile sections' })).toHaveCount(0);
    const postsPath = `/api/users/${encodeURIComponent(b.listener.username)}/posts`;
    expect((await a.page.request.get(postsPath)).status()).toBe(403);

    await b.page.goto('/inbox/requests');
    const row = b.page.getByRole('listitem').filter({ hasText: `@${a.listener.username}` });
    await row.getByRole('button', { name: 'Accept' }).click();
    await expect(b.page.getByText('No pending requests.')).toBeVisible();

    await a.page.reload();
    await expect(a.page.getByRole('button', { name: 'Following' })).toBeVisible();
    await expect(a.page.getByText('This account is private')).toHaveCount(0);
    await expect(a.page.getByRole('tablist', { name: 'Profile sections' })).toBeVisible();
    await expect(a.page.getByText('No posts yet.')).toBeVisible();
    expect((await a.page.request.get(postsPath)).status()).toBe(200);
    const followers = await a.page.request.get(
      `/api/users/${encodeURIComponent(b.listener.username)}/followers`,
    );
    expect(followers.status()).toBe(200);
  });

  test('blocking hides Follow and Message, and the blocked listener finds the profile unavailable', async ({
    browser,
  }) => {
    const a = await listenerWithPage(browser);
    const b = await listenerWithPage(browser);
    await b.page.goto(profilePath(a.listener));
    const questions: string[] = [];
    b.page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      void dialog.accept();
    });
    await b.page.getByRole('button', { name: 'More options' }).click();
    await b.page.getByRole('button', { name: 'Block' }).click();
    await expect(b.page.getByRole('button', { name: 'Message' })).toHaveCount(0);
    await expect(b.page.getByRole('button', { name: 'Follow', exact: true })).toHaveCount(0);
    expect(questions).toEqual([
      `Block @${a.listener.username}? They wont be able to see your profile or message you.`,
    ]);

    await a.page.goto(profilePath(b.listener));
    await expect(a.page.getByRole('heading', { name: 'Profile unavailable' })).toBeVisible();
    const follow = await a.page.request.post(`/api/users/${encodeURIComponent(b.listener.username)}/follow`, {
      headers: requestMarker,
    });
    expect(follow.status()).toBe(403);
  });

  test('a post cell of a profile opens the post as a modal over the profile', async ({ browser }) => {
    const { page } = await listenerWithPage(browser);
    // A public demo artist with published posts.
    await page.goto('/u/marisol');
    const cell = page.getByRole('link', { name: 'Open post' }).first();
    await expect(cell).toBeVisible();
    const href = await cell.getAttribute('href');
    expect(href).toMatch(/^\/p\/.+/);
    await cell.click();
    const modal = page.getByTestId('post-modal');
    await expect(modal.getByTestId('post-page')).toHaveAttribute('data-mode', 'modal');
    await expect.poll(() => pathOf(page)).toBe(href);
    await expect(page.getByRole('tablist', { name: 'Profile sections' })).toBeVisible();
    await modal.getByRole('button', { name: 'Close' }).click();
    await expect(modal).toHaveCount(0);
    await expect.poll(() => pathOf(page)).toBe('/u/marisol');
  });

  test('editing the profile (name, bio, type, song, avatar) shows on /me after a reload', async ({
    browser,
  }) => {
    const { page } = await listenerWithPage(browser);
    await page.goto('/me/edit');
    await page.getByLabel('Display name').fill('Journey Name');
    await page.getByLabel('Bio').fill('Edited by a journey');
    await page.getByLabel('Profile type').selectOption('dj');
    await page.locator('input[type=file]').setInputFiles({
      name: 'avatar.png',
      mimeType: 'image/png',
      buffer: await avatarPng(page),
    });

    await page.getByRole('button', { name: 'Pick a track' }).click();
    const picker = page.getByRole('dialog', { name: 'Profile song' });
    await picker.getByRole('searchbox').fill('Low');
    await picker
      .getByRole('button', { name: /Low Tide/ })
      .first()
      .click();
    await expect(picker).toHaveCount(0);
    await expect(page.getByRole('button', { name: /Low Tide/ })).toBeVisible();

    await page.getByRole('button', { name: 'Save' }).click();
    await expect.poll(() => pathOf(page)).toBe('/me');
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Journey Name' })).toBeVisible();
    await expect(page.getByText('Edited by a journey')).toBeVisible();
    await expect(
      page.getByRole('group', { name: 'Profile song' }).getByRole('link', { name: /^Low Tide / }),
    ).toBeVisible();
    await expect(page.getByRole('tab', { name: 'Music' })).toBeVisible();
    const me = await (await page.request.get('/api/me')).json();
    expect(me.result.user.profile_type).toBe('dj');
    expect(me.result.user.avatar_url).toMatch(/\/media\//);
  });
});
