import { expect, test, type Locator, type Page } from '@playwright/test';
import { signIn } from './support';

// Demo catalogue records the journeys open.
const TRACK_ID = 'trk_low_tide';
const TRACK_TITLE = 'Low Tide';
const TRACK_ARTIST = 'Marisol Vega';
const TRACK_ARTIST_USERNAME = 'marisol';
// Released 2025-06-13, 8000 ms long, 92.4 BPM, not explicit.
const TRACK_META = '2025 · 0:08 · 92 BPM';
const RELEASE_ID = 'rel_tidal_lines';
const RELEASE_TITLE = 'Tidal Lines';

function likeButton(page: Page): Locator {
  return page.getByRole('main').getByRole('button', { name: /^(Like|Unlike)$/ });
}

/** The like button's state as drawn: pressed, and the count beside the heart. */
async function likeState(page: Page): Promise<{ liked: boolean; count: number }> {
  const button = likeButton(page);
  const pressed = await button.getAttribute('aria-pressed');
  const text = (await button.innerText()).trim();
  if (!/^\d+$/.test(text)) throw new Error(`the like button shows no count: "${text}"`);
  return { liked: pressed === 'true', count: Number(text) };
}

function isFlagPost(flag: 'like' | 'unlike') {
  return (response: { url(): string; request(): { method(): string } }) =>
    response.url().endsWith(`/api/music/velko/songs/${TRACK_ID}/${flag}`) &&
    response.request().method() === 'POST';
}

test.describe('track page', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('shows the title, the linked artist line and the meta line of an own track', async ({ page }) => {
    await page.goto(`/tracks/${TRACK_ID}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    await expect(page).toHaveTitle(`${TRACK_TITLE} · Velko Music`);

    const artist = main.getByRole('link', { name: TRACK_ARTIST, exact: true });
    await expect(artist).toHaveAttribute('href', `/u/${TRACK_ARTIST_USERNAME}`);
    await expect(main.getByText(TRACK_META, { exact: true })).toBeVisible();

    await expect(main.getByRole('button', { name: 'Play', exact: true })).toBeEnabled();
    await expect(main.getByRole('button', { name: 'Add to playlist' })).toBeVisible();
    // An own track links to its lyrics, never to Apple Music.
    await expect(main.getByRole('link', { name: 'Open in Apple Music' })).toHaveCount(0);
  });

  test('a like shows at once with the count, reaches the service and survives a reload', async ({ page }) => {
    await page.goto(`/tracks/${TRACK_ID}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    const before = await likeState(page);
    const flip = before.liked ? 'unlike' : 'like';
    const expected = { liked: !before.liked, count: before.liked ? before.count - 1 : before.count + 1 };

    // Hold the service's answer back so that only an optimistic update can change the button.
    let release: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route(`**/api/music/velko/songs/${TRACK_ID}/${flip}`, async (route) => {
      await held;
      await route.continue();
    });
    const sent = page.waitForResponse(isFlagPost(flip));
    await likeButton(page).click();
    await expect(likeButton(page)).toHaveAttribute('aria-pressed', String(expected.liked));
    expect(await likeState(page)).toEqual(expected);
    release();
    expect((await sent).ok()).toBe(true);
    await page.unroute(`**/api/music/velko/songs/${TRACK_ID}/${flip}`);

    await page.reload();
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    await expect(likeButton(page)).toHaveAttribute('aria-pressed', String(expected.liked));
    expect(await likeState(page)).toEqual(expected);

    // Put the demo listener's like back as it was for the other journeys.
    const undo = before.liked ? 'like' : 'unlike';
    const undone = page.waitForResponse(isFlagPost(undo));
    await likeButton(page).click();
    expect((await undone).ok()).toBe(true);
    expect(await likeState(page)).toEqual(before);
  });

  test('a refused like puts the heart and the count back', async ({ page }) => {
    await page.goto(`/tracks/${TRACK_ID}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    const before = await likeState(page);
    const flip = before.liked ? 'unlike' : 'like';
    await page.route(`**/api/music/velko/songs/${TRACK_ID}/${flip}`, (route) =>
      route.fulfill({
        status: 500,
        contentType: 'application/json',
        body: JSON.stringify({ success: false, error: { message: 'Unavailable', code: 'INTERNAL' } }),
      }),
    );
    const refused = page.waitForResponse(isFlagPost(flip));
    await likeButton(page).click();
    await refused;
    await expect(likeButton(page)).toHaveAttribute('aria-pressed', String(before.liked));
    expect(await likeState(page)).toEqual(before);
  });

  test('Share without a share sheet copies the track link and says so for a moment', async ({
    page,
    context,
    baseURL,
  }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseURL });
    // Take the system share sheet away so that the clipboard is used.
    await page.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, 'share', { value: undefined, configurable: true });
    });
    await page.clock.install();
    await page.goto(`/tracks/${TRACK_ID}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    // Stop the page's clock so that only the test moves the hint's timer on.
    await page.clock.pauseAt(Date.now() + 60_000);

    await page.getByRole('main').getByRole('button', { name: 'Share' }).click();
    const hint = page.getByRole('status').filter({ hasText: 'Link copied' });
    await expect(hint).toHaveText('Link copied');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(`${baseURL}/tracks/${TRACK_ID}`);

    await page.clock.runFor(1_700);
    await expect(hint).toBeVisible();
    await page.clock.runFor(200);
    await expect(hint).toHaveCount(0);
  });

  test('the lyrics link opens the lyrics of the track with its title and artist', async ({ page }) => {
    await page.goto(`/tracks/${TRACK_ID}`);
    await page.getByRole('main').getByRole('link', { name: 'Lyrics' }).click();
    await expect(page).toHaveURL(new RegExp(`/tracks/${TRACK_ID}/lyrics$`));
    await expect(page.getByRole('heading', { level: 1 })).toHaveText('Lyrics');
    await expect(page.getByText(`${TRACK_TITLE} · ${TRACK_ARTIST}`, { exact: true })).toBeVisible();
  });

  for (const missing of ['trk_does_not_exist', 'trk with space', 'trk/with/slash']) {
    test(`an unknown track id (${missing}) asks the service with the id encoded and shows the failure`, async ({
      page,
    }) => {
      const asked = page.waitForRequest((request) => request.url().includes('/api/music/velko/songs/'));
      await page.goto(`/tracks/${encodeURIComponent(missing)}`);
      expect(new URL((await asked).url()).pathname).toBe(
        `/api/music/velko/songs/${encodeURIComponent(missing)}`,
      );

      const main = page.getByRole('main');
      await expect(main.getByRole('alert')).toHaveText(/not found/i);
      await expect(main.getByRole('button', { name: 'Try again' })).toBeVisible();
      await expect(main.getByRole('button', { name: 'Back' })).toBeVisible();
      await expect(main.getByRole('heading', { level: 1 })).toHaveCount(0);
      await expect(page).toHaveTitle('Track · Velko Music');
    });
  }
});

test.describe('release page', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('lists the release and Play starts its first track in the player', async ({ page }) => {
    await page.goto(`/albums/velko/${RELEASE_ID}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(RELEASE_TITLE);
    await expect(main.getByRole('link', { name: TRACK_ARTIST, exact: true })).toHaveAttribute(
      'href',
      `/u/${TRACK_ARTIST_USERNAME}`,
    );
    await expect(main.getByText('album · 2025 · 3 tracks', { exact: true })).toBeVisible();

    const rows = main.getByRole('listitem').getByRole('link');
    await expect(rows).toHaveCount(3);
    await expect(rows.first()).toHaveAttribute('href', `/tracks/${TRACK_ID}`);
    await expect(rows.first()).toContainText(TRACK_TITLE);

    await main.getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(player.getByRole('link', { name: TRACK_TITLE })).toBeVisible();
  });
});
