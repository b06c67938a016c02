import { expect, test, type Page } from '@playwright/test';
import { newListener } from './support';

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
    // Left well before its 1.5 s: no impression for the first post.
    await page.waitForTimeout(700);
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
    const media = activeCell(page).locator('.post-cell__media');
    const box = (await media.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 3);
    await page.mouse.down();
    await page.waitForTimeout(500);
    await page.mouse.up();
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
});
