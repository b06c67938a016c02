import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RequestTimedOut, withinTimeLimits, type Transport } from './timeLimits';

const LIMITS = { answerMs: 1_000, idleMs: 500 };

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

/** A transport whose answer comes when the test says, and whose body the test feeds piece by piece. */
function controlledTransport() {
  let answer!: (response: Response) => void;
  let body!: ReadableStreamDefaultController<Uint8Array>;
  let seenSignal: AbortSignal | undefined;
  const send: Transport = (_url, init) => {
    seenSignal = init.signal ?? undefined;
    return new Promise((resolve, reject) => {
      answer = resolve;
      init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')));
    });
  };
  return {
    send,
    signal: () => seenSignal,
    answerWithBody() {
      answer(
        new Response(new ReadableStream<Uint8Array>({ start: (c) => void (body = c) }), { status: 200 }),
      );
    },
    piece: (text: string) => body.enqueue(new TextEncoder().encode(text)),
    end: () => body.close(),
  };
}

describe('withinTimeLimits', () => {
  it('fails a request whose answer does not come in time, and cancels it', async () => {
    const network = controlledTransport();
    const failure = withinTimeLimits(network.send, LIMITS)('/x', {}).catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(LIMITS.answerMs);
    expect(await failure).toBeInstanceOf(RequestTimedOut);
    expect(await failure).toBeInstanceOf(TypeError);
    expect(network.signal()?.aborted).toBe(true);
  });

  it('lets a long body take its time while pieces keep arriving', async () => {
    const network = controlledTransport();
    const answered = withinTimeLimits(network.send, LIMITS)('/x', {});
    network.answerWithBody();
    const text = (await answered).text();
    for (const piece of ['a', 'b', 'c', 'd']) {
      await vi.advanceTimersByTimeAsync(LIMITS.idleMs - 100);
      network.piece(piece);
    }
    network.end();
    expect(await text).toBe('abcd');
    expect(network.signal()?.aborted).toBe(false);
  });

  it('fails a body that stops for longer than the idle limit', async () => {
    const network = controlledTransport();
    const answered = withinTimeLimits(network.send, LIMITS)('/x', {});
    network.answerWithBody();
    const text = (await answered).text().catch((e: unknown) => e);
    network.piece('a');
    await vi.advanceTimersByTimeAsync(LIMITS.idleMs);
    expect(await text).toBeInstanceOf(RequestTimedOut);
    expect(network.signal()?.aborted).toBe(true);
  });

  it('a cancel by the caller stays a cancel, not a time-out', async () => {
    const network = controlledTransport();
    const caller = new AbortController();
    const failure = withinTimeLimits(network.send, LIMITS)('/x', { signal: caller.signal }).catch(
      (e: unknown) => e,
    );
    caller.abort();
    expect(await failure).toMatchObject({ name: 'AbortError' });
    await vi.advanceTimersByTimeAsync(LIMITS.answerMs);
    expect(vi.getTimerCount()).toBe(0);
  });
});
