// A second listener in Chromium (the Debian build the journeys use), signed up and verified through
// the stand-in, with a page of the web interface open.
import { chromium } from '@playwright/test';
import { REQUEST_MARKER } from './harness.mjs';

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];

async function ok(reply, what) {
  if (!reply.ok()) throw new Error(`${what} answered ${reply.status()}: ${await reply.text()}`);
  return reply.json();
}

export async function newChromiumListener(baseURL, label = 'chromium') {
  const browser = await chromium.launch({ executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS });
  const context = await browser.newContext({ baseURL, viewport: { width: 1100, height: 760 } });
  const request = context.request;
  const stamp = `${Date.now().toString(36)}${process.pid.toString(36)}`;
  const listener = { email: `${label}.${stamp}@velko.local`, password: 'Chromium2026', username: `${label}_${stamp}` };
  await ok(await request.post('/api/signup/email/web', { headers: REQUEST_MARKER, data: listener }), 'the sign-up');
  await ok(await request.post('/api/email/verify/send', { headers: REQUEST_MARKER }), 'the code request');
  const mail = await ok(await request.get(`/dev/outbox?to=${encodeURIComponent(listener.email)}`), 'the outbox');
  const code = mail.result.messages.find((message) => message.kind === 'verify')?.code;
  if (!code) throw new Error(`no verification code reached ${listener.email}`);
  await ok(await request.post('/api/email/verify/confirm', { headers: REQUEST_MARKER, data: { code } }), 'the code');
  const session = await ok(await request.get('/api/session'), 'the session check');
  const page = await context.newPage();
  return { browser, context, page, listener, id: session.result.user.id };
}

// The direct conversation between the Chromium listener and another listener, by user id.
export async function directConversationWith(chromiumListener, otherUserId) {
  const reply = await chromiumListener.context.request.post('/api/messages/dm/ensure', {
    headers: REQUEST_MARKER,
    data: { otherUserId },
  });
  return (await ok(reply, 'the conversation')).result.conversationId;
}

// The user id of a listener by name, as the profile page reads it.
export async function userIdOf(chromiumListener, username) {
  const reply = await chromiumListener.context.request.get(`/api/users/${encodeURIComponent(username)}`);
  const body = await ok(reply, `the profile of ${username}`);
  const user = body.result.user;
  if (!user?.id) throw new Error(`no id in the profile of ${username}: ${JSON.stringify(body).slice(0, 300)}`);
  return user.id;
}

// Types a message into the open conversation's composer and sends it with Enter.
export async function sayInChromium(page, text) {
  const composer = page.getByRole('textbox', { name: 'Message', exact: true });
  await composer.fill(text);
  await composer.press('Enter');
}

// How many message rows of the open thread hold the text, and how many of them still show as sending.
export function rowsInChromium(page, text) {
  return page.evaluate((wanted) => {
    const rows = [...document.querySelectorAll('[data-testid="thread"] [data-message-id]')].filter((row) =>
      row.textContent.includes(wanted));
    return { rows: rows.length, sending: rows.filter((row) => row.querySelector('.inbox-bubble--sending')).length };
  }, text);
}

export async function closeChromiumListener(chromiumListener) {
  await chromiumListener?.browser.close().catch(() => undefined);
}
