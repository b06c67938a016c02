import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import * as requests from './chatRequests';
import { conversationFixture, messageFixture, SELF, settle, storeFixture } from './chatStoreTestKit';

vi.mock('./chatRequests', async (importOriginal) => {
  return {
    ...(await importOriginal<object>()),
    fetchInbox: vi.fn(),
    fetchConversationPage: vi.fn(),
    sendTextMessage: vi.fn(),
    sendShareMessage: vi.fn(),
    markRead: vi.fn(),
    resolveAppleItem: vi.fn(),
  };
});

const api = vi.mocked(requests);

function page(
  messages: ReturnType<typeof messageFixture>[],
  fields: Partial<requests.ConversationPage> = {},
) {
  return { conversationId: 'c1', messages, readStates: [], nextCursor: null, hasMore: false, ...fields };
}

async function startedStore() {
  const fixture = storeFixture();
  fixture.store.getState().configure(SELF);
  fixture.store.getState().start();
  await settle();
  return fixture;
}

async function openThread(
  fixture: Awaited<ReturnType<typeof startedStore>>,
  newestFirst = [messageFixture('m1')],
) {
  api.fetchConversationPage.mockResolvedValueOnce(page(newestFirst));
  await fixture.store.getState().loadThread(fixture.store.getState().chatFor('c1'));
}

const ids = (fixture: Awaited<ReturnType<typeof startedStore>>) =>
  fixture.store
    .getState()
    .threadOf('c1')
    .messages.map((m) => m.id);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(Date.parse('2026-12-16T12:30:00Z'));
  vi.resetAllMocks();
  api.fetchInbox.mockResolvedValue([conversationFixture('c1')]);
  api.markRead.mockResolvedValue(undefined);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('start and reset', () => {
  it('opens the channel, registers one handler and loads the inbox once per start cycle', async () => {
    const { store, sockets } = await startedStore();
    store.getState().start();
    await settle();
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
    expect(store.getState().handlerId).toBe('h_1');
    expect(sockets.sockets).toHaveLength(1);
    expect(store.getState().chats.map((c) => c.name)).toEqual(['Ana']);
  });

  it('does nothing before configure', async () => {
    const { store, sockets } = storeFixture();
    store.getState().start();
    await settle();
    expect(api.fetchInbox).not.toHaveBeenCalled();
    expect(sockets.sockets).toHaveLength(0);
  });

  it('reset closes the channel, drops typing labels and lets the next start load again', async () => {
    const fixture = await startedStore();
    const socket = fixture.openSocket();
    socket.receive({ type: 'typing', conversationId: 'c1', userId: 'ana', isTyping: true });
    expect(fixture.store.getState().typingLabel(fixture.store.getState().chatFor('c1'))).toBe(
      'Ana is typing...',
    );
    fixture.store.getState().reset();
    expect(socket.closedByClient).toBe(true);
    expect(fixture.store.getState()).toMatchObject({
      chats: [],
      typingByConversation: {},
      started: false,
      selfUserId: null,
      handlerId: null,
    });
    vi.advanceTimersByTime(60_000);
    expect(fixture.sockets.sockets).toHaveLength(1);
    fixture.store.getState().configure(SELF);
    fixture.store.getState().start();
    await settle();
    expect(api.fetchInbox).toHaveBeenCalledTimes(2);
  });

  it('an inbox answer that arrives after reset is dropped', async () => {
    const late = deferred<ReturnType<typeof conversationFixture>[]>();
    api.fetchInbox.mockReturnValueOnce(late.promise);
    const { store } = storeFixture();
    store.getState().configure(SELF);
    store.getState().start();
    store.getState().reset();
    late.resolve([conversationFixture('c1')]);
    await settle();
    expect(store.getState().chats).toEqual([]);
  });
});

describe('inbox', () => {
  it('orders by last activity, newest first, unparseable times last, ties kept', async () => {
    api.fetchInbox.mockResolvedValue([
      conversationFixture('old', { lastMessageAt: '2026-12-10T00:00:00Z' }),
      conversationFixture('bad', { lastMessageAt: 'soon' }),
      conversationFixture('new', { lastMessageAt: '2026-12-15T00:00:00Z' }),
      conversationFixture('tieA', { createdAt: '2026-12-12T00:00:00Z' }),
      conversationFixture('tieB', { createdAt: '2026-12-12T00:00:00Z' }),
    ]);
    const { store } = await startedStore();
    expect(store.getState().chats.map((c) => c.id)).toEqual(['new', 'tieA', 'tieB', 'old', 'bad']);
  });

  it('a first failure shows its message; a later one keeps the list and shows nothing', async () => {
    api.fetchInbox.mockRejectedValueOnce(new ApiError('Service is down', 503));
    const { store } = await startedStore();
    expect(store.getState()).toMatchObject({ inboxError: 'Service is down', isLoadingInbox: false });
    await store.getState().refreshInbox();
    expect(store.getState().inboxError).toBeNull();
    api.fetchInbox.mockRejectedValueOnce(new TypeError('offline'));
    await store.getState().refreshInbox();
    expect(store.getState()).toMatchObject({ inboxError: null, isLoadingInbox: false });
    expect(store.getState().chats).toHaveLength(1);
  });

  it('a failure without a service sentence shows the fallback', async () => {
    api.fetchInbox.mockRejectedValueOnce(new TypeError('fetch failed'));
    const { store } = await startedStore();
    expect(store.getState().inboxError).toBe('Couldnt load messages');
  });
});

describe('threads', () => {
  it('loads the first page oldest first, marks the newest read and notes its delivery', async () => {
    const fixture = await startedStore();
    const socket = fixture.openSocket();
    const newer = messageFixture('m2');
    await openThread(fixture, [newer, messageFixture('m1')]);
    await settle();
    expect(ids(fixture)).toEqual(['m1', 'm2']);
    expect(api.fetchConversationPage).toHaveBeenCalledWith('c1', null, expect.any(AbortSignal));
    expect(api.markRead).toHaveBeenCalledWith('c1', 'm2', expect.any(AbortSignal));
    expect(socket.frames()).toContainEqual({
      type: 'message.delivered',
      conversationId: 'c1',
      messageId: 'm2',
    });
    expect(fixture.store.getState().inboxRows[0]).toMatchObject({
      lastReadMessageId: 'm2',
      lastReadAt: newer.createdAt,
    });
  });

  it('opening a thread that holds messages neither reloads nor marks it read', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    await fixture.store.getState().loadThread(fixture.store.getState().chatFor('c1'));
    expect(api.fetchConversationPage).toHaveBeenCalledTimes(1);
    expect(api.markRead).toHaveBeenCalledTimes(1);
  });

  it('a failed first load sets the thread error', async () => {
    const fixture = await startedStore();
    api.fetchConversationPage.mockRejectedValueOnce(new TypeError('offline'));
    await fixture.store.getState().loadThread(fixture.store.getState().chatFor('c1'));
    expect(fixture.store.getState().threadOf('c1')).toMatchObject({
      error: 'Couldnt load chat',
      isLoading: false,
    });
  });

  it('older pages that overlap add no message twice', async () => {
    const fixture = await startedStore();
    const [m1, m2, m3, m4] = ['m1', 'm2', 'm3', 'm4'].map((id) => messageFixture(id));
    api.fetchConversationPage.mockResolvedValueOnce(page([m4!, m3!], { nextCursor: 'k1', hasMore: true }));
    await fixture.store.getState().loadThread(fixture.store.getState().chatFor('c1'));
    api.fetchConversationPage.mockResolvedValueOnce(
      page([m3!, m2!, m1!], { nextCursor: null, hasMore: false }),
    );
    await fixture.store.getState().loadOlderMessages(fixture.store.getState().chatFor('c1'));
    expect(api.fetchConversationPage).toHaveBeenLastCalledWith('c1', 'k1', expect.any(AbortSignal));
    expect(ids(fixture)).toEqual(['m1', 'm2', 'm3', 'm4']);
    expect(fixture.store.getState().threadOf('c1')).toMatchObject({ hasMore: false, isLoadingOlder: false });
    await fixture.store.getState().loadOlderMessages(fixture.store.getState().chatFor('c1'));
    expect(api.fetchConversationPage).toHaveBeenCalledTimes(2);
  });

  it('asks for one older page at a time', async () => {
    const fixture = await startedStore();
    api.fetchConversationPage.mockResolvedValueOnce(
      page([messageFixture('m9')], { nextCursor: 'k1', hasMore: true }),
    );
    await fixture.store.getState().loadThread(fixture.store.getState().chatFor('c1'));
    const older = deferred<requests.ConversationPage>();
    api.fetchConversationPage.mockReturnValueOnce(older.promise);
    const chat = fixture.store.getState().chatFor('c1');
    void fixture.store.getState().loadOlderMessages(chat);
    void fixture.store.getState().loadOlderMessages(chat);
    expect(api.fetchConversationPage).toHaveBeenCalledTimes(2);
    older.reject(new TypeError('offline'));
    await settle();
    expect(fixture.store.getState().threadOf('c1').isLoadingOlder).toBe(false);
  });
});

describe('sending text', () => {
  function reply(clientId: string | null, id = 's1') {
    return messageFixture(id, { senderId: SELF, textPlain: 'hello', clientId });
  }

  async function sendingStore() {
    const fixture = await startedStore();
    await openThread(fixture);
    const answer = deferred<ReturnType<typeof messageFixture>>();
    api.sendTextMessage.mockReturnValueOnce(answer.promise);
    const sent = fixture.store.getState().sendText(fixture.store.getState().chatFor('c1'), '  hello ');
    const optimistic = fixture.store.getState().threadOf('c1').messages.at(-1)!;
    return { ...fixture, answer, sent, optimistic };
  }

  it('shows the text at once as sending, and in the inbox', async () => {
    const { store, optimistic } = await sendingStore();
    expect(optimistic).toMatchObject({
      text: 'hello',
      isSending: true,
      isMine: true,
      senderName: 'You',
      timestamp: 'now',
    });
    expect(optimistic.id).toMatch(/^c_\d+_\d{4}$/);
    expect(optimistic.clientId).toBe(optimistic.id);
    expect(api.sendTextMessage).toHaveBeenCalledWith('c1', optimistic.id, 'hello');
    expect(store.getState().chats[0]!.lastMessage).toBe('hello');
  });

  it.each([
    ['the echo first, then the reply', true],
    ['the reply first, then the echo', false],
  ])('%s leave exactly one message', async (_, echoFirst) => {
    const fixture = await sendingStore();
    const socket = fixture.openSocket();
    const echo = () =>
      socket.receive({
        type: 'message_created',
        conversationId: 'c1',
        msg: {
          id: 's1',
          conversationId: 'c1',
          senderId: SELF,
          kind: 'text',
          createdAt: '2026-12-16T12:30:00Z',
          textPlain: 'hello',
          clientId: fixture.optimistic.id,
        },
      });
    if (echoFirst) {
      echo();
      expect(ids(fixture)).toEqual(['m1', 's1']);
      expect(fixture.store.getState().threadOf('c1').messages.at(-1)!.isSending).toBe(false);
    }
    fixture.answer.resolve(reply(fixture.optimistic.id));
    await fixture.sent;
    if (!echoFirst) echo();
    expect(ids(fixture)).toEqual(['m1', 's1']);
    expect(fixture.store.getState().threadOf('c1').messages.at(-1)).toMatchObject({
      isSending: false,
      text: 'hello',
    });
  });

  it('a send whose answer was lost after its echo came counts as sent and keeps the message', async () => {
    const fixture = await sendingStore();
    fixture.openSocket().receive({
      type: 'message_created',
      conversationId: 'c1',
      msg: {
        id: 's1',
        conversationId: 'c1',
        senderId: SELF,
        kind: 'text',
        createdAt: '2026-12-16T12:30:00Z',
        textPlain: 'hello',
        clientId: fixture.optimistic.id,
      },
    });
    fixture.answer.reject(new TypeError('Failed to fetch'));
    expect(await fixture.sent).toBe(true);
    expect(ids(fixture)).toEqual(['m1', 's1']);
  });

  it('an echo without a client id is folded into the optimistic message when the reply comes', async () => {
    const fixture = await sendingStore();
    const socket = fixture.openSocket();
    socket.receive({
      type: 'message_created',
      conversationId: 'c1',
      msg: {
        id: 's1',
        conversationId: 'c1',
        senderId: SELF,
        kind: 'text',
        createdAt: '2026-12-16T12:30:00Z',
        textPlain: 'hello',
      },
    });
    expect(ids(fixture)).toEqual(['m1', fixture.optimistic.id, 's1']);
    fixture.answer.resolve(reply(null));
    await fixture.sent;
    expect(ids(fixture)).toEqual(['m1', 's1']);
    expect(fixture.store.getState().threadOf('c1').messages.at(-1)!.clientId).toBe(fixture.optimistic.id);
  });

  it('a failed send removes the bubble and restores the preview from the service', async () => {
    const fixture = await sendingStore();
    api.fetchInbox.mockResolvedValueOnce([
      conversationFixture('c1', { lastMessage: messageFixture('m1', { textPlain: 'from service' }) }),
    ]);
    fixture.answer.reject(new ApiError('Refused', 403));
    await fixture.sent;
    await settle();
    expect(ids(fixture)).toEqual(['m1']);
    expect(fixture.store.getState().chats[0]!.lastMessage).toBe('from service');
  });

  it.each([
    ['no answer', new TypeError('Failed to fetch'), true],
    ['a refusal', new ApiError('Refused', 403), false],
  ])('a text sent again after %s goes under the first client id: %s', async (_, failure, same) => {
    const fixture = await sendingStore();
    fixture.answer.reject(failure);
    expect(await fixture.sent).toBe(false);
    // Ids are made from the time: a later send could not share one by chance.
    vi.advanceTimersByTime(1);
    api.sendTextMessage.mockResolvedValueOnce(messageFixture('s1', { textPlain: 'hello' }));
    expect(await fixture.store.getState().sendText(fixture.store.getState().chatFor('c1'), 'hello')).toBe(
      true,
    );
    const secondId = api.sendTextMessage.mock.calls[1]![1];
    expect(secondId === fixture.optimistic.id).toBe(same);
    // Once taken, the same text again is a message of its own.
    vi.advanceTimersByTime(1);
    api.sendTextMessage.mockResolvedValueOnce(messageFixture('s2', { textPlain: 'hello' }));
    await fixture.store.getState().sendText(fixture.store.getState().chatFor('c1'), 'hello');
    expect(api.sendTextMessage.mock.calls[2]![1]).not.toBe(secondId);
  });

  it.each([
    ['only spaces', '   '],
    ['only zero-width spaces', '\u200B\u200B'],
    ['only invisible and other white space', '\u00A0\u2060\uFEFF\u3000'],
  ])('a text of %s sends nothing', async (_, text) => {
    const fixture = await startedStore();
    await fixture.store.getState().sendText(fixture.store.getState().chatFor('c1'), text);
    expect(api.sendTextMessage).not.toHaveBeenCalled();
    expect(fixture.store.getState().threadStates).toEqual({});
  });
});

describe('sharing', () => {
  const song = { appleId: 'a1', title: 'Song', artistName: 'Band', artworkUrl: 'art.jpg' };

  it('a failed resolve removes the card and leaves the inbox alone', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    const before = fixture.store.getState().chats;
    const resolving = deferred<string>();
    api.resolveAppleItem.mockReturnValueOnce(resolving.promise);
    const sent = fixture.store.getState().sendTrackShare(fixture.store.getState().chatFor('c1'), song);
    expect(fixture.store.getState().threadOf('c1').messages.at(-1)).toMatchObject({
      kind: 'track_share',
      isSending: true,
      attachment: {
        kind: 'song',
        title: 'Song',
        subtitle: 'Band',
        imageUrl: 'art.jpg',
        source: 'apple_music',
        sourceId: 'a1',
      },
    });
    resolving.reject(new Error('Couldnt resolve song'));
    await sent;
    expect(ids(fixture)).toEqual(['m1']);
    expect(fixture.store.getState().chats).toBe(before);
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
    expect(api.sendShareMessage).not.toHaveBeenCalled();
  });

  it('a profile share sends the user id without resolving and merges the reply', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    api.sendShareMessage.mockImplementationOnce(async (conversationId, clientId) =>
      messageFixture('s2', {
        conversationId,
        senderId: SELF,
        kind: 'profile_share',
        textPlain: null,
        clientId,
        entity: { id: 'u5', username: 'zed' },
      }),
    );
    await fixture.store.getState().sendProfileShare(fixture.store.getState().chatFor('c1'), {
      userId: 'u5',
      username: 'zed',
      displayName: null,
      avatarUrl: null,
    });
    expect(api.resolveAppleItem).not.toHaveBeenCalled();
    expect(api.sendShareMessage).toHaveBeenCalledWith(
      'c1',
      expect.stringMatching(/^c_/),
      'profile_share',
      'u5',
    );
    expect(fixture.store.getState().threadOf('c1').messages.at(-1)).toMatchObject({
      id: 's2',
      isSending: false,
      attachment: { kind: 'profile', title: 'zed' },
    });
    expect(fixture.store.getState().chats[0]!.lastMessage).toBe('Sent a profile');
  });
});

describe('realtime events', () => {
  it('a message for a conversation the inbox lacks reloads the inbox', async () => {
    const fixture = await startedStore();
    fixture.openSocket().receive({
      type: 'message_created',
      conversationId: 'c9',
      msg: { ...messageFixture('x'), conversationId: 'c9' },
    });
    await settle();
    expect(api.fetchInbox).toHaveBeenCalledTimes(2);
  });

  it('a message from another user for a thread never opened updates the row and reloads the inbox', async () => {
    const fixture = await startedStore();
    const incoming = messageFixture('m5', { textPlain: 'news' });
    const slow = deferred<ReturnType<typeof conversationFixture>[]>();
    api.fetchInbox.mockReturnValueOnce(slow.promise);
    fixture.openSocket().receive({ type: 'message_created', conversationId: 'c1', msg: incoming });
    expect(fixture.store.getState().chats[0]).toMatchObject({ lastMessage: 'news', unreadCount: 1 });
    expect(api.fetchInbox).toHaveBeenCalledTimes(2);
  });

  it('a message into an open thread is appended once and its delivery noted', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    const socket = fixture.openSocket();
    const frame = { type: 'message_created', conversationId: 'c1', msg: messageFixture('m2') };
    socket.receive(frame);
    socket.receive(frame);
    expect(ids(fixture)).toEqual(['m1', 'm2']);
    expect(
      socket.frames().filter((f) => f.type === 'message.delivered' && f.messageId === 'm2'),
    ).toHaveLength(2);
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
  });

  it('a read position labels the own message the other user read', async () => {
    const fixture = await startedStore();
    await openThread(fixture, [
      messageFixture('m2', { senderId: SELF }),
      messageFixture('m1', { senderId: SELF }),
    ]);
    fixture.openSocket().receive({
      type: 'conversation.read',
      conversationId: 'c1',
      userId: 'ana',
      lastReadMessageId: 'm1',
      lastReadAt: 'not a time',
    });
    expect(
      fixture.store
        .getState()
        .threadOf('c1')
        .messages.map((m) => m.readReceiptLabel),
    ).toEqual(['Seen', null]);
  });
});

describe('typing', () => {
  async function typingStore() {
    const fixture = await startedStore();
    const socket = fixture.openSocket();
    const label = () => fixture.store.getState().typingLabel(fixture.store.getState().chatFor('c1'));
    const typing = (userId: string, isTyping: unknown, username?: string) =>
      socket.receive({ type: 'typing', conversationId: 'c1', userId, username, isTyping });
    return { ...fixture, socket, label, typing };
  }

  it('lasts 5000 ms, and a second event extends it to 5000 ms after itself', async () => {
    const { label, typing } = await typingStore();
    typing('ana', true);
    expect(label()).toBe('Ana is typing...');
    vi.advanceTimersByTime(3000);
    typing('ana', true);
    vi.advanceTimersByTime(4999);
    expect(label()).toBe('Ana is typing...');
    vi.advanceTimersByTime(1);
    expect(label()).toBeNull();
  });

  it('ends at once with a stop, a message from the typer, and ignores the listener', async () => {
    const { label, typing, socket, store } = await typingStore();
    typing(SELF, true);
    expect(store.getState().typingByConversation).toEqual({});
    typing('ana', true);
    typing('ana', false);
    expect(label()).toBeNull();
    typing('ana', true);
    socket.receive({ type: 'message_created', conversationId: 'c1', msg: messageFixture('m3') });
    expect(label()).toBeNull();
    expect(store.getState().typingByConversation).toEqual({});
  });

  it.each([
    [[['u1', 'Bo']], 'Bo is typing...'],
    [
      [
        ['u1', 'Bo'],
        ['u2', 'Cy'],
      ],
      'Bo and Cy are typing...',
    ],
    [
      [
        ['u1', 'Bo'],
        ['u2', 'Cy'],
        ['u3', 'Di'],
      ],
      'Several people are typing...',
    ],
    [[['u1', undefined]], 'First is typing...'],
  ])('in a group %j reads %s', async (typers, expected) => {
    api.fetchInbox.mockResolvedValue([
      conversationFixture('c1', {
        conversationType: 'group',
        otherUser: null,
        members: [{ id: 'u1', username: 'first', displayName: 'First' }],
      }),
    ]);
    const { label, typing } = await typingStore();
    for (const [userId, username] of typers as [string, string | undefined][]) typing(userId, true, username);
    expect(label()).toBe(expected);
  });

  it('sends the listener\u2019s typing only when it changes', async () => {
    const { store, socket } = await typingStore();
    const { setLocalTyping, stopLocalTyping } = store.getState();
    stopLocalTyping('c1');
    setLocalTyping('c1', true);
    setLocalTyping('c1', true);
    stopLocalTyping('c1');
    stopLocalTyping('c1');
    expect(socket.frames().filter((f) => f.type === 'typing')).toEqual([
      { type: 'typing', conversationId: 'c1', isTyping: true },
      { type: 'typing', conversationId: 'c1', isTyping: false },
    ]);
  });
});

describe('after the channel was down', () => {
  async function reconnected(fixture: Awaited<ReturnType<typeof startedStore>>) {
    fixture.openSocket().drop();
    vi.advanceTimersByTime(1000);
    fixture.openSocket();
    await settle();
  }

  it('the first connect catches nothing up', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    fixture.openSocket();
    await settle();
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
    expect(api.fetchConversationPage).toHaveBeenCalledTimes(1);
  });

  it('a reconnect brings what was sent meanwhile into the open thread and the inbox preview', async () => {
    const fixture = await startedStore();
    const m1 = messageFixture('m1');
    await openThread(fixture, [m1]);
    fixture.openSocket();
    const missed = messageFixture('m2', { textPlain: 'sent while you were away' });
    api.fetchInbox.mockResolvedValueOnce([conversationFixture('c1', { lastMessage: missed })]);
    api.fetchConversationPage.mockResolvedValueOnce(page([missed, m1]));

    await reconnected(fixture);
    expect(api.fetchConversationPage).toHaveBeenLastCalledWith('c1', null, expect.any(AbortSignal));
    expect(ids(fixture)).toEqual(['m1', 'm2']);
    expect(fixture.store.getState().chats[0]!.lastMessage).toBe('sent while you were away');
    expect(fixture.sockets.latest()!.frames()).toContainEqual({
      type: 'message.delivered',
      conversationId: 'c1',
      messageId: 'm2',
    });
  });

  it('a newest page that arrives after its chat was removed brings no thread back', async () => {
    const fixture = await startedStore();
    await openThread(fixture);
    fixture.openSocket();
    const late = deferred<requests.ConversationPage>();
    api.fetchConversationPage.mockReturnValueOnce(late.promise);
    await reconnected(fixture);
    fixture.store.getState().removeChat('c1');
    late.resolve(page([messageFixture('m2'), messageFixture('m1')]));
    await settle();
    expect(fixture.store.getState().threadStates).toEqual({});
  });
});

describe('answers that arrive too late', () => {
  it.each([
    ['a first page', 'first'],
    ['an older page', 'older'],
  ] as const)('%s that arrives after its chat was removed brings no thread back', async (_, which) => {
    const fixture = await startedStore();
    const late = deferred<requests.ConversationPage>();
    const chat = () => fixture.store.getState().chatFor('c1');
    if (which === 'older') {
      api.fetchConversationPage.mockResolvedValueOnce(
        page([messageFixture('m9')], { nextCursor: 'k1', hasMore: true }),
      );
      await fixture.store.getState().loadThread(chat());
    }
    api.fetchConversationPage.mockReturnValueOnce(late.promise);
    const loading =
      which === 'first'
        ? fixture.store.getState().loadThread(chat())
        : fixture.store.getState().loadOlderMessages(chat());
    fixture.store.getState().removeChat('c1');
    late.resolve(page([messageFixture('m2')]));
    await loading;
    expect(fixture.store.getState().threadStates).toEqual({});
    expect(fixture.store.getState().chats).toEqual([]);
  });

  it('an inbox answer that was on its way when a chat was removed does not bring the row back', async () => {
    const fixture = await startedStore();
    const late = deferred<ReturnType<typeof conversationFixture>[]>();
    api.fetchInbox.mockReturnValueOnce(late.promise);
    const refreshing = fixture.store.getState().refreshInbox();
    fixture.store.getState().removeChat('c1');
    late.resolve([conversationFixture('c1'), conversationFixture('c2')]);
    await refreshing;
    expect(fixture.store.getState().chats.map((c) => c.id)).toEqual(['c2']);
    // A load that began after the removal shows what the service says.
    await fixture.store.getState().refreshInbox();
    expect(fixture.store.getState().chats.map((c) => c.id)).toEqual(['c1']);
  });

  it.each([
    ['a first page', 'first'],
    ['an older page', 'older'],
    ['a text send', 'text'],
  ] as const)('%s that answers after sign-out leaves the emptied store alone', async (_, which) => {
    const fixture = await startedStore();
    const chat = fixture.store.getState().chatFor('c1');
    if (which === 'older') {
      api.fetchConversationPage.mockResolvedValueOnce(
        page([messageFixture('m9')], { nextCursor: 'k1', hasMore: true }),
      );
      await fixture.store.getState().loadThread(chat);
    }
    const late = deferred<never>();
    api.fetchConversationPage.mockReturnValueOnce(late.promise);
    api.sendTextMessage.mockReturnValueOnce(late.promise);
    const running = {
      first: () => fixture.store.getState().loadThread(chat),
      older: () => fixture.store.getState().loadOlderMessages(chat),
      text: () => fixture.store.getState().sendText(chat, 'hello'),
    }[which]();
    fixture.store.getState().reset();
    late.reject(new ApiError('Signed out', 401));
    await running;
    expect(fixture.store.getState()).toMatchObject({ threadStates: {}, chats: [], inboxRows: [] });
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
  });

  it('a share whose song resolves after sign-out is never sent', async () => {
    const fixture = await startedStore();
    const resolving = deferred<string>();
    api.resolveAppleItem.mockReturnValueOnce(resolving.promise);
    const sent = fixture.store.getState().sendTrackShare(fixture.store.getState().chatFor('c1'), {
      appleId: 'a1',
      title: 'Song',
      artistName: 'Band',
      artworkUrl: null,
    });
    fixture.store.getState().reset();
    resolving.resolve('t1');
    await sent;
    expect(api.sendShareMessage).not.toHaveBeenCalled();
    expect(fixture.store.getState().threadStates).toEqual({});
  });

  it('a screen opening while the inbox loads joins that load instead of sending another', async () => {
    const slow = deferred<ReturnType<typeof conversationFixture>[]>();
    api.fetchInbox.mockReturnValueOnce(slow.promise);
    const { store } = storeFixture();
    store.getState().configure(SELF);
    store.getState().start();
    const opened = [store.getState().refreshInboxOnOpen(), store.getState().refreshInboxOnOpen()];
    slow.resolve([conversationFixture('c1')]);
    await Promise.all(opened);
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
    expect(store.getState().chats.map((c) => c.id)).toEqual(['c1']);
    await store.getState().refreshInboxOnOpen();
    expect(api.fetchInbox).toHaveBeenCalledTimes(2);
  });

  it('a newer inbox load cancels the request of the one it replaces', async () => {
    const fixture = await startedStore();
    api.fetchInbox.mockImplementationOnce(() => new Promise(() => undefined));
    void fixture.store.getState().refreshInbox();
    const first = api.fetchInbox.mock.calls[1]![0] as AbortSignal;
    void fixture.store.getState().refreshInbox();
    expect(first.aborted).toBe(true);
  });
});
