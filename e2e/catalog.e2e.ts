import { expect, test, type Locator, type Page } from '@playwright/test';
import { describedText, newListener, signIn } from './support';

// Demo catalogue records the journeys open.
const TRACK_ID = 'trk_low_tide';
const TRACK_TITLE = 'Low Tide';
const TRACK_ARTIST = 'Marisol Vega';
const TRACK_ARTIST_USERNAME = 'marisol';
// Released 2025-06-13, 147,454 ms long (56 bars at 92.4 BPM and a two-second tail), not explicit.
const TRACK_META = '2025 · 2:27 · 92 BPM';
const RELEASE_ID = 'rel_tidal_lines';
const RELEASE_TITLE = 'Tidal Lines';

/** The two viewer toggles of the track page: accessible names and the service's verbs. */
const toggles = [
  { off: 'Like', on: 'Unlike', set: 'like', unset: 'unlike' },
  { off: 'Save', on: 'Unsave', set: 'save', unset: 'unsave' },
] as const;
type Toggle = (typeof toggles)[number];

function toggleButton(page: Page, toggle: Toggle): Locator {
  // The track's own toggles, not the Like buttons of the comments further down the page.
  return page
    .getByRole('main')
    .locator('.catalog-actions')
    .getByRole('button', { name: new RegExp(`^(${toggle.off}|${toggle.on})$`) });
}

/** A toggle's state as drawn: its name and pressed state must agree, and the count beside it. */
async function toggleState(page: Page, toggle: Toggle): Promise<{ on: boolean; count: number }> {
  const button = toggleButton(page, toggle);
  const pressed = (await button.getAttribute('aria-pressed')) === 'true';
  const name = (await button.getAttribute('aria-label')) ?? '';
  if (name !== (pressed ? toggle.on : toggle.off))
    throw new Error(`"${name}" does not match pressed=${pressed}`);
  const text = (await describedText(button)).trim();
  if (!/^\d+$/.test(text)) throw new Error(`the ${toggle.off} button shows no count: "${text}"`);
  return { on: pressed, count: Number(text) };
}

function flagPath(verb: string): string {
  return `/api/music/velko/songs/${TRACK_ID}/${verb}`;
}

function isFlagPost(verb: string) {
  return (response: { url(): string; request(): { method(): string } }) =>
    new URL(response.url()).pathname === flagPath(verb) && response.request().method() === 'POST';
}

/** Requests of the track's detail (its lyrics and actions are other paths). */
function countDetailRequests(page: Page): () => number {
  let count = 0;
  page.on('request', (request) => {
    if (
      request.method() === 'GET' &&
      new URL(request.url()).pathname === `/api/music/velko/songs/${TRACK_ID}`
    )
      count += 1;
  });
  return () => count;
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

  for (const toggle of toggles) {
    test(`${toggle.off} changes at once with its count, reaches the service and survives a reload`, async ({
      page,
    }) => {
      // Marks as a listener of its own (the sign-up replaces the demo session), so that the state and
      // the count it reads back move only by its own presses.
      await newListener(page.request);
      await page.goto(`/tracks/${TRACK_ID}`);
      await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
      const before = await toggleState(page, toggle);
      expect(before.on).toBe(false);
      const expected = { on: true, count: before.count + 1 };

      // Hold the service's answer back so that only an optimistic update can change the button.
      let release: () => void = () => {};
      const held = new Promise<void>((resolve) => (release = resolve));
      await page.route(`**${flagPath(toggle.set)}`, async (route) => {
        await held;
        await route.continue();
      });
      const sent = page.waitForResponse(isFlagPost(toggle.set));
      await toggleButton(page, toggle).click();
      await expect(toggleButton(page, toggle)).toHaveAttribute('aria-pressed', String(expected.on));
      expect(await toggleState(page, toggle)).toEqual(expected);
      release();
      expect((await sent).ok()).toBe(true);
      await page.unroute(`**${flagPath(toggle.set)}`);

      await page.reload();
      await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
      await expect(toggleButton(page, toggle)).toHaveAttribute('aria-pressed', String(expected.on));
      expect(await toggleState(page, toggle)).toEqual(expected);

      // A second press takes the mark back.
      const undo = page.waitForResponse(isFlagPost(toggle.unset));
      await toggleButton(page, toggle).click();
      expect((await undo).ok()).toBe(true);
      expect(await toggleState(page, toggle)).toEqual(before);
    });

    test(`a refused ${toggle.off} puts the button and the count back`, async ({ page }) => {
      await page.goto(`/tracks/${TRACK_ID}`);
      await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
      const before = await toggleState(page, toggle);
      const verb = before.on ? toggle.unset : toggle.set;
      await page.route(`**${flagPath(verb)}`, (route) =>
        route.fulfill({
          status: 500,
          contentType: 'application/json',
          body: JSON.stringify({ success: false, error: { message: 'Unavailable', code: 'INTERNAL' } }),
        }),
      );
      const refused = page.waitForResponse(isFlagPost(verb));
      await toggleButton(page, toggle).click();
      await refused;
      await expect(toggleButton(page, toggle)).toHaveAttribute('aria-pressed', String(before.on));
      expect(await toggleState(page, toggle)).toEqual(before);
    });
  }

  test('coming back to a track within a short while shows it from memory without asking again', async ({
    page,
  }) => {
    const detailRequests = countDetailRequests(page);
    await page.goto(`/tracks/${TRACK_ID}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    expect(detailRequests()).toBe(1);

    await page.getByRole('main').getByRole('link', { name: 'Lyrics' }).click();
    await expect(page).toHaveURL(new RegExp(`/tracks/${TRACK_ID}/lyrics$`));
    await page.goBack();
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);
    await expect(page.getByRole('main').getByText(TRACK_META, { exact: true })).toBeVisible();
    // A reload would be sent right after the page draws; give its request event time to arrive.
    await page.waitForTimeout(500);
    expect(detailRequests()).toBe(1);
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

  test('Share with a share sheet hands it the title and the link and copies nothing', async ({
    page,
    baseURL,
  }) => {
    await page.addInitScript(() => {
      const shared: unknown[] = [];
      (window as unknown as { __shared: unknown[] }).__shared = shared;
      Object.defineProperty(Navigator.prototype, 'share', {
        value: (data: unknown) => {
          shared.push(data);
          return Promise.resolve();
        },
        configurable: true,
      });
    });
    await page.goto(`/tracks/${TRACK_ID}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK_TITLE);

    await page.getByRole('main').getByRole('button', { name: 'Share' }).click();
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { __shared: unknown[] }).__shared))
      .toEqual([{ title: TRACK_TITLE, url: `${baseURL}/tracks/${TRACK_ID}` }]);
    await expect(page.getByText('Link copied')).toHaveCount(0);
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
      await expect(main.getByRole('button', { name: 'Back' })).toBeVisible();

      // Try again asks once more even though the failure is recent.
      const again = page.waitForRequest((request) => request.url().includes('/api/music/velko/songs/'));
      await main.getByRole('button', { name: 'Try again' }).click();
      expect(new URL((await again).url()).pathname).toBe(
        `/api/music/velko/songs/${encodeURIComponent(missing)}`,
      );
      await expect(main.getByRole('alert')).toHaveText(/not found/i);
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

// Stand-in Apple Music album with three songs, the last one without a preview clip.
const APPLE_ALBUM_ID = '1440000001';
const APPLE_ALBUM_TITLE = 'Harbour Lights';
const APPLE_PREVIEWS = ['Harbour Lights', 'Lantern Song'];
const APPLE_ARTIST = { id: '900001', name: 'The Harbour Choir' };
// Its songs as the stand-in ranks them; Tidewater has no preview clip.
const APPLE_ARTIST_PREVIEWS = ['Small Hours', 'Four in the Morning', 'Harbour Lights', 'Lantern Song'];
const APPLE_ARTIST_ALBUMS = [
  { id: '1440000002', name: 'Small Hours' },
  { id: '1440000001', name: 'Harbour Lights' },
] as const;
// An artist whose full discography the stand-in has not fetched yet.
const APPLE_ARTIST_PARTIAL = { id: '900002', name: 'Copperline' };
const APPLE_SONG_WITHOUT_PREVIEW = { id: '1440000103', name: 'Tidewater' };

test.describe('Apple Music album, artist and track pages', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('Play queues only the songs with a preview, in album order', async ({ page }) => {
    await page.goto(`/albums/apple/${APPLE_ALBUM_ID}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(APPLE_ALBUM_TITLE);
    await expect(main.getByRole('link', { name: APPLE_ARTIST.name, exact: true })).toHaveAttribute(
      'href',
      `/artists/apple/${APPLE_ARTIST.id}`,
    );
    await expect(main.getByText('2023 · 3 tracks · Apple Music', { exact: true })).toBeVisible();
    const rows = main.getByRole('listitem').getByRole('link');
    await expect(rows).toHaveCount(3);
    await expect(rows.nth(2)).toHaveAttribute('href', `/tracks/apple/${APPLE_SONG_WITHOUT_PREVIEW.id}`);

    await main.getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(player.getByRole('link', { name: APPLE_PREVIEWS[0] })).toBeVisible();

    await player.getByRole('button', { name: 'Queue' }).click();
    const upNext = page.getByRole('region', { name: 'Up Next' });
    await expect(upNext.locator('.player-queue__name')).toHaveText(APPLE_PREVIEWS.slice(1));
  });

  test('a song without a preview offers a disabled Preview and the Apple Music link', async ({ page }) => {
    await page.goto(`/tracks/apple/${APPLE_SONG_WITHOUT_PREVIEW.id}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(APPLE_SONG_WITHOUT_PREVIEW.name);
    await expect(main.getByRole('button', { name: 'Preview', exact: true })).toBeDisabled();
    await expect(main.getByRole('link', { name: APPLE_ALBUM_TITLE, exact: true })).toHaveAttribute(
      'href',
      `/albums/apple/${APPLE_ALBUM_ID}`,
    );
    const outside = main.getByRole('link', { name: 'Open in Apple Music' });
    await expect(outside).toHaveAttribute('href', new RegExp(`/us/song/${APPLE_SONG_WITHOUT_PREVIEW.id}$`));
    await expect(outside).toHaveAttribute('target', '_blank');
    await expect(outside).toHaveAttribute('rel', /noreferrer/);
  });
  test('the artist page lists top songs and albums, and Play queues every song with a preview', async ({
    page,
  }) => {
    await page.goto(`/artists/apple/${APPLE_ARTIST.id}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(APPLE_ARTIST.name);
    await expect(main.getByText('Apple Music Artist', { exact: true })).toBeVisible();
    await expect(main.getByRole('button', { name: 'Load discography' })).toHaveCount(0);

    const albums = main.locator('section').filter({ has: page.getByRole('heading', { name: 'Albums' }) });
    const albumLinks = albums.getByRole('link');
    await expect(albumLinks).toHaveCount(APPLE_ARTIST_ALBUMS.length);
    for (const [index, album] of APPLE_ARTIST_ALBUMS.entries()) {
      await expect(albumLinks.nth(index)).toHaveAttribute('href', `/albums/apple/${album.id}`);
      await expect(albumLinks.nth(index)).toContainText(album.name);
    }

    await main.getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(player.getByRole('link', { name: APPLE_ARTIST_PREVIEWS[0] })).toBeVisible();
    await player.getByRole('button', { name: 'Queue' }).click();
    await expect(page.getByRole('region', { name: 'Up Next' }).locator('.player-queue__name')).toHaveText(
      APPLE_ARTIST_PREVIEWS.slice(1),
    );

    await albumLinks.first().click();
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(APPLE_ARTIST_ALBUMS[0].name);
  });

  test('an artist without the full discography offers to load it', async ({ page }) => {
    await page.goto(`/artists/apple/${APPLE_ARTIST_PARTIAL.id}`);
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(APPLE_ARTIST_PARTIAL.name);
    await expect(main.getByRole('button', { name: 'Load discography' })).toBeEnabled();
  });
});
