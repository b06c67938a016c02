import { expect, test } from '@playwright/test';
import { signIn } from './support';

/*
 * Focus where hands expect it, with the engine's own keyboard handling: Tab order, and what Space
 * does after a click (the engine presses a focused button when Space comes back up).
 */

test('log-in opens in Email, and Tab goes on to Password and "Log in" before "Forgot password?"', async ({
  page,
}) => {
  await page.goto('/login');
  await expect(page.getByLabel('Email')).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(page.getByLabel('Password', { exact: true })).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(page.getByRole('button', { name: 'Log in' })).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(page.getByRole('link', { name: 'Forgot password?' })).toBeFocused();
});

test('after a click on Next, Space pauses and plays; after Tab to a button, Space presses it', async ({
  page,
}) => {
  await signIn(page.request);
  await page.goto('/library/playlists/pl_demo_evening');
  await page.getByRole('button', { name: 'Play playlist' }).click();
  const bar = page.getByRole('region', { name: 'Player' });
  await expect(bar.getByRole('button', { name: 'Pause' })).toBeVisible();
  await bar.getByRole('button', { name: 'Next' }).click();
  const title = bar.getByRole('link').first();
  await expect(title).toHaveText('Low Tide');
  await page.keyboard.press('Space');
  await expect(bar.getByRole('button', { name: 'Play' })).toBeVisible();
  await page.keyboard.press('Space');
  await expect(bar.getByRole('button', { name: 'Pause' })).toBeVisible();
  await expect(title).toHaveText('Low Tide'); // Next was not pressed again

  await page.keyboard.press('Tab');
  const repeat = bar.getByRole('button', { name: 'Repeat off' });
  await expect(repeat).toBeFocused();
  await page.keyboard.press('Space');
  await expect(bar.getByRole('button', { name: 'Repeat all' })).toBeFocused();
  await expect(bar.getByRole('button', { name: 'Pause' })).toBeVisible();
});
