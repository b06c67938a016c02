import { expect, test } from '@playwright/test';
import { composer, conversationRow, messageRows, newChatter } from './chatters';
import { isFocused, showsFocus, tabTo } from './focusChecks';
import { newListener, requestMarker } from './support';

/*
 * Journeys made with the keyboard alone: every control is reached with Tab (or Shift+Tab) and used
 * with Enter, Space or typing. A control that Tab never reaches fails the journey.
 */

const TRACK = { id: 'trk_glass_garden', title: 'Glass Garden', typed: 'glass gar' };

test('sign in, find a track, play it, add it to a playlist, comment on it and send it in a chat with the keyboard alone', async ({
  page,
  request,
  browser,
  baseURL,
}) => {
  test.slow();
  const listener = await newListener(request);
  // A friend with a conversation to send the track into, watching it in a window of their own.
  const friend = await newChatter(browser, baseURL ?? '');
  const chat = await request.post('/api/messages/dm/ensure', {
    headers: requestMarker,
    data: { otherUserId: friend.id },
  });
  expect(chat.ok()).toBe(true);
  const conversationId = ((await chat.json()) as { result: { conversationId: string } }).result
    .conversationId;
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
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

  // A comment from the track page's comments section: typed, and sent with Enter.
  const comments = main.getByRole('region', { name: 'Comments' });
  const commentField = comments.getByRole('textbox', { name: 'Comment' });
  await tabTo(page, commentField);
  expect(await showsFocus(commentField)).toBe(true);
  const said = `Typed without a mouse ${Date.now().toString(36)}`;
  await page.keyboard.type(said);
  await page.keyboard.press('Enter');
  await expect(commentField).toHaveValue('');
  await expect(comments.locator('article.comment-row').filter({ hasText: said })).toHaveCount(1);
  const thread = await page.request.get(`/api/music/velko/songs/${TRACK.id}/comments`);
  expect(JSON.stringify(await thread.json())).toContain(said);

  // The track's link, copied by Share, goes into the chat with the friend.
  await tabTo(page, main.getByRole('button', { name: 'Share' }), 'back');
  await page.keyboard.press('Enter');
  await expect(main.getByRole('status').filter({ hasText: 'Link copied' })).toBeVisible();
  await friend.page.goto(`/inbox/${conversationId}`);
  await tabTo(page, page.getByRole('link', { name: 'Messages' }).first(), 'back');
  await page.keyboard.press('Enter');
  await expect(page).toHaveURL(/\/inbox$/);
  await tabTo(page, conversationRow(page, friend.name));
  await page.keyboard.press('Enter');
  await expect(page).toHaveURL(new RegExp(`/inbox/${conversationId}$`));
  await tabTo(page, composer(page));
  await page.keyboard.press('ControlOrMeta+V');
  await expect(composer(page)).toHaveValue(new RegExp(`/tracks/${TRACK.id}$`));
  await page.keyboard.press('Enter');
  await expect(composer(page)).toHaveValue('');
  const link = new RegExp(`/tracks/${TRACK.id}`);
  await expect(messageRows(page, `/tracks/${TRACK.id}`)).toHaveCount(1);
  await expect(messageRows(friend.page, `/tracks/${TRACK.id}`)).toHaveCount(1);
  await expect(messageRows(friend.page, `/tracks/${TRACK.id}`)).toContainText(link);
  await friend.context.close();
});
