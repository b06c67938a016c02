import { expect, test } from '@playwright/test';
import { isFocused, showsFocus, tabTo } from './focusChecks';
import { newListener, requestMarker } from './support';

/*
 * Journeys made with the keyboard alone: every control is reached with Tab (or Shift+Tab) and used
 * with Enter, Space or typing. A control that Tab never reaches fails the journey.
 */

const TRACK = { id: 'trk_glass_garden', title: 'Glass Garden', typed: 'glass gar' };

test('sign in, find a track, play it and add it to a playlist with the keyboard alone', async ({
  page,
  request,
}) => {
  const listener = await newListener(request);
  const made = await request.post('/api/playlists/create', {
    headers: requestMarker,
    data: { name: 'Keyboard mix' },
  });
  expect(made.ok()).toBe(true);
  const playlistId = ((await made.json()) as { result: { playlistId: string } }).result.playlistId;

  await page.goto('/login');
  const email = page.getByLabel('Email');
  await tabTo(page, email);
  expect(await showsFocus(email)).toBe(true);
  await page.keyboard.type(listener.email);
  await tabTo(page, page.getByLabel('Password', { exact: true }));
  await page.keyboard.type(listener.password);
  await page.keyboard.press('Enter');
  await expect(page).toHaveURL(/\/home$/);

  const discover = page.getByRole('link', { name: 'Discover' }).first();
  await tabTo(page, discover);
  expect(await showsFocus(discover)).toBe(true);
  await page.keyboard.press('Enter');
  await expect(page).toHaveURL(/\/discover$/);

  const search = page.getByRole('searchbox', { name: 'Search' });
  await tabTo(page, search);
  await page.keyboard.type(TRACK.typed);
  const suggestion = page
    .getByRole('main')
    .getByRole('listitem')
    .getByRole('button')
    .filter({ has: page.getByText(TRACK.title, { exact: true }) });
  await tabTo(page, suggestion.first());
  await page.keyboard.press('Enter');
  await expect(page).toHaveURL(new RegExp(`/tracks/${TRACK.id}$`));

  const main = page.getByRole('main');
  await tabTo(page, main.getByRole('button', { name: 'Play', exact: true }));
  await page.keyboard.press('Enter');
  const player = page.getByRole('region', { name: 'Player' });
  await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();

  const addToPlaylist = main.getByRole('button', { name: 'Add to playlist' });
  await tabTo(page, addToPlaylist);
  await page.keyboard.press('Enter');
  const sheet = page.getByRole('dialog', { name: 'Add to playlist' });
  const row = sheet.getByRole('button', { name: /Keyboard mix/ });
  await tabTo(page, row);
  await page.keyboard.press('Enter');
  await expect(row).toHaveAttribute('aria-pressed', 'true');
  // Tab stays inside the open sheet, and Escape gives the focus back to what opened it.
  for (let presses = 0; presses < 6; presses += 1) {
    await page.keyboard.press('Tab');
    expect(await sheet.evaluate((element) => element.contains(document.activeElement))).toBe(true);
  }
  await page.keyboard.press('Escape');
  await expect(sheet).toBeHidden();
  expect(await isFocused(addToPlaylist)).toBe(true);

  const stored = await page.request.get(`/api/playlists/${playlistId}`);
  type Stored = { result: { playlist: { items?: Array<{ track?: { id?: string } }> } } };
  const items = ((await stored.json()) as Stored).result.playlist.items;
  expect(items?.map((item) => item.track?.id)).toEqual([TRACK.id]);
});
