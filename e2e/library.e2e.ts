import { expect, test, type Locator, type Page, type Route } from '@playwright/test';
import { pathOf, signIn } from './support';

/** Demo tracks found by a word of their name, in the order the journey adds them. */
const TRACKS = [
  { query: 'Low', name: 'Low Tide' },
  { query: 'Salt', name: 'Salt Air' },
  { query: 'Open', name: 'Open Water' },
] as const;

/** A demo playlist of the signed-in listener that the side panel lists. */
const DEMO_PLAYLIST = 'Evening Drive';

/** Longer than the own playlist list stays fresh. */
const STALE_AFTER_MS = 5 * 60_000;

const PLAYLIST_PATH = /^\/library\/playlists\/([^/]+)$/;

/** A real PNG drawn by the browser, so the cover goes through decoding, scaling and upload. */
async function coverPng(page: Page): Promise<Buffer> {
  const dataUrl = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 64;
    canvas.height = 48;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('no 2d canvas');
    context.fillStyle = '#2a6f97';
    context.fillRect(0, 0, 64, 48);
    context.fillStyle = '#f4a261';
    context.fillRect(16, 12, 32, 24);
    return canvas.toDataURL('image/png');
  });
  return Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64');
}

/** The playlist as the service holds it, read with the page's own session. */
async function serviceCopy(page: Page, playlistId: string) {
  const reply = await page.request.get(`/api/playlists/${encodeURIComponent(playlistId)}?limit=30`);
  if (!reply.ok()) return { status: reply.status(), playlist: null };
  const body = await reply.json();
  return { status: reply.status(), playlist: body.result.playlist };
}

/**
 * Brings an element into view and lets the scroll events go out first: menus close on any scroll,
 * and a scroll made by the click itself would reach the menu only after it opened.
 */
async function scrolledIntoView(page: Page, target: Locator) {
  await target.scrollIntoViewIfNeeded();
  await page.evaluate(
    () => new Promise<void>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))),
  );
}

function sidePanel(page: Page) {
  return page.getByRole('region', { name: 'Your Library' });
}

function trackRows(page: Page) {
  // Rows are the list's entries; a playable row holds the button that plays it.
  return page.getByRole('region', { name: 'Tracks' }).locator('ol > li');
}

test.describe('library and playlists', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('a playlist is made with a cover, filled, played, trimmed, edited and deleted from the side panel', async ({
    page,
  }) => {
    test.setTimeout(120_000);
    const name = `Journey ${Date.now().toString(36)}`;
    let playlistId = '';

    await test.step('create with a cover', async () => {
      await page.goto('/library');
      await expect(page).toHaveTitle('Library · Velko Music');
      await page.getByRole('main').getByRole('button', { name: 'Create playlist' }).click();
      const dialog = page.getByRole('dialog', { name: 'New playlist' });
      const create = dialog.getByRole('button', { name: 'Create' });
      await expect(dialog.getByRole('textbox', { name: 'Name' })).toBeFocused();
      await dialog.getByRole('textbox', { name: 'Name' }).fill('   ');
      await expect(create).toBeDisabled();
      await dialog.getByRole('textbox', { name: 'Name' }).fill(name);
      await dialog.getByRole('textbox', { name: 'Description' }).fill('Made on the way.');
      await dialog
        .getByLabel('Cover image')
        .setInputFiles({ name: 'cover.png', mimeType: 'image/png', buffer: await coverPng(page) });
      await create.click();

      await expect(dialog).toBeHidden({ timeout: 15_000 });
      await expect.poll(() => pathOf(page)).toMatch(PLAYLIST_PATH);
      playlistId = PLAYLIST_PATH.exec(await pathOf(page))![1]!;
      await expect(page.getByRole('heading', { level: 1, name })).toBeVisible();
      await expect(page.getByText('Made on the way.')).toBeVisible();
      await expect(page.getByText('This playlist is empty.')).toBeVisible();

      // The cover is the uploaded picture, served back and decodable.
      const cover = page.getByTestId('playlist-hero').locator('img.playlist-hero__cover');
      await expect(cover).toBeVisible();
      await expect
        .poll(() => cover.evaluate((image: HTMLImageElement) => image.complete && image.naturalWidth))
        .toBeGreaterThan(0);
      const stored = await serviceCopy(page, playlistId);
      expect(stored.playlist).toMatchObject({ name, description: 'Made on the way.', visibility: 'public' });
      expect(stored.playlist.image_url).toEqual(expect.any(String));
      const picture = await page.request.get(stored.playlist.image_url);
      expect(picture.ok()).toBe(true);
      expect(picture.headers()['content-type']).toMatch(/^image\//);

      // The side panel lists it as the open playlist.
      const row = sidePanel(page).getByRole('link', { name });
      await expect(row).toHaveAttribute('aria-current', 'page');
      await expect(row).toHaveAttribute('href', `/library/playlists/${playlistId}`);
    });

    await test.step('add three tracks from the add page', async () => {
      await page.getByRole('button', { name: 'Add tracks' }).click();
      await expect.poll(() => pathOf(page)).toBe(`/library/playlists/${playlistId}/add`);
      await expect(page).toHaveTitle('Add tracks · Velko Music');
      const search = page.getByRole('searchbox', { name: 'Search Velko songs' });
      await expect(search).toBeFocused();
      for (const track of TRACKS) {
        await search.fill(track.query);
        const row = page.getByRole('listitem').filter({ hasText: track.name });
        await row.getByRole('button', { name: 'Add track' }).click();
        await expect(row.getByRole('button', { name: 'Added' })).toBeDisabled();
      }
      // The forced reload after each add reaches the side panel.
      await expect(sidePanel(page).getByRole('link', { name })).toContainText('Playlist · 3 tracks');

      await page.getByRole('button', { name: 'Back' }).click();
      await expect.poll(() => pathOf(page)).toBe(`/library/playlists/${playlistId}`);
      await expect(page.getByText('3 tracks', { exact: true })).toBeVisible();
      await expect(trackRows(page)).toHaveCount(3);
      for (const [index, track] of TRACKS.entries()) {
        await expect(trackRows(page).nth(index)).toContainText(track.name);
      }
    });

    await test.step('play from the second row', async () => {
      await trackRows(page).nth(1).click();
      const player = page.getByRole('region', { name: 'Player' });
      await expect(player.getByRole('link', { name: TRACKS[1].name })).toBeVisible();
      await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible({ timeout: 10_000 });
      await expect(trackRows(page).nth(1).locator('.playlist-track__name--playing')).toHaveText(
        TRACKS[1].name,
      );
      await expect(trackRows(page).nth(0).locator('.playlist-track__name--playing')).toHaveCount(0);
    });

    await test.step('remove the third track', async () => {
      const third = trackRows(page).nth(2);
      await scrolledIntoView(page, third);
      await third.hover();
      await third.getByRole('button', { name: 'Track options' }).click();
      await page.getByRole('menuitem', { name: 'Remove from Playlist' }).click();
      await expect(trackRows(page)).toHaveCount(2);
      await expect(page.getByRole('region', { name: 'Tracks' })).not.toContainText(TRACKS[2].name);
      await expect(page.getByText('2 tracks', { exact: true })).toBeVisible();
      const stored = await serviceCopy(page, playlistId);
      expect(stored.playlist.items.map((item: { track: { name: string } }) => item.track.name)).toEqual([
        TRACKS[0].name,
        TRACKS[1].name,
      ]);
    });

    await test.step('edit the description to empty', async () => {
      const options = page.getByRole('button', { name: 'Playlist options' });
      await scrolledIntoView(page, options);
      await options.click();
      await page.getByRole('menuitem', { name: 'Edit Playlist' }).click();
      const dialog = page.getByRole('dialog', { name: 'Edit playlist' });
      await expect(dialog.getByRole('textbox', { name: 'Description' })).toHaveValue('Made on the way.');
      await dialog.getByRole('textbox', { name: 'Description' }).fill('');
      await dialog.getByRole('button', { name: 'Save' }).click();
      await expect(dialog).toBeHidden();
      await expect(page.getByText('Made on the way.')).toHaveCount(0);
      await expect(page.locator('meta[name="description"]')).toHaveAttribute(
        'content',
        '2 tracks · playlist on Velko Music',
      );
      const stored = await serviceCopy(page, playlistId);
      expect(stored.playlist.description ?? '').toBe('');
      expect(stored.playlist.name).toBe(name);
    });

    await test.step('delete from the side panel while its page is open', async () => {
      // Arrive on the playlist from another screen, so that going back shows where the entry went.
      await page.goto('/discover');
      await sidePanel(page).getByRole('link', { name }).click();
      await expect.poll(() => pathOf(page)).toBe(`/library/playlists/${playlistId}`);
      await expect(page.getByRole('heading', { level: 1, name })).toBeVisible();

      await sidePanel(page).getByRole('link', { name }).click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Delete Playlist' }).click();
      const confirm = page.getByRole('dialog', { name: 'Delete playlist?' });
      await expect(confirm).toContainText(`“${name}” will be gone for good.`);
      await confirm.getByRole('button', { name: 'Delete', exact: true }).click();

      await expect.poll(() => pathOf(page)).toBe('/library');
      await expect(confirm).toBeHidden();
      await expect(sidePanel(page).getByRole('link', { name })).toHaveCount(0);
      expect((await serviceCopy(page, playlistId)).status).toBe(404);

      await page.goBack();
      await expect.poll(() => pathOf(page)).toBe('/discover');
    });

    await test.step('after a reload the side panel draws from storage before the list arrives', async () => {
      let release: () => void = () => undefined;
      const released = new Promise<void>((resolve) => {
        release = resolve;
      });
      let held = 0;
      await page.route(
        (url) => url.pathname === '/api/me/playlists',
        async (route: Route) => {
          held += 1;
          await released;
          await route.continue();
        },
      );
      // Come back a few minutes later, when the stored list is no longer fresh and is asked for again.
      await page.clock.setSystemTime(Date.now() + STALE_AFTER_MS);
      await page.reload();
      await expect.poll(() => held).toBeGreaterThan(0);
      await expect(sidePanel(page).getByRole('link', { name: DEMO_PLAYLIST })).toBeVisible();
      await expect(sidePanel(page).getByRole('link', { name })).toHaveCount(0);
      await expect(sidePanel(page).getByText('Loading playlists…')).toHaveCount(0);
      const answered = page.waitForResponse(
        (response) => new URL(response.url()).pathname === '/api/me/playlists',
      );
      release();
      expect((await answered).ok()).toBe(true);
      await expect(sidePanel(page).getByRole('link', { name: DEMO_PLAYLIST })).toBeVisible();
      await page.unrouteAll({ behavior: 'wait' });
    });
  });
});
