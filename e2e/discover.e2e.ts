import { expect, test, type Locator, type Page } from '@playwright/test';
import { describedText, newListener, recordQueries, signIn } from './support';

// The journey that likes a track does so as a listener of its own, on a track no other journey marks.
const TRACK = { id: 'trk_glass_garden', title: 'Glass Garden', typed: 'glass gar' };
/** The full search's groups in display order, with the reply's list each is drawn from. */
const GROUPS = [
  { heading: 'Profiles', list: 'profiles' },
  { heading: 'Artists', list: 'artists' },
  { heading: 'Velko Songs', list: 'velkoTracks' },
  { heading: 'Songs', list: 'tracks' },
  { heading: 'Albums', list: 'albums' },
  { heading: 'Playlists', list: 'playlists' },
] as const;
const RAILS = [
  { heading: 'For You', list: 'forYou' },
  { heading: 'Trending on Velko', list: 'trendingVelkoTracks' },
  { heading: 'New Releases', list: 'newVelkoReleases' },
  { heading: 'Featured Playlists', list: 'featuredPlaylists' },
  { heading: 'Popular Creators', list: 'popularProfiles' },
] as const;

type SearchResults = Record<string, unknown[] | undefined>;

/** The groups a search reply's lists should be drawn as, in display order. */
function groupsFor(results: SearchResults) {
  return GROUPS.filter((group) => (results[group.list]?.length ?? 0) > 0);
}

function searchField(page: Page): Locator {
  return page.getByRole('searchbox', { name: 'Search' });
}

/** A suggestion row by its type label and exact title. */
function suggestionRow(page: Page, label: string, title: string): Locator {
  return page
    .getByRole('main')
    .getByRole('listitem')
    .getByRole('button')
    .filter({ has: page.getByText(label, { exact: true }) })
    .filter({ has: page.getByText(title, { exact: true }) });
}

function groupSection(page: Page, heading: string): Locator {
  return page
    .getByRole('main')
    .locator('section')
    .filter({ has: page.getByRole('heading', { level: 2, name: heading, exact: true }) });
}

function likeButton(page: Page): Locator {
  return page.getByRole('main').getByRole('button', { name: /^(Like|Unlike)$/ });
}

async function likeState(page: Page): Promise<{ on: boolean; count: number }> {
  const button = likeButton(page);
  const on = (await button.getAttribute('aria-pressed')) === 'true';
  expect(await button.getAttribute('aria-label')).toBe(on ? 'Unlike' : 'Like');
  // The count stands beside the button and describes it.
  const count = (await describedText(button)).trim();
  expect(count).toMatch(/^\d+$/);
  return { on, count: Number(count) };
}

test.describe('discover search', () => {
  test('one suggestion request goes out 220 ms after the last keystroke, for the whole text', async ({
    page,
  }) => {
    await signIn(page.request);
    const asked = await recordQueries(page, '/api/search/suggestions');
    await page.clock.install();
    await page.goto('/discover');
    await searchField(page).click();
    await expect(
      page.getByText('Search for artists, songs, playlists, and profiles.', { exact: true }),
    ).toBeVisible();
    // From here on only the test moves the page's timers.
    await page.clock.pauseAt(Date.now() + 60_000);

    await searchField(page).pressSequentially('g');
    await expect(page.getByText('Keep typing to see suggestions.', { exact: true })).toBeVisible();
    await page.clock.runFor(1_000);
    expect(await asked()).toEqual([]);

    await searchField(page).pressSequentially('lass');
    await expect(page.getByText('Finding suggestions…', { exact: true })).toBeVisible();
    await page.clock.runFor(219);
    expect(await asked()).toEqual([]);
    await page.clock.runFor(1);
    await expect(suggestionRow(page, 'Velko Song', TRACK.title)).toBeVisible();
    expect(await asked()).toEqual([{ q: 'glass', limit: '12' }]);
  });

  test('a velko track found by its suggestion plays, and its like is kept over a reload', async ({
    page,
  }) => {
    await newListener(page.request);
    await page.goto('/discover');
    await searchField(page).click();
    await searchField(page).pressSequentially(TRACK.typed);
    const row = suggestionRow(page, 'Velko Song', TRACK.title);
    await row.click();
    await expect(page).toHaveURL(new RegExp(`/tracks/${TRACK.id}$`));
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(TRACK.title);

    await main.getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('link', { name: TRACK.title })).toBeVisible();
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    const seek = player.getByRole('slider', { name: 'Seek' });
    await expect
      .poll(async () => Number(await seek.getAttribute('aria-valuenow')), { timeout: 10_000 })
      .toBeGreaterThanOrEqual(2);

    const before = await likeState(page);
    expect(before.on).toBe(false);
    const sent = page.waitForResponse(
      (response) =>
        new URL(response.url()).pathname === `/api/music/velko/songs/${TRACK.id}/like` &&
        response.request().method() === 'POST',
    );
    await likeButton(page).click();
    expect((await sent).ok()).toBe(true);
    const liked = { on: true, count: before.count + 1 };
    expect(await likeState(page)).toEqual(liked);

    await page.reload();
    await expect(main.getByRole('heading', { level: 1 })).toHaveText(TRACK.title);
    await expect(likeButton(page)).toHaveAttribute('aria-pressed', String(liked.on));
    expect(await likeState(page)).toEqual(liked);

    // A second press takes the like back.
    await likeButton(page).click();
    await expect(likeButton(page)).toHaveAttribute('aria-pressed', 'false');
    expect(await likeState(page)).toEqual(before);
  });

  test('Enter lists the groups the service found, in order, and a Velko song opens its page', async ({
    page,
  }) => {
    await signIn(page.request);
    await page.goto('/discover');
    await searchField(page).fill('glass');
    // Journeys beside this one add listeners and playlists: the groups are read from the page's own answer.
    const answered = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/search');
    await searchField(page).press('Enter');
    const reply = await answered;
    expect(reply.ok()).toBe(true);
    const results = (await reply.json()).result.results as SearchResults;
    const expected = groupsFor(results);
    expect(expected.length).toBeGreaterThanOrEqual(2);
    const headings = page.getByRole('main').getByRole('heading', { level: 2 });
    await expect(headings).toHaveText(expected.map((group) => group.heading));
    for (const group of expected) {
      await expect(groupSection(page, group.heading).getByRole('listitem')).toHaveCount(
        results[group.list]!.length,
      );
    }

    await groupSection(page, 'Velko Songs').getByRole('button').filter({ hasText: TRACK.title }).click();
    await expect(page).toHaveURL(new RegExp(`/tracks/${TRACK.id}$`));
    await expect(page.getByRole('heading', { level: 1 })).toHaveText(TRACK.title);
  });

  test('the results stay while the text is what was searched, and typing goes back to suggestions', async ({
    page,
  }) => {
    await signIn(page.request);
    await page.goto('/discover');
    await searchField(page).fill('glass');
    await searchField(page).press('Enter');
    await expect(groupSection(page, 'Velko Songs')).toBeVisible();
    // A trailing space leaves the trimmed text as searched.
    await searchField(page).press('Space');
    await expect(groupSection(page, 'Velko Songs')).toBeVisible();
    await searchField(page).press('Backspace');
    await searchField(page).press('Backspace');
    await expect(page.getByRole('main').getByRole('heading', { level: 2 })).toHaveCount(0);
    await expect(suggestionRow(page, 'Velko Song', TRACK.title)).toBeVisible();
  });

  test('a badge suggestion runs a full search for its title and the field keeps what was typed', async ({
    page,
  }) => {
    await signIn(page.request);
    const asked = await recordQueries(page, '/api/search');
    await page.goto('/discover');
    await searchField(page).click();
    await searchField(page).pressSequentially('nigh');
    const badge = page
      .getByRole('main')
      .getByRole('listitem')
      .getByRole('button')
      .filter({ has: page.getByText('Badge', { exact: true }) })
      .first();
    const title = (await badge.locator('.catalog-row__text > span').nth(1).innerText()).trim();
    const answered = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/search');
    await badge.click();
    const results = ((await (await answered).json()).result.results ?? {}) as SearchResults;
    expect(await asked()).toEqual([{ q: title, perTypeLimit: '10' }]);
    await expect(searchField(page)).toHaveValue('nigh');
    const expected = groupsFor(results);
    expect(expected.length).toBeGreaterThan(0);
    await expect(page.getByRole('main').getByRole('heading', { level: 2 })).toHaveText(
      expected.map((group) => group.heading),
    );

    // The next keystroke drops those results and goes back to suggestions.
    await searchField(page).press('End');
    await searchField(page).press('t');
    await expect(searchField(page)).toHaveValue('night');
    await expect(page.getByRole('main').getByRole('heading', { level: 2 })).toHaveCount(0);
    await expect(page.getByRole('main').getByRole('listitem').first()).toBeVisible();
  });

  const awkward = [
    { name: 'double quotes', text: '"glass garden"' },
    { name: 'percent signs', text: '100% glass %25' },
    { name: 'a single quote and SQL', text: "o'brien'; drop table tracks; --" },
    { name: 'underscores and backslashes', text: 'gl_ss \\ %_' },
    { name: '500 characters', text: 'glass '.repeat(84).slice(0, 500) },
  ];
  for (const { name, text } of awkward) {
    test(`a search text with ${name} is sent whole and answers without an error`, async ({ page }) => {
      await signIn(page.request);
      const asked = await recordQueries(page, '/api/search');
      await page.goto('/discover');
      await searchField(page).fill(text);
      const answered = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/search');
      await searchField(page).press('Enter');
      const reply = await answered;
      expect(reply.status()).toBe(200);
      expect(await asked()).toEqual([{ q: text.trim(), perTypeLimit: '10' }]);

      const main = page.getByRole('main');
      await expect(main.getByText('Searching…', { exact: true })).toHaveCount(0);
      await expect(main.getByRole('alert')).toHaveCount(0);
      const answer = (await reply.json()).result as { query: string; results: SearchResults };
      const expected = groupsFor(answer.results);
      const headings = main.getByRole('heading', { level: 2 });
      if (expected.length > 0) await expect(headings).toHaveText(expected.map((group) => group.heading));
      else {
        await expect(headings).toHaveCount(0);
        await expect(main.getByText(`No results for “${answer.query}”.`, { exact: true })).toBeVisible();
      }
    });
  }
});

test.describe('discover rails', () => {
  test('every rail the service prepares is drawn with its entries and opens its pages', async ({ page }) => {
    await signIn(page.request);
    // Journeys beside this one like, play and publish, which moves every rail: the rails are read from
    // the answer the page itself was given.
    const answered = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/discover');
    await page.goto('/discover');
    const reply = await answered;
    expect(reply.ok()).toBe(true);
    const sections = (await reply.json()).result.sections as Record<string, Array<{ id: string }> | null>;

    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 2 })).toHaveText(RAILS.map((rail) => rail.heading));
    for (const rail of RAILS) {
      const entries = sections[rail.list] ?? [];
      expect(entries.length, rail.list).toBeGreaterThan(0);
      await expect(groupSection(page, rail.heading).locator('.catalog-tile')).toHaveCount(entries.length);
    }
    await expect(main.getByRole('button').filter({ hasText: 'Artist Spotlight' })).toBeVisible();

    const firstForYou = sections.forYou![0]!;
    const tile = groupSection(page, 'For You').getByRole('link').first();
    await expect(tile).toHaveAttribute('href', `/tracks/${encodeURIComponent(firstForYou.id)}`);

    // Search mode hides the rails; Cancel brings them back without asking the service again.
    let discoverRequests = 0;
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/api/discover') discoverRequests += 1;
    });
    await page.getByRole('searchbox', { name: 'Search' }).click();
    await expect(main.getByRole('heading', { level: 2 })).toHaveCount(0);
    await main.getByRole('button', { name: 'Cancel' }).click();
    await expect(main.getByRole('heading', { level: 2 })).toHaveText(RAILS.map((rail) => rail.heading));
    expect(discoverRequests).toBe(0);

    await tile.click();
    await expect(page).toHaveURL(new RegExp(`/tracks/${encodeURIComponent(firstForYou.id)}$`));
  });
});
