import { expect, test } from '@playwright/test';

// The web setting as a browser receives it: the landing picture chosen from its srcset, and the
// scripts in a stored compressed copy.
test.describe('delivery of the web setting', () => {
  for (const { viewport, width } of [
    { viewport: { width: 1280, height: 720 }, width: 1280 },
    { viewport: { width: 600, height: 400 }, width: 640 },
  ]) {
    test(`a ${viewport.width} px wide window loads the ${width} px AVIF landing picture`, async ({
      browser,
    }) => {
      const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
      const page = await context.newPage();
      const pictures: { url: string; cacheControl: string }[] = [];
      page.on('response', (response) => {
        if (response.request().resourceType() === 'image' && response.url().includes('landing-hero'))
          pictures.push({ url: response.url(), cacheControl: response.headers()['cache-control'] ?? '' });
      });
      await page.goto('/');
      const picture = page.locator('img.landing__picture');
      // naturalWidth is the file's width over its density for the slot, so the address names the file.
      await expect
        .poll(() => picture.evaluate((img: HTMLImageElement) => (img.complete ? img.currentSrc : '')))
        .toMatch(new RegExp(`/assets/landing-hero-${width}-[\\w-]{8}\\.avif$`));
      const currentSrc = await picture.evaluate((img: HTMLImageElement) => img.currentSrc);
      // The preload in index.html and the image agree: one picture is fetched, cached for a year.
      expect(pictures.map((entry) => new URL(entry.url).pathname)).toEqual([new URL(currentSrc).pathname]);
      expect(pictures[0]!.cacheControl).toBe('public, max-age=31536000, immutable');
      await context.close();
    });
  }

  test('the page and its script arrive as Brotli copies and are revalidated or kept by their kind', async ({
    page,
  }) => {
    const scripts: { encoding: string; vary: string; cacheControl: string }[] = [];
    page.on('response', (response) => {
      if (response.request().resourceType() === 'script') {
        const headers = response.headers();
        scripts.push({
          encoding: headers['content-encoding'] ?? '',
          vary: headers['vary'] ?? '',
          cacheControl: headers['cache-control'] ?? '',
        });
      }
    });
    const document = await page.goto('/login');
    const headers = document!.headers();
    expect(headers['content-encoding']).toBe('br');
    expect(headers['cache-control']).toBe('no-cache');
    expect(headers['etag']).toMatch(/^"[0-9a-f]{32}"$/);
    await expect(page.locator('input[type="password"]')).toBeVisible();
    expect(scripts.length).toBeGreaterThan(0);
    for (const script of scripts)
      expect(script).toEqual({
        encoding: 'br',
        vary: 'Accept-Encoding',
        cacheControl: 'public, max-age=31536000, immutable',
      });
  });
});
