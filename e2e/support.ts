import type { APIRequestContext, Page } from '@playwright/test';

/** The query of one recorded request, as name → value. */
export type Asked = Record<string, string>;

export const demo = {
  email: 'demo@velko.local',
  password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026',
};

/** Signs the page's browser context in through the service, as the log-in screen would. */
export async function signIn(request: APIRequestContext, email = demo.email, password = demo.password) {
  const reply = await request.post('/api/login/email/web', {
    headers: { 'x-requested-via': 'radezuvevad' },
    data: { email, password },
  });
  if (!reply.ok()) throw new Error(`sign-in failed with ${reply.status()}: ${await reply.text()}`);
}

export async function pathOf(page: Page): Promise<string> {
  return new URL(page.url()).pathname;
}

/** Notes inside the page, as it sends them, the query of every request to one service path. */
export async function recordQueries(page: Page, pathname: string): Promise<() => Promise<Asked[]>> {
  await page.addInitScript((watched) => {
    const seen: string[] = [];
    (window as unknown as { __asked: string[] }).__asked = seen;
    const send = window.fetch;
    window.fetch = (input, init) => {
      const url = new URL(input instanceof Request ? input.url : String(input), location.href);
      if (url.pathname === watched) seen.push(url.search);
      return send.call(window, input, init);
    };
  }, pathname);
  return () =>
    page.evaluate(() =>
      (window as unknown as { __asked: string[] }).__asked.map((search) =>
        Object.fromEntries(new URLSearchParams(search)),
      ),
    );
}
