import { expect, test, type Page, type WebSocket } from '@playwright/test';
import {
  composer,
  conversationRow,
  directConversation,
  expectOneDelivered,
  groupConversation,
  messageRows,
  newChatter,
  say,
  sendThroughService,
  thread,
  type Chatter,
} from './chatters';
import { RestartableService } from './restartableService';
import { requestMarker } from './support';

/** Text no other journey writes, so that every count below is this journey's own. */
function unique(label: string): string {
  return `${label} ${Date.now().toString(36)}${Math.floor(Math.random() * 1e6).toString(36)}`;
}

function header(page: Page) {
  return page.locator('.inbox-chat__header');
}

test.describe('messaging', () => {
  const chatters: Chatter[] = [];

  test.afterEach(async () => {
    await Promise.all(chatters.splice(0).map((chatter) => chatter.context.close()));
  });

  async function chatter(browser: Parameters<typeof newChatter>[0], baseURL: string | undefined) {
    if (!baseURL) throw new Error('the journeys need a base URL');
    const made = await newChatter(browser, baseURL);
    chatters.push(made);
    return made;
  }

  test('two listeners chat in real time with typing, an unread mark and a read receipt', async ({
    browser,
    baseURL,
  }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const conversationId = await directConversation(ana, ben);

    await ana.page.goto(`/inbox/${conversationId}`);
    await expect(ana.page).toHaveTitle(`${ben.name} · Messages · Velko Music`);
    await expect(ana.page.getByText('Say hi — start the chat.')).toBeVisible();
    await ben.page.goto('/inbox');
    await expect(conversationRow(ben.page, ana.name)).toBeVisible();

    const hello = unique('hello');
    await say(ana.page, hello);
    await expectOneDelivered(ana.page, hello);
    const benRow = conversationRow(ben.page, ana.name);
    await expect(benRow).toContainText(hello);
    await expect(benRow.getByRole('status', { name: 'Unread' })).toBeVisible();
    await expect(ana.page.locator('.inbox-receipt')).toHaveCount(0);

    await benRow.click();
    await expect(ben.page).toHaveURL(new RegExp(`/inbox/${conversationId}$`));
    await expectOneDelivered(ben.page, hello);
    await expect(messageRows(ana.page, hello).locator('.inbox-receipt')).toHaveText(/^(Read at .+|Seen)$/);
    await expect(benRow.getByRole('status', { name: 'Unread' })).toHaveCount(0);

    await composer(ben.page).pressSequentially('typing a reply');
    await expect(header(ana.page)).toContainText(`${ben.name} is typing...`);
    const reply = unique('reply');
    await composer(ben.page).fill(reply);
    await composer(ben.page).press('Enter');
    await expect(composer(ben.page)).toHaveValue('');
    await expectOneDelivered(ana.page, reply);
    await expectOneDelivered(ben.page, reply);
    await expect(header(ana.page)).not.toContainText('is typing');
    await expect(header(ana.page)).toContainText(`@${ben.listener.username}`);
    await expectOneDelivered(ana.page, hello);
  });

  test('a message of only invisible characters is sent neither by the composer nor taken by the service', async ({
    browser,
    baseURL,
  }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const conversationId = await directConversation(ana, ben);
    await ana.page.goto(`/inbox/${conversationId}`);
    await expect(ana.page.getByText('Say hi — start the chat.')).toBeVisible();

    const invisible = '\u200B\u200B\u00A0\u2060\uFEFF';
    await composer(ana.page).fill(invisible);
    await expect(ana.page.getByRole('button', { name: 'Send' })).toBeDisabled();
    await composer(ana.page).press('Enter');
    await expect(thread(ana.page).locator('[data-message-id]')).toHaveCount(0);

    const refused = await ana.context.request.post('/api/messages/create', {
      headers: requestMarker,
      data: { conversationId, kind: 'text', text: invisible, clientId: `c_${Date.now()}_4321` },
    });
    expect(refused.status()).toBe(400);
    await ben.page.goto(`/inbox/${conversationId}`);
    await expect(ben.page.getByText('Say hi — start the chat.')).toBeVisible();
  });

  test('a named group of three shows its name, its size and who said what', async ({ browser, baseURL }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const cleo = await chatter(browser, baseURL);
    const name = unique('Night Owls');
    const groupId = await groupConversation(ana, [ben, cleo], name);

    await ana.page.goto('/inbox');
    await conversationRow(ana.page, name).click();
    await expect(ana.page).toHaveTitle(`${name} · Messages · Velko Music`);
    await expect(header(ana.page).getByRole('heading', { name })).toBeVisible();
    await expect(header(ana.page)).toContainText('3 members');
    await ben.page.goto(`/inbox/${groupId}`);
    await expect(header(ben.page).getByRole('heading', { name })).toBeVisible();

    const fromAna = unique('from ana');
    await say(ana.page, fromAna);
    await expectOneDelivered(ben.page, fromAna);
    await expect(messageRows(ben.page, fromAna).locator('.inbox-message__sender')).toHaveText(ana.name);
    await expect(messageRows(ana.page, fromAna).locator('.inbox-message__sender')).toHaveCount(0);

    const fromCleo = unique('from cleo');
    await sendThroughService(cleo, groupId, fromCleo);
    await expectOneDelivered(ben.page, fromCleo);
    await expectOneDelivered(ana.page, fromCleo);
    await expect(messageRows(ana.page, fromCleo).locator('.inbox-message__sender')).toHaveText(cleo.name);
  });

  test('a song shared from the share sheet arrives as a card that links to the song', async ({
    browser,
    baseURL,
  }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const conversationId = await directConversation(ana, ben);
    const search = await ana.context.request.get('/api/music/apple/search?q=harbour&types=songs');
    expect(search.ok()).toBe(true);
    const songs = (await search.json()).result.data.results.songs.data as Array<{
      id: string;
      attributes: { name: string };
    }>;
    expect(songs.length).toBeGreaterThan(0);
    const song = songs[0]!;

    await ana.page.goto(`/inbox/${conversationId}`);
    await ben.page.goto(`/inbox/${conversationId}`);
    await expect(ben.page.getByText('Say hi — start the chat.')).toBeVisible();

    await ana.page.getByRole('button', { name: 'Add attachment' }).click();
    const sheet = ana.page.getByRole('dialog', { name: 'Send' });
    await sheet.getByRole('button', { name: 'Song', exact: true }).click();
    const picker = ana.page.getByRole('dialog', { name: 'Share a Song' });
    await picker.getByRole('textbox', { name: 'Search songs…' }).fill('harbour');
    await picker
      .getByRole('button', { name: new RegExp(song.attributes.name) })
      .first()
      .click();
    await expect(picker).toBeHidden();

    for (const page of [ana.page, ben.page]) {
      const cards = page
        .getByTestId('thread')
        .locator('.inbox-card')
        .filter({ hasText: song.attributes.name });
      await expect(cards).toHaveCount(1);
      await expect(cards).toHaveAttribute('href', /^\/tracks\//);
    }
    await expect(ana.page.locator('.inbox-bubble--sending')).toHaveCount(0);
    const benCard = ben.page.getByTestId('thread').locator('.inbox-card');
    const href = await benCard.getAttribute('href');
    await benCard.click();
    await expect(ben.page).toHaveURL((url) => `${url.pathname}${url.search}` === href);
    await expect(ben.page.getByRole('heading', { name: song.attributes.name })).toBeVisible();
  });
});

/** The realtime sockets a page opened, newest last. */
function watchSockets(page: Page): WebSocket[] {
  const sockets: WebSocket[] = [];
  page.on('websocket', (socket) => {
    if (new URL(socket.url()).pathname.endsWith('/ws')) sockets.push(socket);
  });
  return sockets;
}

/** Waits until the page holds exactly one open socket, opened after `since`. */
async function expectReconnected(sockets: WebSocket[], openedAfter: number) {
  await expect
    .poll(
      () => {
        const open = sockets.filter((socket) => !socket.isClosed());
        return open.length === 1 && sockets.indexOf(open[0]!) >= openedAfter
          ? 'one new socket'
          : `${open.length} open`;
      },
      { timeout: 20_000 },
    )
    .toBe('one new socket');
}

/**
 * The typing note of `from` reaches `to`: both sockets are open. A note offered while a socket still
 * opens is dropped, never queued, so the edit is repeated until one gets through.
 */
async function expectTypingCrosses(from: Chatter, to: Chatter) {
  await expect(async () => {
    await composer(from.page).fill('');
    await composer(from.page).fill('…');
    await expect(header(to.page)).toContainText(`${from.name} is typing...`, { timeout: 1_000 });
  }).toPass({ timeout: 20_000 });
  await composer(from.page).fill('');
}

test.describe('messaging across a restart of the service', () => {
  const port = Number(process.env.VELKO_E2E_PORT ?? 8797) + 10;
  let service: RestartableService;
  const chatters: Chatter[] = [];

  test.beforeAll(async () => {
    service = new RestartableService(port);
    await service.start();
  });

  test.afterAll(async () => {
    await Promise.all(chatters.splice(0).map((chatter) => chatter.context.close()));
    await service.dispose();
  });

  test('both listeners reconnect and the next message arrives exactly once', async ({ browser }) => {
    test.setTimeout(90_000);
    const ana = await newChatter(browser, service.baseURL);
    const ben = await newChatter(browser, service.baseURL);
    chatters.push(ana, ben);
    const conversationId = await directConversation(ana, ben);
    const anaSockets = watchSockets(ana.page);
    const benSockets = watchSockets(ben.page);

    await ana.page.goto(`/inbox/${conversationId}`);
    await ben.page.goto(`/inbox/${conversationId}`);
    await expectReconnected(anaSockets, 0);
    await expectReconnected(benSockets, 0);
    const before = unique('before');
    await say(ana.page, before);
    await expectOneDelivered(ben.page, before);

    const anaSeen = anaSockets.length;
    const benSeen = benSockets.length;
    await service.restart();
    await expectReconnected(anaSockets, anaSeen);
    await expectReconnected(benSockets, benSeen);
    await expectTypingCrosses(ben, ana);

    const after = unique('after');
    await say(ana.page, after);
    await expectOneDelivered(ben.page, after);
    await expectOneDelivered(ana.page, after);
    const answer = unique('answer');
    await say(ben.page, answer);
    await expectOneDelivered(ana.page, answer);
    await expectOneDelivered(ben.page, before);
  });
});
