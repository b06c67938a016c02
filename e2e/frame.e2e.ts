import { expect, test, type Locator, type Page } from '@playwright/test';
import { demo, newListener, requestMarker, signIn } from './support';

const WIDE = { width: 1400, height: 900 };

async function widthOf(locator: Locator): Promise<number> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('element is not visible');
  return Math.round(box.width);
}

/** Presses the handle at its centre and releases the pointer at window x. */
async function dragHandle(page: Page, name: string, toX: number) {
  const box = await page.getByRole('separator', { name }).boundingBox();
  if (!box) throw new Error(`no handle ${name}`);
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + box.width / 2, y);
  await page.mouse.down();
  await page.mouse.move(toX, y, { steps: 6 });
  await page.mouse.up();
}

const nav = (page: Page) => page.locator('.app-frame__nav');
const rail = (page: Page) => page.locator('[data-place="now-playing"]');

test.describe('application frame', () => {
  test.beforeEach(async ({ page }) => {
    await page.setViewportSize(WIDE);
    await signIn(page.request);
  });

  test('dragging the navigation border resizes it, turns it compact, and survives a reload', async ({
    page,
  }) => {
    await page.goto('/home');
    await expect(page).toHaveTitle('Home · Velko Music');
    await expect.poll(() => widthOf(nav(page))).toBe(220);
    await expect.poll(() => widthOf(rail(page))).toBe(320);
    await expect(page.locator('.nav-link__label')).toHaveCount(5);

    await dragHandle(page, 'Resize navigation', 150);
    await expect.poll(() => widthOf(nav(page))).toBe(150);
    await expect(page.locator('.nav-link__label')).toHaveCount(0);
    await dragHandle(page, 'Resize player', WIDE.width - 400);
    await expect.poll(() => widthOf(rail(page))).toBe(400);

    await page.reload();
    await expect.poll(() => widthOf(nav(page))).toBe(150);
    await expect.poll(() => widthOf(rail(page))).toBe(400);
    await expect(page.getByRole('link', { name: 'Velko Music' })).toHaveAttribute('href', '/home');
  });

  test('a locked layout refuses the handles', async ({ page }) => {
    await page.goto('/settings');
    const lock = page.getByRole('button', { name: 'Lock layout' });
    await expect(lock).toHaveAttribute('aria-pressed', 'false');
    await lock.click();
    await expect(lock).toHaveAttribute('aria-pressed', 'true');
    await expect(page.getByRole('separator', { name: 'Resize navigation' })).toHaveAttribute(
      'aria-disabled',
      'true',
    );

    await dragHandle(page, 'Resize navigation', 120);
    await dragHandle(page, 'Resize player', 700);
    await expect.poll(() => widthOf(nav(page))).toBe(220);
    await expect.poll(() => widthOf(rail(page))).toBe(320);
    expect(await page.evaluate(() => localStorage.getItem('velko-shell-layout'))).toBeNull();

    // The lock is a stored preference: still on after a reload.
    await page.reload();
    await expect(page.getByRole('button', { name: 'Lock layout' })).toHaveAttribute('aria-pressed', 'true');
  });

  test('"Reset layout" snaps the columns back at once', async ({ page }) => {
    await page.goto('/settings');
    await dragHandle(page, 'Resize navigation', 260);
    await dragHandle(page, 'Resize player', WIDE.width - 500);
    await expect.poll(() => widthOf(nav(page))).toBe(260);
    await expect.poll(() => widthOf(rail(page))).toBe(500);

    await page.getByRole('button', { name: 'Reset layout' }).click();
    await expect.poll(() => widthOf(nav(page))).toBe(220);
    await expect.poll(() => widthOf(rail(page))).toBe(320);
    const stored = await page.evaluate(() => localStorage.getItem('velko-shell-layout'));
    expect(JSON.parse(stored ?? 'null')).toEqual({ navWidth: 220, playerWidth: 320, sideTopHeight: null });
  });

  test('at 1000 px the now-playing panel goes, at 800 px the navigation becomes a tab bar', async ({
    page,
  }) => {
    await page.goto('/settings');
    await expect(rail(page)).toBeVisible();

    await page.setViewportSize({ width: 1000, height: 800 });
    await expect(rail(page)).toHaveCount(0);
    await expect(page.getByRole('separator', { name: 'Resize player' })).toHaveCount(0);
    await expect(page.locator('[data-place="player-bar"]')).toHaveCount(1);
    await expect(nav(page)).toBeVisible();
    await expect(page.getByRole('separator', { name: 'Resize navigation' })).toBeVisible();

    await page.setViewportSize({ width: 800, height: 800 });
    await expect(nav(page)).toHaveCount(0);
    await expect(page.getByRole('separator')).toHaveCount(0);
    await expect(page.locator('[data-place="player-bar"]')).toHaveCount(0);
    const tabs = page.locator('.tab-bar').getByRole('link');
    await expect(tabs).toHaveCount(5);
    await expect(page.locator('.tab-bar .nav-link__label')).toHaveCount(0);
    // The tab bar sits at the bottom of the window, below the screen.
    const bar = await page.locator('.tab-bar').boundingBox();
    const main = await page.getByRole('main').boundingBox();
    expect(bar && main && bar.y >= main.y + main.height - 1).toBe(true);
    expect(bar && Math.round(bar.y + bar.height)).toBe(800);
  });
});

test.describe('crash screen', () => {
  test('a screen that fails while drawing shows the crash screen, and a report reaches the service', async ({
    page,
  }) => {
    // Make the frame's next drawing fail: reading the window width throws once the flag is set.
    await page.addInitScript(() => {
      const own = Object.getOwnPropertyDescriptor(window, 'innerWidth');
      const original = own ?? Object.getOwnPropertyDescriptor(Window.prototype, 'innerWidth');
      Object.defineProperty(window, 'innerWidth', {
        configurable: true,
        get() {
          if ((window as unknown as { __failDrawing?: boolean }).__failDrawing)
            throw new Error('Injected drawing fault');
          return original?.get?.call(window) ?? document.documentElement.clientWidth;
        },
      });
    });
    await page.setViewportSize(WIDE);
    await signIn(page.request);
    await page.goto('/settings');
    await expect(page.getByRole('heading', { name: 'Settings' })).toBeVisible();

    await page.evaluate(() => {
      (window as unknown as { __failDrawing?: boolean }).__failDrawing = true;
      window.dispatchEvent(new Event('resize'));
    });
    await expect(page.getByRole('heading', { name: 'Something went wrong' })).toBeVisible();
    await expect(page).toHaveTitle('Something went wrong · Velko Music');
    await expect(page.getByText('Your session is still active.')).toBeVisible();
    await expect(page.locator('.app-frame')).toHaveCount(0);
    await expect(page).toHaveURL(/\/settings$/);

    await page.getByRole('button', { name: 'Send feedback' }).click();
    const sheet = page.getByRole('dialog', { name: 'Report this crash' });
    const field = sheet.getByRole('textbox');
    await expect(field).toBeFocused();
    await expect(field).toHaveValue(
      `Something crashed while I was using the app.\n\nPage: ${page.url()}\nError: Injected drawing fault`,
    );
    await field.fill('I opened the settings.');
    const sent = page.waitForResponse((reply) => reply.url().endsWith('/api/reports/create'));
    await sheet.getByRole('button', { name: 'Submit' }).click();
    const reply = await sent;
    expect(reply.ok()).toBe(true);
    expect(await reply.json()).toMatchObject({ success: true });
    const body = reply.request().postDataJSON();
    expect(body).toMatchObject({
      targetType: 'other',
      reason: 'I opened the settings.',
      content: {
        kind: 'issue',
        source: 'error_boundary',
        errorMessage: 'Injected drawing fault',
        pageUrl: page.url(),
      },
    });
    expect(body.targetId).toBe(body.reportedUserId);
    await expect(sheet).toContainText('Thanks — we got it.');
    await expect(sheet).toHaveCount(0, { timeout: 3000 });

    // "Go home" loads the home path as a new page.
    const loaded = page.waitForEvent('load');
    await page.getByRole('button', { name: 'Go home' }).click();
    await loaded;
    await expect(page).toHaveURL(/\/home$/);
    await expect(page.locator('.app-frame')).toBeVisible();
  });
});

test.describe('settings', () => {
  test('deleting the account asks twice, removes the account and ends the session', async ({ page }) => {
    const account = await newListener(page.request);

    await page.setViewportSize(WIDE);
    await page.goto('/settings');
    await expect(page.getByRole('region', { name: 'Account' })).toContainText(account.email);

    // Declining the second question sends nothing.
    const questions: string[] = [];
    let answers = [true, false];
    page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      void (answers.shift() ? dialog.accept() : dialog.dismiss());
    });
    let deletions = 0;
    page.on('request', (request) => {
      if (request.url().endsWith('/api/me/delete')) deletions += 1;
    });
    await page.getByRole('button', { name: 'Delete account' }).click();
    await expect.poll(() => questions.length).toBe(2);
    expect(deletions).toBe(0);
    expect((await page.request.get('/api/session')).status()).toBe(200);

    answers = [true, true];
    await page.getByRole('button', { name: 'Delete account' }).click();
    await expect(page).toHaveURL(/\/login$/);
    expect(deletions).toBe(1);
    expect(questions.slice(2)).toEqual([
      'Delete your account? This permanently removes your Velko account and will be processed within 7 days.',
      'Just checking — delete your account for real?',
    ]);
    expect((await page.request.get('/api/session')).status()).toBe(401);
    const again = await page.request.post('/api/login/email/web', {
      headers: requestMarker,
      data: { email: account.email, password: account.password },
    });
    expect(again.ok()).toBe(false);
  });

  test('"Change Password" opens the reset screen with the email filled in', async ({ page }) => {
    await signIn(page.request);
    await page.goto('/settings');
    await page.getByRole('link', { name: 'Change Password' }).click();
    await expect(page).toHaveURL(`/forgot-password?email=${encodeURIComponent(demo.email)}`);
  });
});
