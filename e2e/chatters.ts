import {
  expect,
  type APIResponse,
  type Browser,
  type BrowserContext,
  type Locator,
  type Page,
} from '@playwright/test';
import { newListener, requestMarker, type Listener } from './support';

/** A listener of a journey's own in a browser context of their own, with one page open. */
export interface Chatter {
  context: BrowserContext;
  page: Page;
  listener: Listener;
  id: string;
  /** The name other listeners' chat rows and headers show for them. */
  name: string;
}

interface SessionUser {
  id: string;
  username: string;
  displayName?: string | null;
}

export async function newChatter(browser: Browser, baseURL: string): Promise<Chatter> {
  const context = await browser.newContext({ baseURL });
  const listener = await newListener(context.request);
  const reply = await context.request.get('/api/session');
  expect(reply.ok()).toBe(true);
  const user = (await reply.json()).result.user as SessionUser;
  const page = await context.newPage();
  return { context, page, listener, id: user.id, name: user.displayName || user.username };
}

async function conversationIdOf(reply: APIResponse): Promise<string> {
  if (!reply.ok()) throw new Error(`the conversation was refused (${reply.status()}): ${await reply.text()}`);
  return (await reply.json()).result.conversationId as string;
}

/** The direct conversation between two chatters, as the profile page's Message button starts it. */
export async function directConversation(from: Chatter, to: Chatter): Promise<string> {
  const reply = await from.context.request.post('/api/messages/dm/ensure', {
    headers: requestMarker,
    data: { otherUserId: to.id },
  });
  return conversationIdOf(reply);
}

/** A group started by `from`, who first befriends each member: only friends may be added to a group. */
export async function groupConversation(from: Chatter, members: Chatter[], name: string): Promise<string> {
  for (const member of members) await befriend(from, member);
  const reply = await from.context.request.post('/api/messages/group/create', {
    headers: requestMarker,
    data: { memberIds: members.map((member) => member.id), name },
  });
  return conversationIdOf(reply);
}

/** Sends a text through the service only, as another device of the chatter would. */
export async function sendThroughService(from: Chatter, conversationId: string, text: string) {
  const reply = await from.context.request.post('/api/messages/create', {
    headers: requestMarker,
    data: { conversationId, kind: 'text', text, clientId: `c_${Date.now()}_1234` },
  });
  if (!reply.ok()) throw new Error(`the message was refused (${reply.status()}): ${await reply.text()}`);
}

export function thread(page: Page): Locator {
  return page.getByTestId('thread');
}

/** The message rows of the open thread that hold the text. */
export function messageRows(page: Page, text: string): Locator {
  return thread(page).locator('[data-message-id]').filter({ hasText: text });
}

export function composer(page: Page): Locator {
  return page.getByRole('textbox', { name: 'Message', exact: true });
}

/** Types the text into the composer and sends it with Enter. */
export async function say(page: Page, text: string) {
  await composer(page).fill(text);
  await composer(page).press('Enter');
}

export function conversationRow(page: Page, name: string): Locator {
  return page.getByRole('region', { name: 'Conversations' }).getByRole('button', { name: new RegExp(name) });
}

/** Exactly one row holds the text, and it is no longer shown as sending. */
export async function expectOneDelivered(page: Page, text: string) {
  const rows = messageRows(page, text);
  await expect(rows).toHaveCount(1);
  await expect(rows.locator('.inbox-bubble--sending')).toHaveCount(0);
}

/** Each chatter follows the other, which makes them friends (the new conversation panel lists friends). */
export async function befriend(a: Chatter, b: Chatter) {
  for (const [from, to] of [
    [a, b],
    [b, a],
  ] as const) {
    const reply = await from.context.request.post(
      `/api/users/${encodeURIComponent(to.listener.username)}/follow`,
      {
        headers: requestMarker,
      },
    );
    if (!reply.ok()) throw new Error(`the follow was refused (${reply.status()}): ${await reply.text()}`);
  }
}

/** The conversation id the page shows, read from its address. */
export function openConversationId(page: Page): string {
  const id = /\/inbox\/([^/?#]+)$/.exec(new URL(page.url()).pathname)?.[1];
  if (id === undefined || id === 'new' || id === 'requests')
    throw new Error(`no conversation open at ${page.url()}`);
  return decodeURIComponent(id);
}
