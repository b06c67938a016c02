import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nativeFetch } from './nativeFetch';
import { BODY_INTERRUPTED } from './bodyChannel';
import { REQUEST_CANCELLED } from './bridge';
import { FakeBridge, bytes, deferred, type BridgeCall } from './fakeBridge';

const API = 'http://127.0.0.1:8787';

function head(status: number, extra: Partial<Record<string, unknown>> = {}) {
  return {
    status,
    statusText: 'OK',
    url: `${API}/api/x`,
    headers: [['content-type', 'text/plain']],
    rid: 2,
    ...extra,
  };
}

/** Serves the given chunks one per fetch_read_body call. */
function withChunks(bridge: FakeBridge, chunks: Uint8Array[], status = 200): FakeBridge {
  let next = 0;
  return bridge
    .on('fetch', () => 1)
    .on('fetch_send', () => head(status))
    .on('fetch_read_body', () => {
      const chunk = chunks[next++];
      if (!chunk) throw new Error('read past the end');
      return chunk;
    })
    .on('fetch_cancel_body', () => null)
    .on('fetch_body_taken', () => null)
    .on('fetch_cancel', () => null);
}

let bridge: FakeBridge;
let uninstall: () => void;

beforeEach(() => {
  bridge = new FakeBridge();
  uninstall = bridge.install();
});
afterEach(() => uninstall());

describe('body chunks', () => {
  it.each([
    {
      name: 'data chunks then the end flag',
      chunks: [bytes('hel', 0), bytes('lo', 0), bytes('', 1)],
      text: 'hello',
    },
    { name: 'bytes before an end flag are dropped', chunks: [bytes('ab', 0), bytes('zz', 1)], text: 'ab' },
    {
      name: 'an empty data chunk is not the end',
      chunks: [bytes('', 0), bytes('x', 0), bytes('', 1)],
      text: 'x',
    },
    {
      name: 'a flag byte equal to 1 inside data is data',
      chunks: [Uint8Array.of(1, 65, 0), bytes('', 1)],
      text: '\u0001A',
    },
    {
      name: 'chunks sent as plain number lists',
      chunks: [[104, 105, 0], [1]] as unknown as Uint8Array[],
      text: 'hi',
    },
    {
      name: 'chunks sent as base64 text',
      chunks: [btoa('hi\u0000'), btoa('zz\u0001')] as unknown as Uint8Array[],
      text: 'hi',
    },
    { name: 'a base64 end chunk', chunks: [btoa('ok\u0000'), 'AQ=='] as unknown as Uint8Array[], text: 'ok' },
  ])('$name', async ({ chunks, text }) => {
    withChunks(bridge, chunks);
    const response = await nativeFetch(`${API}/api/x`);
    expect(await response.text()).toBe(text);
    expect(bridge.callsOf('fetch_read_body')).toHaveLength(chunks.length);
    expect(bridge.callsOf('fetch_read_body').every((c) => c.rid === 2)).toBe(true);
  });

  it('streams bytes exactly as sent', async () => {
    withChunks(bridge, [Uint8Array.of(0, 255, 7, 0), Uint8Array.of(1)]);
    const response = await nativeFetch(`${API}/media/a.mp3`);
    expect([...new Uint8Array(await response.arrayBuffer())]).toEqual([0, 255, 7]);
  });

  it('a failed chunk read fails the body and cancels the body handle', async () => {
    withChunks(bridge, [bytes('a', 0)]);
    bridge.on('fetch_read_body', () => {
      throw new Error('connection reset');
    });
    const response = await nativeFetch(`${API}/api/x`);
    await expect(response.text()).rejects.toThrow('connection reset');
    expect(bridge.callsOf('fetch_cancel_body')).toEqual([{ cmd: 'fetch_cancel_body', rid: 2 }]);
  });

  it('an empty or malformed chunk fails the body', async () => {
    for (const bad of [new Uint8Array(0), '', 'not base64!', 'QUJD?', { 0: 1 }, [300], null]) {
      withChunks(bridge, []);
      bridge.on('fetch_read_body', () => bad);
      const response = await nativeFetch(`${API}/api/x`);
      await expect(response.text()).rejects.toThrow(/body chunk/);
    }
  });
});

describe('response', () => {
  it('answers like fetch: ok, status, statusText, url and headers', async () => {
    withChunks(bridge, [bytes('{}', 0), bytes('', 1)]);
    bridge.on('fetch_send', () =>
      head(404, {
        statusText: 'Not Found',
        url: `${API}/api/final`,
        headers: [
          ['x-a', '1'],
          ['x-a', '2'],
          ['content-type', 'application/json'],
        ],
      }),
    );
    const response = await nativeFetch(`${API}/api/x`);
    expect(response.ok).toBe(false);
    expect(response.status).toBe(404);
    expect(response.statusText).toBe('Not Found');
    expect(response.url).toBe(`${API}/api/final`);
    expect(response.headers.get('x-a')).toBe('1, 2');
    expect(await response.json()).toEqual({});
  });

  it.each([101, 103, 204, 205, 304])('status %i has no body and reads nothing', async (status) => {
    withChunks(bridge, [bytes('unexpected', 0)], status);
    const response = await nativeFetch(`${API}/api/x`);
    expect(response.status).toBe(status);
    expect(response.ok).toBe(status === 204 || status === 205);
    expect(response.body).toBeNull();
    expect(await response.text()).toBe('');
    expect(bridge.callsOf('fetch_read_body')).toHaveLength(0);
  });

  it('a refusal of the shell is a network error carrying its message', async () => {
    bridge.on('fetch', () => {
      throw new Error('url not allowed on the configured scope: https://evil.example/');
    });
    const failure = nativeFetch('https://evil.example/');
    await expect(failure).rejects.toBeInstanceOf(TypeError);
    await expect(failure).rejects.toThrow('url not allowed on the configured scope: https://evil.example/');
    expect(bridge.commands()).toEqual(['fetch']);
  });
});

describe('request', () => {
  function sentConfig(): Record<string, unknown> {
    const call = bridge.callsOf('fetch')[0] as BridgeCall;
    return call.clientConfig as Record<string, unknown>;
  }

  it('sends method, absolute URL and body bytes', async () => {
    withChunks(bridge, [bytes('', 1)]);
    await nativeFetch('/api/login', {
      method: 'POST',
      body: '{"a":1}',
      headers: { 'Content-Type': 'application/json' },
    });
    const config = sentConfig();
    expect(config.method).toBe('POST');
    expect(config.url).toBe(new URL('/api/login', window.location.href).href);
    expect(config.data).toEqual([...new TextEncoder().encode('{"a":1}')]);
  });

  it('an empty body is sent as null', async () => {
    withChunks(bridge, [bytes('', 1)]);
    await nativeFetch(`${API}/api/session`);
    expect(sentConfig().data).toBeNull();
    expect(sentConfig().method).toBe('GET');
    expect(sentConfig()).toMatchObject({ answerTimeout: null, idleTimeout: null });
  });

  it('hands its time limits to the shell', async () => {
    withChunks(bridge, [bytes('', 1)]);
    await nativeFetch(`${API}/api/session`, {}, { answerMs: 15_000, idleMs: 9_000 });
    expect(sentConfig()).toMatchObject({ answerTimeout: 15_000, idleTimeout: 9_000 });
  });

  it.each([
    {
      name: 'a header of the options wins over the one the Request adds',
      init: { method: 'POST', body: 'x', headers: { 'Content-Type': 'application/json' } },
      expected: [['content-type', 'application/json']],
    },
    {
      name: 'a header the Request adds is sent when none is given',
      init: { method: 'POST', body: 'x' },
      expected: [['content-type', 'text/plain;charset=UTF-8']],
    },
    {
      name: 'headers given as pairs keep their values',
      init: {
        headers: [
          ['x-requested-via', 'radezuvevad'],
          ['x-csrf-token', 't'],
        ] as [string, string][],
      },
      expected: [
        ['x-csrf-token', 't'],
        ['x-requested-via', 'radezuvevad'],
      ],
    },
  ])('$name', async ({ init, expected }) => {
    withChunks(bridge, [bytes('', 1)]);
    await nativeFetch(`${API}/api/x`, init as RequestInit);
    const headers = sentConfig().headers as [string, string][];
    expect([...headers].sort()).toEqual(expected);
  });
});

describe('abort', () => {
  it('an already aborted signal fails at once and calls nothing', async () => {
    withChunks(bridge, []);
    const controller = new AbortController();
    controller.abort();
    await expect(nativeFetch(`${API}/api/x`, { signal: controller.signal })).rejects.toThrow(
      'Request cancelled',
    );
    expect(bridge.calls).toHaveLength(0);
  });

  it('an abort while waiting for the answer fails at once and cancels the request handle', async () => {
    withChunks(bridge, []);
    const held = deferred();
    bridge.on('fetch', () => 7).on('fetch_send', () => held.promise);
    const controller = new AbortController();
    const pending = nativeFetch(`${API}/api/x`, { signal: controller.signal });
    await vi.waitFor(() => expect(bridge.callsOf('fetch_send')).toHaveLength(1));
    controller.abort();
    await expect(pending).rejects.toThrow('Request cancelled');
    expect(bridge.callsOf('fetch_cancel')).toEqual([{ cmd: 'fetch_cancel', rid: 7 }]);
    held.reject(new Error('Request cancelled'));
  });

  it('an abort while the handle is being created releases the late handle', async () => {
    withChunks(bridge, []);
    const held = deferred();
    bridge.on('fetch', () => held.promise);
    const controller = new AbortController();
    const pending = nativeFetch(`${API}/api/x`, { signal: controller.signal });
    await vi.waitFor(() => expect(bridge.callsOf('fetch')).toHaveLength(1));
    controller.abort();
    await expect(pending).rejects.toThrow('Request cancelled');
    held.resolve(9);
    await vi.waitFor(() => expect(bridge.callsOf('fetch_cancel')).toEqual([{ cmd: 'fetch_cancel', rid: 9 }]));
    expect(bridge.callsOf('fetch_send')).toHaveLength(0);
  });

  it('an abort while the body is read fails the stream and cancels the body handle', async () => {
    withChunks(bridge, []);
    const held = deferred();
    let reads = 0;
    bridge.on('fetch_read_body', () => (reads++ === 0 ? bytes('first', 0) : held.promise));
    const controller = new AbortController();
    const response = await nativeFetch(`${API}/api/x`, { signal: controller.signal });
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('first');
    const second = reader.read();
    controller.abort();
    await expect(second).rejects.toThrow('Request cancelled');
    expect(bridge.callsOf('fetch_cancel_body')).toEqual([{ cmd: 'fetch_cancel_body', rid: 2 }]);
    held.resolve(bytes('late', 0));
  });

  it('cancelling the stream releases the body handle once', async () => {
    withChunks(bridge, [bytes('a', 0), bytes('b', 0)]);
    const response = await nativeFetch(`${API}/api/x`);
    const reader = response.body!.getReader();
    await reader.read();
    await reader.cancel();
    await reader.cancel().catch(() => undefined);
    expect(bridge.callsOf('fetch_cancel_body')).toHaveLength(1);
  });
});

describe('bodies streamed over the shell scheme', () => {
  /** Answers the body's address with one response whose stream gives `pieces`, then ends or fails. */
  function serveStream(
    pieces: string[],
    {
      status = 200,
      failAfter = false,
      window = null,
    }: { status?: number; failAfter?: boolean; window?: string | null } = {},
  ) {
    const seen: { signal: AbortSignal | null; cancelled: boolean } = { signal: null, cancelled: false };
    const fetchMock = vi.fn(async (_url: string, init?: RequestInit) => {
      seen.signal = init?.signal ?? null;
      if (status !== 200) return new Response(pieces.join(''), { status });
      let index = 0;
      const body = new ReadableStream<Uint8Array>({
        pull(controller) {
          const piece = pieces[index++];
          if (piece !== undefined) controller.enqueue(new TextEncoder().encode(piece));
          else if (failAfter) controller.error(new TypeError('Load failed'));
          else controller.close();
        },
        cancel() {
          seen.cancelled = true;
        },
      });
      const headers = window === null ? undefined : { 'X-Velko-Body-Window': window };
      return new Response(body, { status: 200, headers });
    });
    vi.stubGlobal('fetch', fetchMock);
    vi.stubGlobal('location', new URL('velko://localhost/library'));
    return { fetchMock, seen };
  }

  afterEach(() => vi.unstubAllGlobals());

  it('reads the whole body from one address, opened only when the body is read', async () => {
    const { fetchMock } = serveStream(['str', 'eam', 'ed']);
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    expect(fetchMock).not.toHaveBeenCalled();
    expect(await response.text()).toBe('streamed');
    expect(fetchMock.mock.calls.map((c) => c[0])).toEqual(['/.velko-bridge/body/2']);
    expect((fetchMock.mock.calls[0]?.[1] as RequestInit).cache).toBe('no-store');
    expect(bridge.callsOf('fetch_read_body')).toHaveLength(0);
    expect(bridge.callsOf('fetch_cancel_body')).toHaveLength(0);
  });

  it('reports what the page has taken a quarter of the window at a time, never ahead of its reads', async () => {
    serveStream(['ab', 'cd', 'ef', 'gh', 'ij'], { window: '16' });
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    const reader = (response.body as ReadableStream<Uint8Array>).getReader();
    await reader.read();
    expect(bridge.callsOf('fetch_body_taken')).toEqual([]);
    await reader.read();
    expect(bridge.callsOf('fetch_body_taken')).toEqual([{ cmd: 'fetch_body_taken', rid: 2, bytes: 4 }]);
    while (!(await reader.read()).done);
    expect(bridge.callsOf('fetch_body_taken').map((c) => c.bytes)).toEqual([4, 8]);
  });

  it.each([
    ['no window header', null],
    ['a window that is no number', 'lots'],
    ['a window of nothing', '0'],
  ])('a channel with %s gets no reports and still reads whole', async (_what, window) => {
    serveStream(['ab', 'cd', 'ef'], { window });
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    expect(await response.text()).toBe('abcdef');
    expect(bridge.callsOf('fetch_body_taken')).toEqual([]);
  });

  it("a refused body fails with the shell's reason and releases the handle", async () => {
    serveStream(['this body is already being streamed'], { status: 409 });
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/api/x');
    await expect(response.text()).rejects.toThrow('this body is already being streamed');
    expect(bridge.callsOf('fetch_cancel_body')).toEqual([{ cmd: 'fetch_cancel_body', rid: 2 }]);
  });

  it('a body that breaks off midway fails as interrupted after the bytes before it', async () => {
    serveStream(['first'], { failAfter: true });
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    const reader = (response.body as ReadableStream<Uint8Array>).getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('first');
    await expect(reader.read()).rejects.toThrow(BODY_INTERRUPTED);
    expect(bridge.callsOf('fetch_cancel_body')).toEqual([{ cmd: 'fetch_cancel_body', rid: 2 }]);
  });

  it('an abort halfway stops the stream, fails with "Request cancelled" and releases the handle once', async () => {
    const { seen } = serveStream(['a', 'b', 'c']);
    withChunks(bridge, []);
    const controller = new AbortController();
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3', { signal: controller.signal });
    const reader = (response.body as ReadableStream<Uint8Array>).getReader();
    await reader.read();
    controller.abort();
    await expect(reader.read()).rejects.toThrow(REQUEST_CANCELLED);
    expect(seen.signal?.aborted).toBe(true);
    expect(bridge.callsOf('fetch_cancel_body')).toHaveLength(1);
  });

  it("the page's cancel stops the stream and releases the handle", async () => {
    const { seen } = serveStream(['a', 'b', 'c']);
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    const reader = (response.body as ReadableStream<Uint8Array>).getReader();
    await reader.read();
    await reader.cancel();
    expect(seen.signal?.aborted).toBe(true);
    expect(bridge.callsOf('fetch_cancel_body')).toHaveLength(1);
  });
});
