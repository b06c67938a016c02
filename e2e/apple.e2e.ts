import { expect, test, type Locator, type Page } from '@playwright/test';
import { newListener, recordQueries, signIn } from './support';

// A stand-in Apple Music album found by search; its songs are read from the service.
const ALBUM = { id: '1440000001', title: 'Harbour Lights', typed: 'harbour' };
const PAGE_SIZE = 20;

function chip(page: Page, label: 'Songs' | 'Albums' | 'Artists'): Locator {
  return page.getByRole('group', { name: 'Kind' }).getByRole('button', { name: label, exact: true });
}

function resultLinks(page: Page): Locator {
  return page.getByRole('main').getByRole('listitem').getByRole('link');
}

async function hrefsOf(links: Locator): Promise<string[]> {
  return links.evaluateAll((anchors) => anchors.map((anchor) => anchor.getAttribute('href') ?? ''));
}

/** The names of the album's songs that have a preview clip, in album order, as the service lists them. */
async function playableSongs(page: Page, albumId: string): Promise<string[]> {
  const reply = await page.request.get(`/api/music/apple/albums/${albumId}`);
  expect(reply.ok()).toBe(true);
  const songs = (await reply.json()).result.songs as Array<{ name: string; preview_url?: string | null }>;
  return songs.filter((song) => song.preview_url).map((song) => song.name);
}

test.describe('Apple Music search', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('short text asks to keep typing, and a kind chosen within the pause sends one search for it', async ({
    page,
  }) => {
    const asked = await recordQueries(page, '/api/music/apple/search');
    await page.clock.install();
    await page.goto('/library/apple/search');
    const field = page.getByRole('searchbox', { name: 'Search Apple Music' });
    await expect(field).toBeFocused();
    await expect(chip(page, 'Songs')).toHaveAttribute('aria-pressed', 'true');
    await page.clock.pauseAt(Date.now() + 60_000);

    await field.pressSequentially('h');
    await expect(page.getByText('Keep typing to search.', { exact: true })).toBeVisible();
    await page.clock.runFor(1_000);
    expect(await asked()).toEqual([]);

    await field.pressSequentially('arb');
    await expect(page.getByText('Keep typing to search.', { exact: true })).toHaveCount(0);
    await chip(page, 'Albums').click();
    await expect(chip(page, 'Albums')).toHaveAttribute('aria-pressed', 'true');
    await expect(chip(page, 'Songs')).toHaveAttribute('aria-pressed', 'false');
    await page.clock.runFor(279);
    expect(await asked()).toEqual([]);
    await page.clock.runFor(1);
    const row = resultLinks(page).filter({ hasText: ALBUM.title });
    await expect(row).toHaveAttribute('href', `/albums/apple/${ALBUM.id}`);
    expect(await asked()).toEqual([{ q: 'harb', types: 'albums' }]);

    // Clearing empties the results and sends nothing.
    await page.getByRole('button', { name: 'Clear' }).click();
    await expect(field).toHaveValue('');
    await expect(resultLinks(page)).toHaveCount(0);
    await page.clock.runFor(1_000);
    expect(await asked()).toHaveLength(1);
  });

  test('an album opened from search plays its previews one after another in album order', async ({
    page,
  }) => {
    const previews = await playableSongs(page, ALBUM.id);
    expect(previews.length).toBeGreaterThanOrEqual(2);

    await page.goto('/library/apple/search');
    await page.getByRole('searchbox', { name: 'Search Apple Music' }).fill(ALBUM.typed);
    await chip(page, 'Albums').click();
    await resultLinks(page).filter({ hasText: ALBUM.title }).first().click();
    await expect(page).toHaveURL(new RegExp(`/albums/apple/${ALBUM.id}$`));
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(ALBUM.title);

    await main.getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(player.getByRole('link', { name: previews[0], exact: true })).toBeVisible();
    await player.getByRole('button', { name: 'Queue' }).click();
    const upNext = page.getByRole('region', { name: 'Up Next' }).locator('.player-queue__name');
    await expect(upNext).toHaveText(previews.slice(1));

    // A preview lasts thirty seconds; once the first reaches its end the next one plays.
    await player.getByRole('slider', { name: 'Seek' }).press('End');
    await expect(player.getByRole('link', { name: previews[1], exact: true })).toBeVisible({
      timeout: 15_000,
    });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect(upNext).toHaveText(previews.slice(2));
  });
});

test.describe('Apple Music trending', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('Load more appends the next page, sending the cursor back as its fields', async ({ page }) => {
    const asked = await recordQueries(page, '/api/music/library/songs');
    const firstReply = page.waitForResponse(
      (response) => new URL(response.url()).pathname === '/api/music/library/songs',
    );
    await page.goto('/library/apple/browse');
    await expect(page.getByRole('heading', { level: 1 })).toHaveText('Trending');
    await expect(chip(page, 'Songs')).toHaveAttribute('aria-pressed', 'true');
    const rows = resultLinks(page);
    await expect(rows).toHaveCount(PAGE_SIZE);
    const firstPage = await hrefsOf(rows);
    const pagination = (await (await firstReply).json()).metadata.pagination as {
      nextCursor: string;
      hasMore: boolean;
    };
    expect(pagination.hasMore).toBe(true);

    await page.getByRole('button', { name: 'Load more' }).click();
    await expect.poll(() => rows.count()).toBeGreaterThan(PAGE_SIZE);
    const both = await hrefsOf(rows);
    expect(both.slice(0, PAGE_SIZE)).toEqual(firstPage);
    // The next page brings items not shown yet.
    expect(both.slice(PAGE_SIZE).filter((href) => firstPage.includes(href))).toEqual([]);

    const [first, second] = await asked();
    expect(first).toEqual({ limit: '20', windowDays: '14' });
    const cursor = JSON.parse(pagination.nextCursor) as Record<string, string | number>;
    const cursorFields = Object.fromEntries(
      Object.entries(cursor).map(([key, value]) => [key, String(value)]),
    );
    expect(second).toEqual({ limit: '20', windowDays: '14', ...cursorFields });
  });

  test('a chip sets the filter in the address and lists that kind', async ({ page }) => {
    await page.goto('/library/apple/browse?filter=nonsense');
    await expect(chip(page, 'Songs')).toHaveAttribute('aria-pressed', 'true');
    await chip(page, 'Albums').click();
    await expect(page).toHaveURL(/\/library\/apple\/browse\?filter=albums$/);
    await expect(chip(page, 'Albums')).toHaveAttribute('aria-pressed', 'true');
    const first = resultLinks(page).first();
    await expect(first).toHaveAttribute('href', /^\/albums\/apple\/[^/]+$/);
    await first.click();
    await expect(page.getByRole('main').getByRole('heading', { level: 1 })).toBeVisible();
  });
});

// Records only the journeys below change: each marks them as a listener of its own, and the artist's
// discography is loaded once per stand-in run.
const MARKED_ALBUM = { id: '1441000000', title: 'Amber Signal' };
const FOLLOWED_ARTIST = { id: '900009', name: 'Glass Orchard Club' };
const PARTIAL_ARTIST = { id: '900007', name: 'Lumen Drift' };

/** A toggle of the collection pages: its text stays, its pressed state tells whether it is on. */
function markButton(page: Page, name: RegExp | string): Locator {
  return page.getByRole('main').getByRole('button', { name, exact: typeof name === 'string' });
}

function isPost(path: string) {
  return (response: { url(): string; request(): { method(): string } }) =>
    new URL(response.url()).pathname === path && response.request().method() === 'POST';
}

test.describe('Apple Music marks and discography', () => {
  test.beforeEach(async ({ page }) => {
    await newListener(page.request);
  });

  for (const mark of [
    { name: 'Like', verbs: ['like', 'unlike'] },
    { name: 'Save', verbs: ['save', 'unsave'] },
  ] as const) {
    test(`${mark.name} on an album reaches the service and is kept over a reload`, async ({ page }) => {
      await page.goto(`/albums/apple/${MARKED_ALBUM.id}`);
      await expect(page.getByRole('heading', { level: 1 })).toHaveText(MARKED_ALBUM.title);
      const button = markButton(page, mark.name);
      await expect(button).toHaveAttribute('aria-pressed', 'false');

      const albumId = `cat_album_${MARKED_ALBUM.id}`;
      const sent = page.waitForResponse(isPost(`/api/music/albums/${albumId}/${mark.verbs[0]}`));
      await button.click();
      await expect(button).toHaveAttribute('aria-pressed', 'true');
      expect((await sent).ok()).toBe(true);

      await page.reload();
      await expect(page.getByRole('heading', { level: 1 })).toHaveText(MARKED_ALBUM.title);
      await expect(button).toHaveAttribute('aria-pressed', 'true');

      const undone = page.waitForResponse(isPost(`/api/music/albums/${albumId}/${mark.verbs[1]}`));
      await button.click();
      expect((await undone).ok()).toBe(true);
      await expect(button).toHaveAttribute('aria-pressed', 'false');
    });
  }

  test('Follow on an artist reads Following and is kept over a reload', async ({ page }) => {
    await page.goto(`/artists/apple/${FOLLOWED_ARTIST.id}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(FOLLOWED_ARTIST.name);
    await expect(markButton(page, 'Follow')).toHaveAttribute('aria-pressed', 'false');

    const sent = page.waitForResponse(isPost(`/api/music/artists/cat_artist_${FOLLOWED_ARTIST.id}/follow`));
    await markButton(page, 'Follow').click();
    await expect(markButton(page, 'Following')).toHaveAttribute('aria-pressed', 'true');
    expect((await sent).ok()).toBe(true);

    await page.reload();
    await expect(markButton(page, 'Following')).toHaveAttribute('aria-pressed', 'true');
    const undone = page.waitForResponse(
      isPost(`/api/music/artists/cat_artist_${FOLLOWED_ARTIST.id}/unfollow`),
    );
    await markButton(page, 'Following').click();
    expect((await undone).ok()).toBe(true);
    await expect(markButton(page, 'Follow')).toHaveAttribute('aria-pressed', 'false');
  });

  test('Load discography adds the albums the stand-in did not hold yet', async ({ page }) => {
    await page.goto(`/artists/apple/${PARTIAL_ARTIST.id}`);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(PARTIAL_ARTIST.name);
    const albums = page
      .getByRole('main')
      .locator('section')
      .filter({ has: page.getByRole('heading', { name: 'Albums', exact: true }) })
      .getByRole('link');
    const before = await albums.count();

    const loaded = page.waitForResponse(
      isPost(`/api/music/apple/artists/${PARTIAL_ARTIST.id}/load-discography`),
    );
    await markButton(page, 'Load discography').click();
    expect((await loaded).ok()).toBe(true);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(PARTIAL_ARTIST.name);
    await expect.poll(() => albums.count()).toBeGreaterThan(before);
    await expect(markButton(page, 'Load discography')).toHaveCount(0);
  });
});

test.describe('Apple Music routes with awkward ids', () => {
  const routes = [
    { page: 'an album', path: '/albums/apple/', asks: '/api/music/apple/albums/' },
    { page: 'an artist', path: '/artists/apple/', asks: '/api/music/apple/artists/' },
    { page: 'a song', path: '/tracks/apple/', asks: '/api/music/apple/songs/' },
  ];
  for (const route of routes) {
    for (const id of ['a/b', 'no such id 100%']) {
      test(`${route.page} id "${id}" is asked for encoded and its failure is shown in place`, async ({
        page,
      }) => {
        await signIn(page.request);
        const errors: string[] = [];
        page.on('pageerror', (error) => errors.push(error.message));
        const asked = page.waitForRequest((request) =>
          new URL(request.url()).pathname.startsWith(route.asks),
        );
        await page.goto(`${route.path}${encodeURIComponent(id)}`);
        expect(new URL((await asked).url()).pathname).toBe(`${route.asks}${encodeURIComponent(id)}`);
        await expect(page.getByRole('main').getByRole('alert')).toHaveText(/\S/);
        expect(errors).toEqual([]);
      });
    }
  }
});
