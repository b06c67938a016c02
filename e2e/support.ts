import type { APIRequestContext, Locator, Page } from '@playwright/test';

/** The query of one recorded request, as name → value. */
export type Asked = Record<string, string>;

export const demo = {
  email: 'demo@velko.local',
  password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026',
};

/** The header the service asks of every request that changes something. */
export const requestMarker = { 'x-requested-via': 'radezuvevad' };

/** Signs the page's browser context in through the service, as the log-in screen would. */
export async function signIn(request: APIRequestContext, email = demo.email, password = demo.password) {
  const reply = await request.post('/api/login/email/web', {
    headers: requestMarker,
    data: { email, password },
  });
  if (!reply.ok()) throw new Error(`sign-in failed with ${reply.status()}: ${await reply.text()}`);
}

export interface Listener {
  email: string;
  password: string;
  username: string;
}

export interface OutboxMessage {
  to: string;
  kind: 'verify' | 'reset';
  code?: string;
  link?: string;
  createdAt: string;
}

/** The mail the stand-in sent to one address, newest first. */
export async function outbox(request: APIRequestContext, email: string): Promise<OutboxMessage[]> {
  const reply = await request.get(`/dev/outbox?to=${encodeURIComponent(email)}`);
  if (!reply.ok()) throw new Error(`the outbox answered ${reply.status()}: ${await reply.text()}`);
  const body = (await reply.json()) as { result?: { messages?: OutboxMessage[] } };
  return body.result?.messages ?? [];
}

let listenersMade = 0;

/**
 * Signs up a listener of the journey's own and leaves the request context (and the page sharing it)
 * signed in as them. Journeys that change a listener's marks, mail or account use one, so that what
 * they read back is theirs alone whatever runs beside them. Verified unless asked otherwise.
 */
export async function newListener(
  request: APIRequestContext,
  { verified = true }: { verified?: boolean } = {},
): Promise<Listener> {
  listenersMade += 1;
  const stamp = `${Date.now().toString(36)}${process.pid.toString(36)}${listenersMade}`;
  const listener = {
    email: `journey.${stamp}@velko.local`,
    password: 'Journey2026',
    username: `journey_${stamp}`,
  };
  const signup = await request.post('/api/signup/email/web', { headers: requestMarker, data: listener });
  if (!signup.ok()) throw new Error(`sign-up failed with ${signup.status()}: ${await signup.text()}`);
  if (!verified) return listener;

  const send = await request.post('/api/email/verify/send', { headers: requestMarker });
  if (!send.ok()) throw new Error(`the code was not sent (${send.status()}): ${await send.text()}`);
  const code = (await outbox(request, listener.email)).find((message) => message.kind === 'verify')?.code;
  if (!code) throw new Error(`no verification code reached ${listener.email}`);
  const confirm = await request.post('/api/email/verify/confirm', { headers: requestMarker, data: { code } });
  if (!confirm.ok()) throw new Error(`the code was refused (${confirm.status()}): ${await confirm.text()}`);
  return listener;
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

/** The text of what describes an element (aria-describedby), as a count beside its button. */
export async function describedText(element: Locator): Promise<string> {
  const ids = (await element.getAttribute('aria-describedby')) ?? '';
  const texts = await Promise.all(
    ids
      .split(/\s+/)
      .filter(Boolean)
      .map((id) => element.page().locator(`[id="${id}"]`).innerText()),
  );
  return texts.join(' ');
}
