import { expect, test } from '@playwright/test';
import { pathOf, signIn } from './support';

test.describe('boot gate', () => {
  test('a signed-out visitor opening a frame route lands on the log-in screen, replacing the entry', async ({
    page,
  }) => {
    await page.goto('/');
    await page.goto('/settings');
    await expect(page).toHaveURL(/\/login$/);
    // The gated entry was replaced, so going back returns to the page before it.
    await page.goBack();
    await expect(page).toHaveURL(/127\.0\.0\.1:\d+\/$/);
    await page.waitForTimeout(300);
    expect(await pathOf(page)).toBe('/');
  });

  test('an unknown path is replaced by the landing path', async ({ page }) => {
    await page.goto('/nothing/here');
    await expect(page).toHaveURL(/127\.0\.0\.1:\d+\/$/);
  });

  test('a signed-in listener passes the gate and stays on the route', async ({ page }) => {
    await signIn(page.request);
    await page.goto('/settings');
    await expect(page.getByText('Loading…')).toHaveCount(0);
    await expect(page).toHaveURL(/\/settings$/);
    await expect(page.locator('input[type="password"]')).toHaveCount(0);
  });

  test('signing in lands on the home route from the log-in screen', async ({ page }) => {
    await signIn(page.request);
    await page.goto('/login');
    await expect(page).toHaveURL(/\/home$/);
  });
});
