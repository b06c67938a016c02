import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { SETTLE_FUNCTION, callBridge, openBridgeCalls, settleBridgeCall } from './bridge';

interface Posted {
  cmd: string;
  callId: number;
}

let posted: Posted[];
let refuse: string | null;
const global = globalThis as unknown as { webkit?: unknown } & Record<string, unknown>;

beforeEach(() => {
  posted = [];
  refuse = null;
  global.webkit = {
    messageHandlers: {
      velko: {
        postMessage: (message: Posted) => {
          posted.push(message);
          return refuse === null ? Promise.resolve(undefined) : Promise.reject(new Error(refuse));
        },
      },
    },
  };
});
afterEach(() => {
  delete global.webkit;
});

function lastCallId(): number {
  const last = posted[posted.length - 1];
  if (!last) throw new Error('nothing was posted');
  return last.callId;
}

describe('bridge calls answered through the settle function', () => {
  it('sends each call with its own id and resolves each with its own answer, in any order', async () => {
    const first = callBridge({ cmd: 'fetch_send', rid: 1 });
    const second = callBridge({ cmd: 'fetch_send', rid: 2 });
    const [a, b] = posted.map((p) => p.callId);
    expect(a).not.toBe(b);
    expect(posted.map((p) => p.cmd)).toEqual(['fetch_send', 'fetch_send']);
    const settle = global[SETTLE_FUNCTION] as typeof settleBridgeCall;
    settle(b!, true, '{"status":204,"headers":[]}');
    settle(a!, true, '7');
    await expect(first).resolves.toBe(7);
    await expect(second).resolves.toEqual({ status: 204, headers: [] });
    expect(openBridgeCalls()).toBe(0);
  });

  it.each([
    {
      name: 'a refusal carries the shell message',
      ok: false,
      payload: '"url not allowed on the configured scope: x"',
      error: 'url not allowed on the configured scope: x',
    },
    {
      name: 'an answer that is not JSON',
      ok: true,
      payload: '{broken',
      error: 'The desktop bridge sent a malformed answer',
    },
    {
      name: 'a refusal without a message',
      ok: false,
      payload: '{"code":1}',
      error: 'The desktop bridge sent a malformed answer',
    },
  ])('$name rejects with a TypeError', async ({ ok, payload, error }) => {
    const call = callBridge({ cmd: 'ws_open' });
    settleBridgeCall(lastCallId(), ok, payload);
    const failure = await call.catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(TypeError);
    expect((failure as Error).message).toBe(error);
  });

  it('ignores answers for calls it does not hold (a second answer, an earlier document)', async () => {
    const call = callBridge({ cmd: 'fetch' });
    const id = lastCallId();
    settleBridgeCall(id + 1000, true, '1');
    settleBridgeCall(id, true, '5');
    settleBridgeCall(id, false, '"late"');
    await expect(call).resolves.toBe(5);
    expect(openBridgeCalls()).toBe(0);
  });

  it('a call the shell refuses to take rejects at once and is no longer held', async () => {
    refuse = 'malformed bridge message: callId must be a whole number from 1';
    await expect(callBridge({ cmd: 'fetch' })).rejects.toThrow(TypeError);
    expect(openBridgeCalls()).toBe(0);
  });

  it('without the shell the call fails like a network failure', async () => {
    delete global.webkit;
    await expect(callBridge({ cmd: 'fetch' })).rejects.toThrow('The desktop bridge is not available');
    expect(openBridgeCalls()).toBe(0);
  });
});
