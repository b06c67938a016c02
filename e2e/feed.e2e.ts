import { expect, test, type Page } from '@playwright/test';
import { soundingNow, watchMusicOutput } from './musicOutput';
import { newListener, requestMarker } from './support';

/** The page of the feed as the service gives it to this listener, newest first. */
async function feedPosts(page: Page, limit = 8): Promise<FeedPost[]> {
  const reply = await page.request.get(`/api/feed/home?limit=${limit}`);
  expect(reply.ok()).toBe(true);
  return ((await reply.json()).result.items as Array<{ post: FeedPost }>).map((item) => item.post);
}

interface FeedPost {
  id: string;
  kind: string;
  content: { media: Array<{ kind: string; url: string }> };
}

/** Records every media element that is asked to play: the preview keeps its audio out of the document. */
async function watchMedia(page: Page) {
  await page.addInitScript(() => {
    const asked: HTMLMediaElement[] = [];
    (window as unknown as { __media: HTMLMediaElement[] }).__media = asked;
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      if (!asked.includes(this)) asked.push(this);
      return play.call(this);
    };
  });
}

interface MediaState {
  src: string;
  time: number;
  paused: boolean;
}

/** The index, among the elements asked to play, of the playing audio whose source is not `except`. */
function playingAudioIndex(page: Page, except: string): Promise<number> {
  return page.evaluate((excluded) => {
    const asked = (window as unknown as { __media: HTMLMediaElement[] }).__media;
    return asked.findIndex(
      (element) => element instanceof HTMLAudioElement && !element.paused && !element.src.includes(excluded),
    );
  }, except);
}

function mediaAt(page: Page, index: number): Promise<MediaState> {
  return page.evaluate((at) => {
    const element = (window as unknown as { __media: HTMLMediaElement[] }).__media[at]!;
    return { src: element.getAttribute('src') ?? '', time: element.currentTime, paused: element.paused };
  }, index);
}

/** The ids of the first feed page, newest first, as the service gives them to this listener. */
async function feedIds(page: Page, limit = 8): Promise<string[]> {
  const reply = await page.request.get(`/api/feed/home?limit=${limit}`);
  expect(reply.ok()).toBe(true);
  const items = (await reply.json()).result.items as Array<{ post: { id: string } }>;
  return items.map((item) => item.post.id);
}

function activeCell(page: Page) {
  return page.locator('[data-testid="post-cell"][data-active]');
}

async function expectActive(page: Page, postId: string) {
  await expect(activeCell(page)).toHaveAttribute('data-post-id', postId);
}

/** Waits until the snap has come to rest on the active post, so that the next wheel is a new gesture. */
async function expectSettled(page: Page) {
  await expect
    .poll(() =>
      page.evaluate(() => {
        const scroller = document.querySelector<HTMLElement>('[data-testid="feed-scroller"]');
        const cell = document.querySelector<HTMLElement>('[data-testid="post-cell"][data-active]');
        const slot = cell?.closest<HTMLElement>('[data-feed-slot]');
        return scroller && slot ? Math.abs(scroller.scrollTop - slot.offsetTop) : Infinity;
      }),
    )
    .toBeLessThan(2);
}

/** Presses "Next post" until the post is active, one settled step at a time. */
async function stepTo(page: Page, ids: string[], postId: string) {
  const target = ids.indexOf(postId);
  expect(target).toBeGreaterThanOrEqual(0);
  for (let index = 1; index <= target; index += 1) {
    await page.getByRole('button', { name: 'Next post' }).click();
    await expectActive(page, ids[index]!);
    await expectSettled(page);
  }
}

/** Holds the pointer on the active post's media for 500 ms: the options sheet. */
async function longPressMedia(page: Page) {
  const media = activeCell(page).locator('.post-cell__media');
  const box = (await media.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 3);
  await page.mouse.down();
  await page.waitForTimeout(500);
  await page.mouse.up();
}

const PLAYER_SONG = { id: 'trk_night_bus', file: 'night-bus' };

test.describe('feed', () => {
  test.beforeEach(async ({ page }) => {
    await newListener(page.request);
  });

  test('moves one post per wheel gesture and per arrow', async ({ page }) => {
    const ids = await feedIds(page);
    await page.goto('/home');
    await expect(page).toHaveTitle('Home · Velko Music');
    await expectActive(page, ids[0]!);

    const scroller = page.getByTestId('feed-scroller');
    await scroller.hover();
    await page.mouse.wheel(0, 400);
    await expectActive(page, ids[1]!);
    await expectSettled(page);
    await page.mouse.wheel(0, 400);
    await expectActive(page, ids[2]!);
    await expectSettled(page);
    await page.mouse.wheel(0, -400);
    await expectActive(page, ids[1]!);
    await expectSettled(page);

    await page.getByRole('button', { name: 'Next post' }).click();
    await expectActive(page, ids[2]!);
    // Two quick presses move two posts: the second goes on from where the first is scrolling.
    await page.getByRole('button', { name: 'Previous post' }).click();
    await page.getByRole('button', { name: 'Previous post' }).click();
    await expectActive(page, ids[0]!);
    await expect(page.getByRole('button', { name: 'Previous post' })).toBeDisabled();
  });

  test('sends one impression for a post seen 1.5 s and none for one left sooner', async ({ page }) => {
    const ids = await feedIds(page);
    const reported: string[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && new URL(request.url()).pathname === '/api/feed/impression')
        reported.push((request.postDataJSON() as { entityId: string }).entityId);
    });
    await page.goto('/home');
    await expectActive(page, ids[0]!);
    // Left well before its 1.5 s (with room for a busy machine): no impression for the first post.
    await page.waitForTimeout(200);
    await page.getByRole('button', { name: 'Next post' }).click();
    await expectActive(page, ids[1]!);
    await expect.poll(() => reported, { timeout: 4_000 }).toEqual([ids[1]]);

    // Seen again in the same visit: still one.
    await page.getByRole('button', { name: 'Previous post' }).click();
    await expectActive(page, ids[0]!);
    await page.getByRole('button', { name: 'Next post' }).click();
    await expectActive(page, ids[1]!);
    await page.waitForTimeout(2_000);
    expect(reported).toEqual([ids[1]]);
  });

  test('a like and a repost survive a reload; a long press on like lists the likers without liking', async ({
    page,
  }) => {
    const ids = await feedIds(page);
    await page.goto('/home');
    await expectActive(page, ids[0]!);
    const cell = activeCell(page);
    await cell.getByRole('button', { name: 'Like', exact: true }).click();
    await cell.getByRole('button', { name: 'Repost', exact: true }).click();
    await expect(cell.getByRole('button', { name: 'Unlike' })).toBeVisible();
    await expect(cell.getByRole('button', { name: 'Remove repost' })).toBeVisible();
    await expect
      .poll(async () => (await (await page.request.get(`/api/posts/${ids[0]}`)).json()).result.viewer)
      .toEqual({
        isLiked: true,
        isReposted: true,
      });

    await page.reload();
    await expectActive(page, ids[0]!);
    await expect(activeCell(page).getByRole('button', { name: 'Unlike' })).toBeVisible();

    await page.getByRole('button', { name: 'Next post' }).click();
    await expectActive(page, ids[1]!);
    // The press must land where the button rests, not where the smooth scroll passed it.
    await expectSettled(page);
    const like = activeCell(page).getByRole('button', { name: 'Like', exact: true });
    const box = (await like.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.waitForTimeout(500);
    await page.mouse.up();
    await expect(page.getByRole('dialog', { name: 'Likes' })).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(activeCell(page).getByRole('button', { name: 'Like', exact: true })).toBeVisible();
    const viewer = (await (await page.request.get(`/api/posts/${ids[1]}`)).json()).result.viewer;
    expect(viewer.isLiked).toBe(false);
  });

  test('a refused like shows for a moment and then returns', async ({ page }) => {
    const ids = await feedIds(page);
    await page.route('**/api/posts/*/like', (route) =>
      route.fulfill({ status: 500, body: '{"success":false}' }),
    );
    await page.goto('/home');
    await expectActive(page, ids[0]!);
    await activeCell(page).getByRole('button', { name: 'Like', exact: true }).click();
    await expect(activeCell(page).getByRole('button', { name: 'Like', exact: true })).toBeVisible();
  });

  test("a long press on the media opens the options of someone else's post", async ({ page }) => {
    const ids = await feedIds(page);
    await page.goto('/home');
    await expectActive(page, ids[0]!);
    await longPressMedia(page);
    const sheet = page.getByRole('dialog', { name: 'Post options' });
    await expect(sheet.getByRole('button', { name: 'Share' })).toBeVisible();
    await expect(sheet.getByRole('button', { name: 'Delete post' })).toHaveCount(0);
    await sheet.getByRole('button', { name: 'Report' }).click();
    await expect(sheet.getByRole('button', { name: 'Submit Report' })).toBeDisabled();
    await sheet.getByPlaceholder('Reason').fill('   ');
    await expect(sheet.getByRole('button', { name: 'Submit Report' })).toBeDisabled();
  });

  test('a post link opens the page; over another screen it opens the modal that closes back', async ({
    page,
  }) => {
    const [postId] = await feedIds(page, 1);
    await page.goto(`/p/${postId}`);
    await expect(page.getByTestId('post-page')).toHaveAttribute('data-mode', 'page');
    await expect(page.locator(`[data-testid="post-cell"][data-post-id="${postId}"]`)).toBeVisible();
    await expect(page.getByRole('button', { name: 'Close' })).toHaveCount(0);

    await page.goto('/discover');
    await page.evaluate((id) => {
      const background = { pathname: '/discover', search: '', hash: '', state: null, key: 'bg' };
      const idx = (window.history.state?.idx ?? 0) + 1;
      window.history.pushState({ usr: { backgroundLocation: background }, key: 'post', idx }, '', `/p/${id}`);
      window.dispatchEvent(new PopStateEvent('popstate', { state: window.history.state }));
    }, postId);
    const modal = page.getByTestId('post-modal');
    await expect(modal.getByTestId('post-page')).toHaveAttribute('data-mode', 'modal');
    await page.keyboard.press('Escape');
    await expect(modal).toBeVisible();
    await modal.getByRole('button', { name: 'Close' }).click();
    await expect(modal).toHaveCount(0);
    await expect(page).toHaveURL(/\/discover$/);
  });

  test('the active video post plays its clip; the cells beside it stay paused and load only metadata', async ({
    page,
  }) => {
    const posts = await feedPosts(page);
    const ids = posts.map((post) => post.id);
    const video = posts.find((post) => post.content.media.some((media) => media.kind === 'video'));
    expect(video, 'the demo feed starts with video posts').toBeDefined();
    await page.goto('/home');
    await expectActive(page, ids[0]!);
    await stepTo(page, ids, video!.id);

    const clip = activeCell(page).getByTestId('post-video');
    await expect(clip).toHaveAttribute('data-active', 'true');
    await expect
      .poll(
        () => clip.evaluate((element: HTMLVideoElement) => !element.paused && element.currentTime > 0.3),
        {
          timeout: 10_000,
        },
      )
      .toBe(true);
    expect(await clip.evaluate((element: HTMLVideoElement) => element.videoWidth)).toBeGreaterThan(0);

    const resting = page.locator('[data-testid="post-cell"]:not([data-active]) [data-testid="post-video"]');
    for (const element of await resting.all()) {
      expect(await element.evaluate((v: HTMLVideoElement) => [v.paused, v.preload])).toEqual([
        true,
        'metadata',
      ]);
    }
  });

  test('the active post plays its preview, loops it at 30 s, and pauses it when a player track starts', async ({
    page,
  }) => {
    await watchMedia(page);
    await watchMusicOutput(page);
    // A song in the player, paused: its bar is there to start it from the feed.
    await page.goto(`/tracks/${PLAYER_SONG.id}`);
    await page.getByRole('main').getByRole('button', { name: 'Play', exact: true }).click();
    const player = page.getByRole('region', { name: 'Player' });
    await player.getByRole('button', { name: 'Pause' }).click();
    await expect(player.getByRole('button', { name: 'Play' })).toBeVisible();

    await page.getByRole('link', { name: 'Home' }).first().click();
    const ids = (await feedPosts(page)).map((post) => post.id);
    await expectActive(page, ids[0]!);
    const cell = activeCell(page);
    await expect(cell.getByRole('button', { name: 'Pause preview' })).toBeVisible();
    await expect.poll(() => playingAudioIndex(page, PLAYER_SONG.file)).toBeGreaterThanOrEqual(0);
    const preview = await playingAudioIndex(page, PLAYER_SONG.file);
    await expect.poll(async () => (await mediaAt(page, preview)).time).toBeGreaterThan(0.3);
    const song = (await mediaAt(page, preview)).src;
    expect(song).toMatch(/\/media\/demo\/audio\/[^/]+\.ogg$/);

    // The preview reads the element's position: put it just before the 30 s mark.
    await page.evaluate((at) => {
      (window as unknown as { __media: HTMLMediaElement[] }).__media[at]!.currentTime = 29.6;
    }, preview);
    const ring = cell.locator('.post-rail__ring-arc');
    await expect.poll(async () => Number(await ring.getAttribute('data-progress'))).toBeGreaterThan(0.95);
    // It goes on from the start instead of past 30 s, still playing the same song.
    await expect.poll(async () => (await mediaAt(page, preview)).time, { timeout: 5_000 }).toBeLessThan(2);
    expect(await mediaAt(page, preview)).toMatchObject({ src: song, paused: false });
    await expect.poll(async () => Number(await ring.getAttribute('data-progress'))).toBeLessThan(0.1);

    await player.getByRole('button', { name: 'Play' }).click();
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    // Paused and unloaded; the rail no longer offers it; only the player's song is heard.
    await expect.poll(() => mediaAt(page, preview)).toMatchObject({ src: '', paused: true });
    await expect(cell.getByRole('button', { name: /preview/ })).toHaveCount(0);
    await expect
      .poll(async () => [...new Set((await soundingNow(page)).map((sound) => sound.src))])
      .toEqual([expect.stringContaining(PLAYER_SONG.file)]);
  });

  test('the author deletes their own post from the options sheet after confirming', async ({ page }) => {
    const made = await page.request.post('/dev/posts', {
      headers: requestMarker,
      data: { caption: 'a post of my own' },
    });
    expect(made.ok()).toBe(true);
    const ownId = (await made.json()).result.post.id as string;
    const ids = await feedIds(page);
    expect(ids[0]).toBe(ownId);
    await page.goto('/home');
    await expectActive(page, ownId);

    const questions: string[] = [];
    page.once('dialog', (dialog) => {
      questions.push(dialog.message());
      void dialog.dismiss();
    });
    await longPressMedia(page);
    const sheet = page.getByRole('dialog', { name: 'Post options' });
    await expect(sheet.getByRole('button', { name: 'Report' })).toHaveCount(0);
    await sheet.getByRole('button', { name: 'Delete post' }).click();
    await expect.poll(() => questions).toEqual(['Delete this post?']);
    // Declined: the post stays, on screen and at the service.
    await expect(page.locator(`[data-testid="post-cell"][data-post-id="${ownId}"]`)).toBeVisible();
    expect((await page.request.get(`/api/posts/${ownId}`)).status()).toBe(200);

    page.once('dialog', (dialog) => void dialog.accept());
    await sheet.getByRole('button', { name: 'Delete post' }).click();
    await expect(sheet).toHaveCount(0);
    await expect(page.locator(`[data-testid="post-cell"][data-post-id="${ownId}"]`)).toHaveCount(0);
    await expectActive(page, ids[1]!);
    expect((await page.request.get(`/api/posts/${ownId}`)).status()).toBe(404);
  });
});
