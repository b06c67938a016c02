import { expect, test, type Locator, type Page } from '@playwright/test';
import { axeFor, LABEL_IN_NAME } from './axeScreens';
import { signIn } from './support';

/*
 * What a newcomer sees in the first minutes, in the three window sizes people use: the screens
 * draw without the faults found in a first look, loading screens keep their place, and the demo
 * media play in this engine.
 */

const SIZES = [
  { width: 1440, height: 900 },
  { width: 1000, height: 700 },
  { width: 800, height: 600 },
] as const;

/** Whether two boxes share any area. */
function overlap(a: { x: number; y: number; width: number; height: number }, b: typeof a): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/** Whether a style rule of the page hides this input's built-in clear button. */
function hidesEngineClearButton(field: Locator): Promise<boolean> {
  return field.evaluate((input) =>
    Array.from(document.styleSheets).some((sheet) =>
      Array.from(sheet.cssRules).some((rule) => {
        if (!(rule instanceof CSSStyleRule) || rule.style.display !== 'none') return false;
        return rule.selectorText.split(',').some((selector) => {
          const [target, pseudo] = selector.trim().split('::');
          return pseudo === '-webkit-search-cancel-button' && input.matches(target!);
        });
      }),
    ),
  );
}

/** Sums the layout shifts the page reports from now on (none after an input counts, as for CLS). */
async function watchLayoutShifts(page: Page) {
  await page.addInitScript(() => {
    const shifts = { total: 0 };
    (window as unknown as { __shifts: typeof shifts }).__shifts = shifts;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries() as Array<
        PerformanceEntry & { value: number; hadRecentInput: boolean }
      >)
        if (!entry.hadRecentInput) shifts.total += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
}

const layoutShift = (page: Page) =>
  page.evaluate(() => (window as unknown as { __shifts: { total: number } }).__shifts.total);

/** Holds the service's answers to one path until `release` is called. */
async function holdAnswers(page: Page, pattern: string) {
  let release: () => void = () => undefined;
  const released = new Promise<void>((resolve) => (release = resolve));
  await page.route(pattern, async (route) => {
    await released;
    await route.continue();
  });
  return () => release();
}

test.describe('axe journeys', () => {
  test('check that a control names what it shows (label-in-name)', async ({ page }) => {
    await page.setContent(
      '<main><h1>Check</h1><button type="button" aria-label="Like">12</button>' +
        '<button type="button" aria-label="Send feedback Ideas">Send feedback <span>Ideas</span></button></main>',
    );
    const results = await axeFor(page).analyze();
    const broken = results.violations.find((violation) => violation.id === LABEL_IN_NAME);
    expect(broken?.nodes.map((node) => node.html)).toEqual([
      '<button type="button" aria-label="Like">12</button>',
    ]);
  });
});

for (const size of SIZES) {
  test.describe(`first look at ${size.width} × ${size.height}`, () => {
    test.use({ viewport: size });

    test.beforeEach(async ({ page }) => {
      await signIn(page.request);
    });

    test('discover: one clear button in the search field, round creators', async ({ page }) => {
      await page.goto('/discover');
      const creators = page.getByRole('heading', { name: 'Popular Creators' }).locator('..');
      await expect(creators).toBeVisible();
      const avatar = creators.locator('img').first();
      await expect(avatar).toHaveCSS('border-radius', '50%');
      const field = page.getByRole('searchbox', { name: 'Search' });
      await field.fill('low');
      await expect(page.getByRole('button', { name: 'Clear search' })).toBeVisible();
      expect(await hidesEngineClearButton(field)).toBe(true);
    });

    test('feed: the arrows stay clear of the open comments', async ({ page }) => {
      await page.goto('/home');
      const cell = page.getByTestId('post-cell').first();
      await expect(cell).toBeVisible();
      await cell.getByRole('button', { name: 'Comments' }).click();
      const comments = page.getByRole('region', { name: 'Comments' });
      await expect(comments).toBeVisible();
      const next = page.getByRole('button', { name: 'Next post' });
      if (size.width <= 900) {
        await expect(next).toHaveCount(0);
        return;
      }
      const panel = (await comments.boundingBox())!;
      for (const arrow of [next, page.getByRole('button', { name: 'Previous post' })]) {
        expect(overlap((await arrow.boundingBox())!, panel)).toBe(false);
      }
      await expect(next).toBeEnabled();
    });

    test('a playlist without a cover shows its tracks’ art and says it is public', async ({ page }) => {
      await page.goto('/library/playlists/pl_demo_evening');
      const hero = page.getByTestId('playlist-hero');
      await expect(hero.getByTestId('cover-mosaic').locator('img')).toHaveCount(4);
      for (const tile of await hero.getByTestId('cover-mosaic').locator('img').all())
        await expect(tile).toHaveJSProperty('complete', true);
      await expect(page.getByTestId('playlist-title')).toContainText('Public');
    });
  });
}

test.describe('loading that keeps its place', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
    await watchLayoutShifts(page);
  });

  for (const { screen, path, answers, sentence, content } of [
    {
      screen: 'discover',
      path: '/discover',
      answers: '**/api/discover*',
      sentence: 'Loading discover…',
      content: (page: Page) => page.getByRole('heading', { name: 'Featured Playlists' }),
    },
    {
      screen: 'feed',
      path: '/home',
      answers: '**/api/feed/home*',
      sentence: 'Loading your feed…',
      content: (page: Page) => page.getByTestId('post-cell').first(),
    },
    {
      screen: 'profile',
      path: '/u/marisol',
      answers: '**/api/users/marisol/posts*',
      sentence: 'Loading…',
      content: (page: Page) => page.getByRole('list').locator('.post-grid__cell').first(),
    },
  ]) {
    test(`${screen}: shapes of what comes while it loads, and nothing moves when it arrives`, async ({
      page,
    }) => {
      const release = await holdAnswers(page, answers);
      await page.goto(path);
      // The screen's own status (the library beside it loads on its own).
      const status = page.getByRole('main').getByRole('status').filter({ hasText: sentence });
      await expect(status).toBeVisible();
      expect(await status.locator('.loading-shape').count()).toBeGreaterThan(0);
      release();
      await expect(content(page)).toBeVisible();
      await expect(status).toHaveCount(0);
      await page.waitForLoadState('networkidle').catch(() => undefined);
      expect(await layoutShift(page)).toBe(0);
    });
  }
});

test.describe('demo media in this engine', () => {
  test.beforeEach(async ({ page }) => {
    await signIn(page.request);
  });

  test('an Apple Music preview is thirty seconds long', async ({ page }) => {
    await page.goto('/settings');
    const reply = await page.request.get('/api/music/apple/songs/1440000102');
    const preview = (await reply.json()).result.track.preview_url as string;
    const seconds = await page.evaluate(
      (url) =>
        new Promise<number>((resolve, reject) => {
          const audio = new Audio();
          audio.preload = 'metadata';
          audio.onloadedmetadata = () => resolve(audio.duration);
          audio.onerror = () => reject(new Error(`the preview did not load: ${url}`));
          audio.src = url;
        }),
      new URL(preview).pathname,
    );
    expect(seconds).toBeCloseTo(30, 1);
  });

  test('a feed video decodes to moving portrait pictures', async ({ page }) => {
    await page.goto('/settings');
    const reply = await page.request.get('/api/feed/home?limit=20');
    const posts = (await reply.json()).result.items as Array<{
      post: { content: { media: Array<{ kind: string; url: string }> } };
    }>;
    const video = posts.flatMap((item) => item.post.content.media).find((media) => media.kind === 'video');
    expect(video).toBeTruthy();
    const frames = await page.evaluate(async (url) => {
      const element = document.createElement('video');
      element.muted = true;
      element.src = url;
      await new Promise((resolve, reject) => {
        element.onloadeddata = resolve;
        element.onerror = () => reject(new Error(`the video did not load: ${url}`));
      });
      const canvas = document.createElement('canvas');
      canvas.width = 90;
      canvas.height = 160;
      const context = canvas.getContext('2d')!;
      const grab = async (time: number) => {
        element.currentTime = time;
        await new Promise((resolve) => (element.onseeked = resolve));
        context.drawImage(element, 0, 0, 90, 160);
        return Array.from(context.getImageData(0, 0, 90, 160).data);
      };
      const first = await grab(1);
      const second = await grab(2);
      let moved = 0;
      let light = 0;
      for (let i = 0; i < first.length; i += 4) {
        moved += Math.abs(first[i]! - second[i]!);
        light += first[i]! + first[i + 1]! + first[i + 2]!;
      }
      return {
        width: element.videoWidth,
        height: element.videoHeight,
        moved,
        light,
        pixels: first.length / 4,
      };
    }, new URL(video!.url).pathname);
    expect([frames.width, frames.height]).toEqual([360, 640]);
    expect(frames.moved / frames.pixels).toBeGreaterThan(3); // two frames a second apart differ
    expect(frames.light / frames.pixels / 3).toBeGreaterThan(30); // and neither is a black frame
  });
});
