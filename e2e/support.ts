import type { APIRequestContext, Page } from '@playwright/test';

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
