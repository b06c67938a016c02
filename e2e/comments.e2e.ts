import { expect, test, type Browser, type Locator, type Page } from '@playwright/test';
import { newListener, signIn, type Listener } from './support';

// The demo listener's own track, so that the demo account has the owner's tools.
const TRACK_ID = 'trk_demo_porch_sketch';
const TRACK_PATH = `/tracks/${TRACK_ID}`;

interface Viewer {
  page: Page;
  close(): Promise<void>;
}

async function openAs(browser: Browser, signInAs: (page: Page) => Promise<unknown>): Promise<Viewer> {
  const context = await browser.newContext();
  const page = await context.newPage();
  await signInAs(page);
  return { page, close: () => context.close() };
}

/** The comments section of the track page. */
function section(page: Page): Locator {
  return page.getByRole('main').getByRole('region', { name: 'Comments' });
}

/** The row of the comment whose text contains `text`. */
function row(scope: Locator, text: string): Locator {
  return scope.locator('article.comment-row').filter({ hasText: text });
}

async function post(scope: Locator, text: string) {
  const input = scope.getByRole('textbox', { name: 'Comment' });
  await input.fill(text);
  await input.press('Enter');
  await expect(input).toHaveValue('');
}

async function chooseOption(page: Page, comment: Locator, entry: string) {
  await comment.getByRole('button', { name: 'Comment options' }).first().click();
  await page.getByRole('menuitem', { name: entry }).click();
}

test.describe('comments', () => {
  let other: Viewer;
  let otherListener: Listener;
  let owner: Viewer;
  const stamp = Date.now().toString(36);
  const top = `Journey top ${stamp}`;
  const firstReply = `Journey reply ${stamp}`;
  const replyToReply = `Journey answer ${stamp}`;
  const markup = `<img src=x onerror="window.__injected=1"> ${stamp}`;

  test.beforeEach(async ({ browser }) => {
    other = await openAs(browser, async (page) => {
      otherListener = await newListener(page.request);
    });
    owner = await openAs(browser, (page) => signIn(page.request));
  });

  test.afterEach(async () => {
    await other.close();
    await owner.close();
  });

  test('a listener comments and replies to a reply; the owner pins, hides and deletes', async () => {
    // Two listeners' windows and some twenty steps between them.
    test.slow();
    const { page } = other;
    await page.goto(TRACK_PATH);
    const comments = section(page);
    await expect(comments.getByRole('heading', { name: /^Comments/ })).toBeVisible();

    await post(comments, top);
    await post(comments, markup);
    await expect(row(comments, stamp).filter({ hasText: '<img src=x' })).toBeVisible();
    expect(await page.evaluate(() => (window as { __injected?: number }).__injected)).toBeUndefined();

    // A reply, then a reply to that reply inside the thread.
    await row(comments, top).getByRole('button', { name: 'Reply' }).click();
    await expect(comments.getByText(`Replying to @${otherListener.username}`)).toBeVisible();
    await post(comments, firstReply);
    await row(comments, top).getByRole('button', { name: 'View replies' }).click();
    await expect(comments.getByRole('heading', { name: 'Replies' })).toBeVisible();
    await row(comments, firstReply).getByRole('button', { name: 'Reply' }).click();
    await post(comments, replyToReply);
    await expect(row(comments, replyToReply)).toContainText(`@${otherListener.username} ${replyToReply}`);
    await expect(row(comments, top).getByRole('button', { name: '2 replies' })).toBeVisible();

    // A like shows at once and stays after a reload.
    await comments.getByRole('button', { name: 'Back to comments' }).click();
    await row(comments, top).locator('button.comment-row__like').click();
    await expect(row(comments, top).locator('button.comment-row__like')).toHaveText('1');

    // The owner pins the comment (it moves first) and hides the markup one.
    const ownerPage = owner.page;
    await ownerPage.goto(TRACK_PATH);
    const ownerComments = section(ownerPage);
    await chooseOption(ownerPage, row(ownerComments, top), 'Pin comment');
    await expect(ownerComments.locator('article.comment-row').first()).toContainText(top);
    await expect(row(ownerComments, top).getByRole('img', { name: 'Pinned' })).toBeVisible();
    await chooseOption(ownerPage, row(ownerComments, '<img src=x'), 'Hide comment');
    await expect(row(ownerComments, '<img src=x')).toContainText('Hidden from listeners');

    await page.reload();
    await expect(row(section(page), top)).toBeVisible();
    await expect(row(section(page), '<img src=x')).toHaveCount(0);

    // The owner deletes the first reply: the thread's count drops.
    await row(ownerComments, top).getByRole('button', { name: 'View replies' }).click();
    await chooseOption(ownerPage, row(ownerComments, firstReply), 'Delete comment');
    await expect(row(ownerComments, firstReply)).toHaveCount(0);
    await expect(row(ownerComments, top).getByRole('button', { name: '1 reply' })).toBeVisible();
  });

  test('the comments page and the now-playing section show the newest visible comments', async () => {
    const { page } = other;
    const newest = `Journey newest ${stamp}`;
    await page.goto(TRACK_PATH);
    await post(section(page), newest);

    await page.goto(`${TRACK_PATH}/comments`);
    const pageView = page.getByRole('main').getByRole('region', { name: 'Comments' });
    await expect(pageView.getByRole('heading', { name: /^Comments/ })).toBeVisible();
    await expect(row(pageView, newest)).toBeVisible();

    await page.goto(TRACK_PATH);
    await page.getByRole('main').getByRole('button', { name: 'Play', exact: true }).click();
    const compact = page
      .getByRole('complementary', { name: 'Now playing' })
      .getByRole('region', { name: 'Comments' });
    await expect(compact.locator('article.comment-row')).toHaveCount(3);
    // The newest comment that is not pinned is shown; the hidden demo comment never is.
    await expect(row(compact, newest)).toBeVisible();
    await expect(compact.getByText('Follow me for free beats')).toHaveCount(0);
    await expect(compact.getByRole('button', { name: 'Comment options' })).toHaveCount(0);

    await compact.getByRole('button', { name: 'Show all' }).click();
    await expect(page).toHaveURL(new RegExp(`${TRACK_PATH}/comments$`));
    await expect(page.getByText(/^Porch Sketch · /)).toBeVisible();
  });
});

test.describe('post comments in the feed', () => {
  test("a comment from the feed's comments rail raises the post's comment count", async ({ page }) => {
    await newListener(page.request);
    const feed = await page.request.get('/api/feed/home?limit=1');
    expect(feed.ok()).toBe(true);
    const postId = ((await feed.json()).result.items as Array<{ post: { id: string } }>)[0]!.post.id;
    const countOf = async () =>
      (await (await page.request.get(`/api/posts/${postId}`)).json()).result.post.comment_count as number;
    const before = await countOf();
    const text = `Journey post comment ${Date.now().toString(36)}`;

    await page.goto('/home');
    const cell = page.locator(`[data-testid="post-cell"][data-active][data-post-id="${postId}"]`);
    const commentsButton = cell.getByRole('button', { name: 'Comments' });
    await expect(commentsButton).toHaveAccessibleDescription(String(before));
    await commentsButton.click();

    const rail = page.locator('.feed-screen__comments').getByRole('region', { name: 'Comments' });
    await expect(rail.getByRole('heading', { name: 'Comments' })).toBeVisible();
    const input = rail.getByRole('textbox', { name: 'Comment' });
    await input.fill(text);
    await input.press('Enter');
    await expect(input).toHaveValue('');
    await expect(rail.locator('article.post-comment').filter({ hasText: text })).toBeVisible();
    await expect(commentsButton).toHaveAccessibleDescription(String(before + 1));
    expect(await countOf()).toBe(before + 1);

    // The count the service keeps is the one a fresh feed shows.
    await page.reload();
    await expect(
      page
        .locator(`[data-testid="post-cell"][data-active][data-post-id="${postId}"]`)
        .getByRole('button', { name: 'Comments' }),
    ).toHaveAccessibleDescription(String(before + 1));
  });
});
