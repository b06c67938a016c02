import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nativeFetch } from './nativeFetch';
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

describe('body chunks over the shell scheme', () => {
  function serveChunks(chunks: { status?: number; body: Uint8Array<ArrayBuffer> | string }[]) {
    let next = 0;
    const fetchMock = vi.fn(async () => {
      const chunk = chunks[next++];
      if (!chunk) throw new TypeError('read past the end');
      return new Response(chunk.body, { status: chunk.status ?? 200 });
    });
    vi.stubGlobal('fetch', fetchMock);
    vi.stubGlobal('location', new URL('velko://localhost/library'));
    return fetchMock;
  }

  afterEach(() => vi.unstubAllGlobals());

  it('reads each chunk from its own address and decodes the end flag', async () => {
    const fetchMock = serveChunks([
      { body: bytes('sch', 0) },
      { body: bytes('eme', 0) },
      { body: bytes('dropped', 1) },
    ]);
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/media/a.mp3');
    expect(await response.text()).toBe('scheme');
    const urls = fetchMock.mock.calls.map((c) => (c as unknown[])[0]);
    expect(urls).toEqual(['/.velko-bridge/body/2?0', '/.velko-bridge/body/2?1', '/.velko-bridge/body/2?2']);
    expect(fetchMock.mock.calls.every((c) => ((c as unknown[])[1] as RequestInit).cache === 'no-store')).toBe(
      true,
    );
    expect(bridge.callsOf('fetch_read_body')).toHaveLength(0);
  });

  it("a refused chunk fails the body with the shell's reason and releases the handle", async () => {
    serveChunks([{ body: bytes('a', 0) }, { status: 502, body: 'connection reset' }]);
    withChunks(bridge, []);
    const response = await nativeFetch('http://127.0.0.1:8787/api/x');
    await expect(response.text()).rejects.toThrow('connection reset');
    expect(bridge.callsOf('fetch_cancel_body')).toEqual([{ cmd: 'fetch_cancel_body', rid: 2 }]);
  });
});
