import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NativeWebSocket } from './nativeSocket';
import { FakeBridge, deferred } from './fakeBridge';

/** Socket events the fake shell hands out one per ws_next_event call, waiting when none is queued. */
class EventFeed {
  private queue: unknown[] = [];
  private waiting: ((v: unknown) => void) | null = null;
  push(event: unknown) {
    if (this.waiting) {
      const w = this.waiting;
      this.waiting = null;
      w(event);
    } else {
      this.queue.push(event);
    }
  }
  next(): Promise<unknown> {
    if (this.queue.length > 0) return Promise.resolve(this.queue.shift());
    return new Promise((resolve) => (this.waiting = resolve));
  }
}

let bridge: FakeBridge;
let feed: EventFeed;
let uninstall: () => void;

beforeEach(() => {
  bridge = new FakeBridge();
  feed = new EventFeed();
  bridge
    .on('ws_open', () => 5)
    .on('ws_next_event', () => feed.next())
    .on('ws_send', () => null)
    .on('ws_close', (call) => {
      feed.push({ type: 'close', code: call.code, reason: call.reason });
      return null;
    });
  uninstall = bridge.install();
});
afterEach(() => uninstall());

function opened(socket: NativeWebSocket): Promise<void> {
  return new Promise((resolve) => socket.addEventListener('open', () => resolve(), { once: true }));
}

describe('NativeWebSocket', () => {
  it('opens through the shell and delivers text frames in order', async () => {
    const socket = new NativeWebSocket('ws://127.0.0.1:8787/ws');
    expect(socket.readyState).toBe(NativeWebSocket.CONNECTING);
    const onopen = vi.fn();
    socket.onopen = onopen;
    await opened(socket);
    expect(onopen).toHaveBeenCalledTimes(1);
    expect(socket.readyState).toBe(NativeWebSocket.OPEN);
    expect(bridge.callsOf('ws_open')[0]).toMatchObject({ url: 'ws://127.0.0.1:8787/ws' });

    const received: unknown[] = [];
    socket.onmessage = (event) => received.push(event.data);
    feed.push({ type: 'message', data: '{"type":"pong"}' });
    feed.push({ type: 'message', data: '{"type":"typing"}' });
    await vi.waitFor(() => expect(received).toEqual(['{"type":"pong"}', '{"type":"typing"}']));
    expect(bridge.callsOf('ws_next_event').every((c) => c.id === 5)).toBe(true);
  });

  it('sends text and bytes with its id, and refuses to send while connecting', async () => {
    const socket = new NativeWebSocket('ws://127.0.0.1:8787/ws');
    expect(() => socket.send('early')).toThrow(DOMException);
    await opened(socket);
    socket.send('{"type":"ping","ts":1}');
    socket.send(Uint8Array.of(1, 2));
    expect(bridge.callsOf('ws_send')).toEqual([
      { cmd: 'ws_send', id: 5, data: '{"type":"ping","ts":1}' },
      { cmd: 'ws_send', id: 5, data: [1, 2] },
    ]);
  });

  it('close goes through the shell and ends with a close event', async () => {
    const socket = new NativeWebSocket('ws://127.0.0.1:8787/ws');
    await opened(socket);
    const onclose = vi.fn();
    socket.onclose = onclose;
    socket.close(1000, 'bye');
    expect(socket.readyState).toBe(NativeWebSocket.CLOSING);
    await vi.waitFor(() => expect(onclose).toHaveBeenCalledTimes(1));
    const event = onclose.mock.calls[0]![0] as CloseEvent;
    expect(event.code).toBe(1000);
    expect(event.reason).toBe('bye');
    expect(event.wasClean).toBe(true);
    expect(socket.readyState).toBe(NativeWebSocket.CLOSED);
    socket.send('after close');
    expect(bridge.callsOf('ws_send')).toHaveLength(0);
  });

  it('a server close is reported with its code', async () => {
    const socket = new NativeWebSocket('ws://127.0.0.1:8787/ws');
    await opened(socket);
    const closed = new Promise<CloseEvent>((resolve) => (socket.onclose = resolve));
    feed.push({ type: 'close', code: 4001, reason: 'kicked' });
    const event = await closed;
    expect([event.code, event.reason]).toEqual([4001, 'kicked']);
  });

  it('a refused address errors and closes abnormally without opening', async () => {
    bridge.on('ws_open', () => {
      throw new Error('url not allowed on the configured scope: ws://evil.example/ws');
    });
    const socket = new NativeWebSocket('ws://evil.example/ws');
    const events: string[] = [];
    socket.onopen = () => events.push('open');
    socket.onerror = () => events.push('error');
    const closed = new Promise<CloseEvent>((resolve) => (socket.onclose = resolve));
    const event = await closed;
    expect(events).toEqual(['error']);
    expect(event.code).toBe(1006);
    expect(event.wasClean).toBe(false);
    expect(bridge.callsOf('ws_next_event')).toHaveLength(0);
  });

  it('a close before the socket opened closes it as soon as it opens', async () => {
    const held = deferred<number>();
    bridge.on('ws_open', () => held.promise);
    const socket = new NativeWebSocket('ws://127.0.0.1:8787/ws');
    const onopen = vi.fn();
    socket.onopen = onopen;
    const closed = new Promise<CloseEvent>((resolve) => (socket.onclose = resolve));
    socket.close();
    held.resolve(8);
    await closed;
    expect(onopen).not.toHaveBeenCalled();
    expect(bridge.callsOf('ws_close')).toEqual([{ cmd: 'ws_close', id: 8, code: 1000, reason: '' }]);
  });
});
