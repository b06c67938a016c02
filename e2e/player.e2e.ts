import { expect, test, type Page } from '@playwright/test';
import { musicNow, watchMusicOutput } from './musicOutput';
import { signIn } from './support';

const TRACK_ID = 'trk_low_tide';
const RELEASE_ID = 'rel_tidal_lines';

/** Keeps every media session action handler the page sets, so the test can press the browser's controls. */
async function watchMediaSession(page: Page) {
  await page.addInitScript(() => {
    const handlers: Record<string, MediaSessionActionHandler | null> = {};
    (window as unknown as { __mediaHandlers: typeof handlers }).__mediaHandlers = handlers;
    const set = navigator.mediaSession.setActionHandler.bind(navigator.mediaSession);
    navigator.mediaSession.setActionHandler = (action, handler) => {
      handlers[action] = handler;
      set(action, handler);
    };
  });
}

function pressMediaControl(page: Page, action: MediaSessionAction) {
  return page.evaluate((name) => {
    const handlers = (
      window as unknown as { __mediaHandlers: Record<string, MediaSessionActionHandler | null> }
    ).__mediaHandlers;
    const handler = handlers[name];
    if (!handler) throw new Error(`no handler for ${name}`);
    handler({ action: name });
  }, action);
}

function mediaSessionView(page: Page) {
  return page.evaluate(() => ({
    title: navigator.mediaSession.metadata?.title ?? null,
    artist: navigator.mediaSession.metadata?.artist ?? null,
    album: navigator.mediaSession.metadata?.album ?? null,
    artwork: navigator.mediaSession.metadata?.artwork.length ?? 0,
    state: navigator.mediaSession.playbackState,
  }));
}

test.describe('playback', () => {
  test.beforeEach(async ({ page }) => {
    await watchMusicOutput(page);
    await signIn(page.request);
  });

  test('a track plays for real, the bar shows it, seeking moves it and a play report reaches the service', async ({
    page,
  }) => {
    await page.clock.install();
    await page.goto(`/tracks/${TRACK_ID}`);
    const title = await page.getByRole('heading', { level: 1 }).innerText();
    await page.getByRole('main').getByRole('button', { name: 'Play', exact: true }).click();

    await expect
      .poll(async () => (await musicNow(page))?.time ?? 0, { timeout: 10_000 })
      .toBeGreaterThan(0.3);
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('link', { name: title })).toBeVisible();
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();

    // The browser reads the compressed stream's length as the one the catalogue states.
    const record = await page.request.get(`/api/music/velko/songs/${TRACK_ID}`);
    const statedSeconds = (await record.json()).result.track.duration_ms / 1000;
    expect(statedSeconds).toBeGreaterThan(120);
    expect((await musicNow(page))!.duration).toBeCloseTo(statedSeconds, 1);

    // Seek by pressing the slider three quarters along: playing goes on from there.
    const slider = player.getByRole('slider', { name: 'Seek' });
    const box = await slider.boundingBox();
    if (!box) throw new Error('the seek slider is not drawn');
    await page.mouse.click(box.x + box.width * 0.75, box.y + box.height / 2);
    const after = await musicNow(page);
    expect(after).not.toBeNull();
    expect(after!.time).toBeGreaterThan(after!.duration * 0.5);
    await expect
      .poll(async () => (await musicNow(page))?.time ?? 0, { timeout: 10_000 })
      .toBeGreaterThan(after!.time + 0.3);

    // Thirty seconds of playing time on the page's clock report one play.
    await page.getByRole('region', { name: 'Player' }).getByRole('button', { name: 'Previous' }).click();
    const report = page.waitForResponse(
      (response) =>
        response.url().endsWith(`/api/music/velko/songs/${TRACK_ID}/play`) &&
        response.request().method() === 'POST',
    );
    await page.clock.runFor(31_000);
    const reply = await report;
    expect(reply.ok()).toBe(true);
    expect(reply.request().postDataJSON()).toMatchObject({ listenMs: 30_000, completed: false });
  });

  test("the browser's media controls show the release's track and steer the player; so does the keyboard", async ({
    page,
  }) => {
    await watchMediaSession(page);
    await page.goto(`/albums/velko/${RELEASE_ID}`);
    const releaseName = await page.getByRole('heading', { level: 1 }).innerText();
    await page.getByRole('main').getByRole('button', { name: /^Play/ }).first().click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    const firstTitle = await player.locator('.player-info__title').innerText();

    await expect
      .poll(() => mediaSessionView(page))
      .toMatchObject({
        title: firstTitle,
        album: releaseName,
        state: 'playing',
      });
    const shown = await mediaSessionView(page);
    expect(shown.artist).not.toBe('');
    expect(shown.artwork).toBeGreaterThan(0);

    await pressMediaControl(page, 'pause');
    await expect(player.getByRole('button', { name: 'Play', exact: true })).toBeVisible();
    await expect.poll(async () => (await mediaSessionView(page)).state).toBe('paused');
    await pressMediaControl(page, 'play');
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();

    await pressMediaControl(page, 'nexttrack');
    await expect.poll(async () => (await mediaSessionView(page)).title).not.toBe(firstTitle);
    const secondTitle = (await mediaSessionView(page)).title ?? '';
    await expect(player.getByRole('link', { name: secondTitle })).toBeVisible();

    // Space outside a text field pauses; the seek slider moves with Home, Page Up and the arrows.
    await page.getByRole('heading', { level: 1 }).click();
    await page.keyboard.press('Space');
    await expect(player.getByRole('button', { name: 'Play', exact: true })).toBeVisible();
    const seek = player.getByRole('slider', { name: 'Seek' });
    await seek.focus();
    await page.keyboard.press('Home');
    await expect(seek).toHaveAttribute('aria-valuenow', '0');
    // Whole seconds are rounded down from the element's position, which may land a hair short.
    const seconds = async () => Number(await seek.getAttribute('aria-valuenow'));
    await page.keyboard.press('PageUp');
    await expect.poll(seconds).toBeGreaterThanOrEqual(29);
    expect(await seconds()).toBeLessThanOrEqual(30);
    await page.keyboard.press('ArrowRight');
    await expect.poll(seconds).toBeGreaterThanOrEqual(34);
    expect(await seconds()).toBeLessThanOrEqual(35);
    await expect(seek).toHaveAttribute('aria-valuetext', /^0:3[45] of \d+:\d\d$/);
    const volume = player.getByRole('slider', { name: 'Volume' });
    await volume.focus();
    await page.keyboard.press('End');
    await expect(volume).toHaveAttribute('aria-valuetext', '100%');
    await page.keyboard.press('PageDown');
    await expect(volume).toHaveAttribute('aria-valuetext', '80%');
  });

  test('the queue panel jumps to a queued track of a release', async ({ page }) => {
    await page.goto(`/albums/velko/${RELEASE_ID}`);
    await page.getByRole('main').getByRole('button', { name: /^Play/ }).first().click();
    const player = page.getByRole('region', { name: 'Player' });
    await expect(player.getByRole('button', { name: 'Pause' })).toBeVisible();
    await expect.poll(async () => (await musicNow(page))?.src ?? '').not.toBe('');
    const firstSrc = (await musicNow(page))!.src;

    await player.getByRole('button', { name: 'Queue' }).click();
    const upNext = page.getByRole('region', { name: 'Up Next' });
    const next = upNext.getByRole('button').first();
    const nextName = await next.locator('.player-queue__name').innerText();
    await next.click();

    await expect(player.getByRole('link', { name: nextName })).toBeVisible();
    await expect.poll(async () => (await musicNow(page))?.src ?? firstSrc).not.toBe(firstSrc);
  });
});
