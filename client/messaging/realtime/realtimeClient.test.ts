import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeSocketFactory } from './fakeSocket';
import { CONNECT_LIMIT_MS, HEARTBEAT_MS, RealtimeClient } from './realtimeClient';
import type { ChannelEvent } from './realtimeEvents';

const URL_ = 'ws://host/api/ws';

function setup(address: () => string | null = () => URL_) {
  const factory = fakeSocketFactory();
  const status: boolean[] = [];
  const client = new RealtimeClient({
    openSocket: factory.open,
    address,
    now: () => 1234,
    onStatus: (open) => status.push(open),
  });
  return { client, factory, status };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('connection and back-off', () => {
  it('waits 1, 2, 4, 8, 10, 10 s after successive failures, and 1 s again after an open', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const waits: number[] = [];
    for (let attempt = 0; attempt < 6; attempt += 1) {
      const count = factory.sockets.length;
      factory.latest()!.drop();
      let waited = 0;
      while (factory.sockets.length === count) {
        vi.advanceTimersByTime(500);
        waited += 500;
        if (waited > 60_000) throw new Error('no reconnect');
      }
      waits.push(waited);
    }
    expect(waits).toEqual([1000, 2000, 4000, 8000, 10000, 10000]);

    factory.latest()!.open();
    factory.latest()!.drop();
    vi.advanceTimersByTime(999);
    expect(factory.sockets).toHaveLength(7);
    vi.advanceTimersByTime(1);
    expect(factory.sockets).toHaveLength(8);
  });

  it('keeps one socket while one is connecting or open', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    client.connectIfNeeded();
    factory.latest()!.open();
    client.setAuthenticated(true);
    expect(factory.sockets).toHaveLength(1);
  });

  it('a socket that throws on opening is retried after the back-off', () => {
    let calls = 0;
    const factory = fakeSocketFactory();
    const client = new RealtimeClient({
      openSocket: (url) => {
        calls += 1;
        if (calls === 1) throw new Error('refused');
        return factory.open(url);
      },
      address: () => URL_,
    });
    client.setAuthenticated(true);
    expect(factory.sockets).toHaveLength(0);
    vi.advanceTimersByTime(1000);
    expect(factory.sockets).toHaveLength(1);
  });

  it('without an address nothing is attempted', () => {
    const { client, factory } = setup(() => null);
    client.setAuthenticated(true);
    vi.advanceTimersByTime(60_000);
    expect(factory.sockets).toHaveLength(0);
  });

  it('signing out while a reconnect is pending attempts nothing afterwards', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    factory.latest()!.drop();
    client.setAuthenticated(false);
    vi.advanceTimersByTime(60_000);
    expect(factory.sockets).toHaveLength(1);
  });

  it('signing out closes the open socket without scheduling a reconnect', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const socket = factory.latest()!;
    socket.open();
    client.setAuthenticated(false);
    expect(socket.closedByClient).toBe(true);
    socket.drop();
    vi.advanceTimersByTime(60_000);
    expect(factory.sockets).toHaveLength(1);
  });

  it('signing in while waiting connects at once', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    factory.latest()!.drop();
    client.setAuthenticated(true);
    expect(factory.sockets).toHaveLength(2);
    vi.advanceTimersByTime(CONNECT_LIMIT_MS - 1);
    expect(factory.sockets).toHaveLength(2);
  });

  it('gives up a socket that is still connecting after the limit, and tries again after the back-off', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const stalled = factory.latest()!;
    vi.advanceTimersByTime(CONNECT_LIMIT_MS);
    expect(stalled.closedByClient).toBe(true);
    vi.advanceTimersByTime(1000);
    expect(factory.sockets).toHaveLength(2);
    factory.latest()!.open();
    vi.advanceTimersByTime(CONNECT_LIMIT_MS * 2);
    expect(factory.sockets).toHaveLength(2);
    expect(client.isOpen()).toBe(true);
  });

  it('tells whether the channel is open: at each open and loss, and at a sign-out of an open channel', () => {
    const { client, factory, status } = setup();
    client.setAuthenticated(true);
    factory.latest()!.drop();
    expect(status).toEqual([]);
    vi.advanceTimersByTime(1000);
    factory.latest()!.open();
    factory.latest()!.drop();
    vi.advanceTimersByTime(1000);
    factory.latest()!.open();
    client.setAuthenticated(false);
    expect(status).toEqual([true, false, true, false]);
  });
});

describe('reconnects', () => {
  it('tells the handlers when a connection opens again after a loss, never at the first open', () => {
    const { client, factory } = setup();
    const events: ChannelEvent[] = [];
    client.addHandler((event) => events.push(event));
    client.setAuthenticated(true);
    factory.latest()!.open();
    client.setAuthenticated(true);
    expect(events).toEqual([]);

    factory.latest()!.drop();
    vi.advanceTimersByTime(1000);
    // An attempt that never opens is no reconnect yet.
    factory.latest()!.drop();
    vi.advanceTimersByTime(2000);
    expect(events).toEqual([]);
    factory.latest()!.open();
    expect(events).toEqual([{ type: 'reconnected' }]);
  });

  it('after a sign-out the first open of the next sign-in is no reconnect', () => {
    const { client, factory } = setup();
    const events: ChannelEvent[] = [];
    client.addHandler((event) => events.push(event));
    client.setAuthenticated(true);
    factory.latest()!.open();
    client.setAuthenticated(false);
    client.setAuthenticated(true);
    factory.latest()!.open();
    expect(factory.sockets).toHaveLength(2);
    expect(events).toEqual([]);
  });
});

describe('frames out', () => {
  it('pings every 25 s while open and stops when closed', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const socket = factory.latest()!;
    socket.open();
    vi.advanceTimersByTime(HEARTBEAT_MS * 2);
    expect(socket.frames()).toEqual([
      { type: 'ping', ts: 1234 },
      { type: 'ping', ts: 1234 },
    ]);
    socket.drop();
    vi.advanceTimersByTime(HEARTBEAT_MS);
    expect(socket.sent).toHaveLength(2);
  });

  it('sends typing and delivery notes while open, and drops them while connecting', () => {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const socket = factory.latest()!;
    client.sendTyping('c1', true);
    expect(socket.sent).toEqual([]);
    socket.open();
    client.sendTyping('c1', false);
    client.sendDelivered('c1', 'm1');
    expect(socket.frames()).toEqual([
      { type: 'typing', conversationId: 'c1', isTyping: false },
      { type: 'message.delivered', conversationId: 'c1', messageId: 'm1' },
    ]);
  });
});

describe('frames in', () => {
  function openClient() {
    const { client, factory } = setup();
    client.setAuthenticated(true);
    const socket = factory.latest()!;
    socket.open();
    const events: ChannelEvent[] = [];
    client.addHandler((event) => events.push(event));
    return { client, socket, events };
  }

  const msg = {
    id: 'm1',
    conversationId: 'c1',
    senderId: 'u2',
    kind: 'text',
    createdAt: '2026-12-16T10:00:00Z',
  };

  it.each([
    ['not JSON', '{oops'],
    ['no type', { conversationId: 'c1' }],
    ['a numeric type', { type: 5 }],
    ['pong', { type: 'pong' }],
    ['an unknown type', { type: 'presence', userId: 'u' }],
    ['message_created without msg', { type: 'message_created', conversationId: 'c1' }],
    [
      'message_created with a msg that does not read',
      { type: 'message_created', conversationId: 'c1', msg: { id: 'm1' } },
    ],
    [
      'conversation.read without lastReadAt',
      { type: 'conversation.read', conversationId: 'c1', userId: 'u', lastReadMessageId: 'm' },
    ],
    ['typing without userId', { type: 'typing', conversationId: 'c1', isTyping: true }],
    ['message.delivered without messageId', { type: 'message.delivered', conversationId: 'c1' }],
    ['a list', [{ type: 'message_unsent' }]],
  ])('drops %s', (_, frame) => {
    const { socket, events } = openClient();
    socket.receive(frame);
    expect(events).toEqual([]);
  });

  it('ignores binary frames', () => {
    const { socket, events } = openClient();
    socket.receiveBinary(new TextEncoder().encode(JSON.stringify({ type: 'message_unsent' })));
    expect(events).toEqual([]);
  });

  it.each([
    [{ type: 'message_unsent', extra: 1 }, { type: 'message_unsent' }],
    [
      {
        type: 'conversation.read',
        conversationId: 'c1',
        userId: 'u',
        lastReadmessageId: 'm',
        lastReadAt: 't',
      },
      {
        type: 'conversation.read',
        conversationId: 'c1',
        userId: 'u',
        lastReadMessageId: 'm',
        lastReadAt: 't',
      },
    ],
    [
      { type: 'typing', conversationId: 'c1', userId: 'u', username: 'ana', isTyping: 'true' },
      { type: 'typing', conversationId: 'c1', userId: 'u', username: 'ana', isTyping: false },
    ],
    [
      { type: 'typing', conversationId: 'c1', userId: 'u', username: 7, isTyping: true },
      { type: 'typing', conversationId: 'c1', userId: 'u', username: null, isTyping: true },
    ],
    [
      { type: 'message.delivered', conversationId: 'c1', messageId: 'm1' },
      { type: 'message.delivered', conversationId: 'c1', messageId: 'm1' },
    ],
  ])('reads %j', (frame, expected) => {
    const { socket, events } = openClient();
    socket.receive(frame);
    expect(events).toEqual([expected]);
  });

  it('reads message_created with its message record', () => {
    const { socket, events } = openClient();
    socket.receive({ type: 'message_created', conversationId: 'c1', msg: { ...msg, client_id: 'c_1_1000' } });
    expect(events).toMatchObject([
      { type: 'message_created', conversationId: 'c1', message: { id: 'm1', clientId: 'c_1_1000' } },
    ]);
  });

  it('gives handler ids h_1, h_2 … and keeps delivering when a handler throws', () => {
    const { client, socket, events } = openClient();
    const failing = client.addHandler(() => {
      throw new Error('handler bug');
    });
    const later: ChannelEvent[] = [];
    const third = client.addHandler((event) => later.push(event));
    expect([failing, third]).toEqual(['h_2', 'h_3']);
    socket.receive({ type: 'message_unsent' });
    expect(events).toHaveLength(1);
    expect(later).toHaveLength(1);
    client.removeHandler(third);
    socket.receive({ type: 'message_unsent' });
    expect(later).toHaveLength(1);
    expect(events).toHaveLength(2);
  });
});
