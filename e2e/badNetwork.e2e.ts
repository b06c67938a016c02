import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { composer, directConversation, messageRows, newChatter, type Chatter } from './chatters';
import { FaultyNetwork } from './faultyNetwork';
import { musicNow, PLAYER_OUTPUT_KEY, watchMusicOutput } from './musicOutput';
import { newListener, requestMarker } from './support';

// The request limit of the interface's settings, and the frame's line while offline.
const REQUEST_LIMIT_MS = 15_000;
const OFFLINE_LINE = 'No connection. Trying again…';
const COMMENTED_TRACK = 'trk_demo_porch_sketch';
const PLAYED_TRACK = 'trk_low_tide';
// The player's limit for media that stops moving on.
const MEDIA_STALL_MS = 10_000;

const base = Number(process.env.VELKO_E2E_PORT ?? 8797);
let network: FaultyNetwork;
const contexts: BrowserContext[] = [];

test.describe.configure({ mode: 'serial' });

test.beforeAll(async () => {
  network = await FaultyNetwork.start(base + 20, base + 21);
});

test.afterAll(async () => {
  await Promise.all(contexts.splice(0).map((context) => context.close()));
  await network.dispose();
});

test.afterEach(() => network.proxy.clearRules());

async function listenerPage(browser: import('@playwright/test').Browser): Promise<Page> {
  const context = await browser.newContext({ baseURL: network.baseURL });
  contexts.push(context);
  await newListener(context.request);
  return context.newPage();
}

/** The paths of the service requests the page makes from now on. */
function apiRequests(page: Page): string[] {
  const seen: string[] = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.pathname.startsWith('/api/')) seen.push(`${request.method()} ${url.pathname}`);
  });
  return seen;
}

/**
 * Loses the answers of the sends matching `path` until the listener sees the failure (the caller
 * then clears the rule). Chromium sends a request again by itself, over another kept-alive
 * connection, when one breaks before any answer: those sends lose their answers too, and each one
 * reached the stand-in.
 */
function loseAnswers(method: string, path: string | RegExp) {
  return network.proxy.rule({ method, path, fault: 'lose-answer', times: 50 });
}

/** Resolves once the page's realtime socket has opened (its first frame out, a ping or a note, is not awaited). */
function socketOpened(page: Page): Promise<void> {
  return new Promise((resolve) => page.on('websocket', () => resolve()));
}

test('a list that gets no answer ends in its sentence, and "Try again" loads that list only', async ({
  browser,
}) => {
  test.setTimeout(REQUEST_LIMIT_MS * 3);
  const page = await listenerPage(browser);
  const stalled = network.proxy.rule({ method: 'GET', path: '/api/discover', fault: 'stall' });
  await page.goto('/discover');
  await expect(page.getByText('Loading discover…')).toBeVisible();
  const failure = page.getByRole('main').getByRole('alert');
  await expect(failure).toHaveText('Couldnt load discover', { timeout: REQUEST_LIMIT_MS + 5_000 });
  await expect(page.getByText('Loading discover…')).toHaveCount(0);
  expect(stalled.hits).toBe(1);

  const asked = apiRequests(page);
  await page.getByRole('button', { name: 'Try again' }).click();
  await expect(page.getByRole('main').getByRole('heading', { level: 2 }).first()).toBeVisible();
  await expect(failure).toHaveCount(0);
  expect(asked).toEqual(['GET /api/discover']);
});

test('with the cable pulled the frame says so once, and the screen comes back by itself', async ({
  browser,
}) => {
  test.setTimeout(60_000);
  const page = await listenerPage(browser);
  const opened = socketOpened(page);
  await page.goto('/library');
  await opened;
  await expect(page.getByRole('main')).toBeVisible();

  network.proxy.pull();
  await page.getByRole('navigation').getByRole('link', { name: 'Discover' }).first().click();
  const line = page.getByRole('status').filter({ hasText: OFFLINE_LINE });
  await expect(line).toHaveCount(1);
  await expect(page.getByRole('alert')).toHaveCount(0);

  network.proxy.restore();
  // The first answer (the realtime channel's next attempt, at most 10 s away) ends it.
  await expect(line).toHaveCount(0, { timeout: 20_000 });
  await expect(page.getByRole('main').getByRole('heading', { level: 2 }).first()).toBeVisible();
  await expect(page.getByRole('alert')).toHaveCount(0);
});

test('a restart of the stand-in under a screen: it comes back by itself once the stand-in answers', async ({
  browser,
}) => {
  test.setTimeout(60_000);
  const page = await listenerPage(browser);
  const opened = socketOpened(page);
  await page.goto('/library');
  await opened;
  await network.service.stop();
  await page.getByRole('navigation').getByRole('link', { name: 'Discover' }).first().click();
  const line = page.getByRole('status').filter({ hasText: OFFLINE_LINE });
  await expect(line).toHaveCount(1);
  await network.service.start();
  await expect(line).toHaveCount(0, { timeout: 15_000 });
  await expect(page.getByRole('main').getByRole('heading', { level: 2 }).first()).toBeVisible();
  await expect(page.getByRole('alert')).toHaveCount(0);
});

test('a comment whose answer was lost is sent again and kept once', async ({ browser }) => {
  const page = await listenerPage(browser);
  await page.goto(`/tracks/${COMMENTED_TRACK}`);
  const comments = page.getByRole('main').getByRole('region', { name: 'Comments' });
  const input = comments.getByRole('textbox', { name: 'Comment' });
  const text = `Said once ${Date.now().toString(36)}`;
  const lost = loseAnswers('POST', /\/comments\/create$/);
  await input.fill(text);
  await input.press('Enter');
  await expect(comments.getByRole('alert')).toHaveText('Couldnt post comment');
  await expect(input).toHaveValue(text);
  expect(lost.hits).toBeGreaterThan(0);
  network.proxy.clearRules();

  await input.press('Enter');
  await expect(input).toHaveValue('');
  await expect(comments.locator('article.comment-row').filter({ hasText: text })).toHaveCount(1);
  const stored = await page.request.get(`/api/music/velko/songs/${COMMENTED_TRACK}/comments?limit=50`);
  const texts = ((await stored.json()).result.comments as { content: { text: string } }[]).map(
    (comment) => comment.content.text,
  );
  expect(texts.filter((t) => t === text)).toHaveLength(1);
});

test('a message whose answer was lost comes back to the composer and is kept once', async ({ browser }) => {
  const ana: Chatter = await newChatter(browser, network.baseURL);
  const ben: Chatter = await newChatter(browser, network.baseURL);
  contexts.push(ana.context, ben.context);
  const conversationId = await directConversation(ana, ben);
  await ana.page.goto(`/inbox/${conversationId}`);
  await expect(composer(ana.page)).toBeVisible();
  // With the realtime channel down, no echo tells the page that the message got through.
  network.proxy.rule({ method: 'GET', path: '/api/ws', fault: 'reset', times: 1000 });
  network.proxy.resetAll();
  const text = `Lost answer ${Date.now().toString(36)}`;
  const lost = loseAnswers('POST', '/api/messages/create');
  await composer(ana.page).fill(text);
  await composer(ana.page).press('Enter');
  await expect(composer(ana.page)).toHaveValue(text);
  await expect(messageRows(ana.page, text)).toHaveCount(0);
  expect(lost.hits).toBeGreaterThan(0);
  network.proxy.clearRules();
  // The channel comes back and catches the open thread up with the newest page.
  const caughtUp = ana.page.waitForResponse(
    (response) => new URL(response.url()).pathname === `/api/conversations/${conversationId}`,
    { timeout: 20_000 },
  );

  await composer(ana.page).press('Enter');
  await expect(messageRows(ana.page, text)).toHaveCount(1);
  await expect(messageRows(ana.page, text).locator('.inbox-bubble--sending')).toHaveCount(0);
  await expect(composer(ana.page)).toHaveValue('');
  await caughtUp;
  await expect(messageRows(ana.page, text)).toHaveCount(1);
  const stored = await ana.context.request.get(`/api/conversations/${conversationId}?limit=40`);
  const texts = ((await stored.json()).result.messages as { textPlain?: string }[]).map((m) => m.textPlain);
  expect(texts.filter((t) => t === text)).toHaveLength(1);
});

test('a playlist item whose answer was lost is added once', async ({ browser }) => {
  const page = await listenerPage(browser);
  const created = await page.request.post('/api/playlists/create', {
    headers: requestMarker,
    data: { name: 'Bad network mix', visibility: 'public' },
  });
  const playlistId = (await created.json()).result.playlistId as string;
  await page.goto(`/library/playlists/${playlistId}/add`);
  await page.getByRole('searchbox', { name: 'Search Velko songs' }).fill('tide');
  const add = page.getByRole('button', { name: 'Add track' }).first();
  const lost = loseAnswers('POST', /\/items\/add$/);
  await add.click();
  await expect(page.getByRole('alert')).toHaveText('Couldnt add track');
  expect(lost.hits).toBeGreaterThan(0);
  network.proxy.clearRules();
  await add.click();
  await expect(page.getByRole('button', { name: 'Added' }).first()).toBeVisible();
  const playlist = await page.request.get(`/api/playlists/${playlistId}`);
  expect((await playlist.json()).result.playlist.track_count).toBe(1);
});

test('a track whose media connection breaks plays on from where it was', async ({ browser }) => {
  test.setTimeout(60_000);
  const page = await listenerPage(browser);
  // On the media element alone (as a track plays before its decoded audio is at hand, and where the
  // page has no Web Audio), the element's connection is what breaks.
  await page.addInitScript((key) => localStorage.setItem(key, 'element'), PLAYER_OUTPUT_KEY);
  await watchMusicOutput(page);
  const music = () => musicNow(page);
  await page.goto(`/tracks/${PLAYED_TRACK}`);
  const play = page.getByRole('main').getByRole('button', { name: 'Play', exact: true });
  await expect(play).toBeVisible();
  // Over a link barely faster than the music, and past the prefetched start, little is buffered ahead.
  network.proxy.configure({ bytesPerSecond: 12_000 });
  await play.click();
  await expect.poll(async () => (await music())?.time ?? 0, { timeout: 15_000 }).toBeGreaterThan(0.5);
  expect((await music())!.from).toBe('element');
  const slider = page.getByRole('region', { name: 'Player' }).getByRole('slider', { name: 'Seek' });
  const box = (await slider.boundingBox())!;
  await page.mouse.click(box.x + box.width * 0.6, box.y + box.height / 2);
  const sought = (await music())!.time;
  await expect.poll(async () => (await music())?.time ?? 0, { timeout: 15_000 }).toBeGreaterThan(sought + 1);

  // Longer than the player's stall limit: it loads the track again while the cable is out.
  network.proxy.pull();
  await page.waitForTimeout(MEDIA_STALL_MS + 2_000);
  const broken = await page.evaluate(() => {
    const element = (window as unknown as { __velkoPlaying: HTMLMediaElement[] }).__velkoPlaying.find(
      (candidate) => !candidate.muted,
    )!;
    return { time: element.currentTime, src: element.currentSrc };
  });
  network.proxy.restore();
  network.proxy.configure({ bytesPerSecond: Infinity });
  await expect
    .poll(async () => (await music())?.time ?? 0, { timeout: 30_000 })
    .toBeGreaterThan(broken.time + 2);
  expect((await music())!.src).toBe(broken.src);
});

test('a track on the audio clock plays on through a pulled cable, past the stall limit', async ({
  browser,
}) => {
  test.setTimeout(60_000);
  const page = await listenerPage(browser);
  await watchMusicOutput(page);
  await page.goto(`/tracks/${PLAYED_TRACK}`);
  await page.getByRole('main').getByRole('button', { name: 'Play', exact: true }).click();
  await expect.poll(async () => (await musicNow(page))?.from, { timeout: 15_000 }).toBe('audio clock');
  const before = (await musicNow(page))!;
  expect(before.src).toContain('/media/');

  network.proxy.pull();
  await page.waitForTimeout(MEDIA_STALL_MS + 2_000);
  const during = (await musicNow(page))!;
  network.proxy.restore();
  expect(during).toMatchObject({ src: before.src, from: 'audio clock' });
  expect(during.time).toBeGreaterThan(before.time + MEDIA_STALL_MS / 1000);
  await expect(
    page.getByRole('region', { name: 'Player' }).getByRole('button', { name: 'Pause' }),
  ).toBeVisible();
});
