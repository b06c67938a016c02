import { expect, test, type Page } from '@playwright/test';
import { createServer, type Server } from 'node:net';
import { signIn } from './support';

/** A listener outside the page's origin that only counts the connections it receives. */
async function outsideListener(): Promise<{ origin: string; connections: () => number; close: () => void }> {
  let connections = 0;
  const server: Server = createServer((socket) => {
    connections += 1;
    socket.destroy();
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const address = server.address();
  const port = typeof address === 'object' && address ? address.port : 0;
  return { origin: `http://127.0.0.1:${port}`, connections: () => connections, close: () => server.close() };
}

/** Notes every policy violation the page reports, from before its first script runs. */
async function recordViolations(page: Page): Promise<() => Promise<string[]>> {
  await page.addInitScript(() => {
    const seen: string[] = [];
    (window as unknown as { __violations: string[] }).__violations = seen;
    document.addEventListener('securitypolicyviolation', (event) => {
      seen.push(`${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
  return () => page.evaluate(() => (window as unknown as { __violations: string[] }).__violations);
}

test.describe('content policy', () => {
  test('the interface is served with a policy that blocks requests the page makes to other hosts', async ({
    page,
  }) => {
    const outside = await outsideListener();
    try {
      const answer = await page.goto('/');
      const policy = answer?.headers()['content-security-policy'] ?? '';
      for (const directive of [
        "script-src 'self'",
        "connect-src 'self'",
        "object-src 'none'",
        "base-uri 'none'",
      ]) {
        expect(policy).toContain(directive);
      }

      // What an injected script would try: a no-cors request and a picture, both carrying data out.
      const seen = await page.evaluate(async (target) => {
        const violations: string[] = [];
        document.addEventListener('securitypolicyviolation', (event) =>
          violations.push(event.effectiveDirective),
        );
        const fetched = await fetch(`${target}/fetched`, { mode: 'no-cors' }).then(
          () => 'answered',
          () => 'refused',
        );
        const image = await new Promise<string>((resolve) => {
          const picture = new Image();
          picture.onload = () => resolve('drawn');
          picture.onerror = () => resolve('refused');
          picture.src = `${target}/picture.png`;
        });
        await new Promise((resolve) => setTimeout(resolve, 200));
        return { fetched, image, violations };
      }, outside.origin);
      expect(seen.fetched).toBe('refused');
      expect(seen.image).toBe('refused');
      expect(seen.violations).toEqual(expect.arrayContaining(['connect-src', 'img-src']));
      await page.waitForTimeout(200);
      expect(outside.connections()).toBe(0);
    } finally {
      outside.close();
    }
  });

  test('the interface itself works under its policy without a single violation', async ({ page }) => {
    const violations = await recordViolations(page);
    const refusals: string[] = [];
    page.on('console', (message) => {
      if (/Content Security Policy/i.test(message.text())) refusals.push(message.text());
    });

    await page.goto('/');
    await expect(page.locator('img').first()).toBeVisible();
    expect(await violations()).toEqual([]);
    await signIn(page.request);

    // A track page: its artwork from the media path, then real playback of its audio.
    await page.goto('/tracks/trk_low_tide');
    const artwork = page.locator('img.catalog-hero__art');
    await expect(artwork).toBeVisible();
    await expect.poll(() => artwork.evaluate((img: HTMLImageElement) => img.naturalWidth)).toBeGreaterThan(0);
    await page.getByRole('main').getByRole('button', { name: 'Play', exact: true }).click();
    await expect(
      page.getByRole('region', { name: 'Player' }).getByRole('button', { name: 'Pause' }),
    ).toBeVisible();
    expect(await violations()).toEqual([]);

    for (const path of ['/discover', '/library', '/albums/velko/rel_tidal_lines', '/settings']) {
      await page.goto(path);
      await expect(page.getByRole('main')).toBeVisible();
      // Icons are inline SVG and layout styles are set through the CSSOM: both must survive.
      await expect(page.locator('svg').first()).toBeVisible();
      expect(await violations(), path).toEqual([]);
    }
    expect(refusals).toEqual([]);
  });
});
