import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from './ApiError';
import { apiRequest, apiRequestPaged, logoutRequest, setEmailNotVerifiedHook } from './request';
import { connectivity, INITIAL_CONNECTIVITY } from './connectivity';
import { transport } from './transport';

vi.mock('./transport', () => ({ transport: vi.fn() }));

const send = vi.mocked(transport);

function reply(status: number, body: string, statusText = ''): Response {
  const nullBody = [101, 103, 204, 205, 304].includes(status);
  return new Response(nullBody ? null : body, { status, statusText });
}

function lastCall(): { url: string; init: RequestInit; headers: Record<string, string> } {
  const [url, init] = send.mock.calls.at(-1)!;
  return { url, init, headers: init.headers as Record<string, string> };
}

function clearCookies() {
  for (const piece of document.cookie.split(';')) {
    const name = piece.split('=')[0]?.trim();
    if (name) document.cookie = `${name}=; Path=/; Max-Age=0`;
  }
}

beforeEach(() => {
  send.mockReset();
  clearCookies();
  connectivity.setState({ ...INITIAL_CONNECTIVITY });
});

afterEach(() => setEmailNotVerifiedHook(null));

describe('request headers', () => {
  it.each([
    ['GET', undefined, { 'x-requested-via': 'radezuvevad' }],
    ['GET', { a: 1 }, { 'x-requested-via': 'radezuvevad', 'Content-Type': 'application/json' }],
    ['POST', undefined, { 'x-requested-via': 'radezuvevad', 'x-csrf-token': 't/1' }],
    [
      'POST',
      { a: 1 },
      { 'x-requested-via': 'radezuvevad', 'Content-Type': 'application/json', 'x-csrf-token': 't/1' },
    ],
  ])('%s with body %j sends exactly %j', async (method, body, headers) => {
    document.cookie = 'csrfToken=t%2F1; Path=/';
    send.mockResolvedValue(reply(200, '{"success":true,"result":1}'));
    await apiRequest('/x', { method, body });
    expect(lastCall().headers).toEqual(headers);
    expect(lastCall().init.method).toBe(method);
    expect(lastCall().init.body).toBe(body === undefined ? undefined : JSON.stringify(body));
  });

  it('sends no token header when the cookie is absent', async () => {
    send.mockResolvedValue(reply(200, ''));
    await apiRequest('/x', { method: 'POST' });
    expect(lastCall().headers).not.toHaveProperty('x-csrf-token');
  });

  it("hands the caller's signal to the transport, for either form", async () => {
    const controller = new AbortController();
    send.mockResolvedValue(reply(200, '{"success":true,"result":[]}'));
    await apiRequest('/x', { signal: controller.signal });
    expect(lastCall().init.signal).toBe(controller.signal);
    send.mockResolvedValue(reply(200, '{"success":true,"result":[]}'));
    await apiRequestPaged('/x', { signal: controller.signal });
    expect(lastCall().init.signal).toBe(controller.signal);
  });

  it('sends an action with a key that stays while it fails at the network level, a new one once answered', async () => {
    const keys: (string | undefined)[] = [];
    const answers = [
      () => Promise.reject(new TypeError('Failed to fetch')),
      () => Promise.reject(new TypeError('Failed to fetch')),
      () => Promise.resolve(reply(201, '{"success":true,"result":{}}')),
      () => Promise.resolve(reply(201, '{"success":true,"result":{}}')),
    ];
    send.mockImplementation((_url, init) => {
      keys.push((init.headers as Record<string, string>)['idempotency-key']);
      return answers[keys.length - 1]!();
    });
    const action = { method: 'POST', body: { text: 'hi' }, once: true };
    for (let attempt = 0; attempt < 4; attempt += 1) await apiRequest('/x', action).catch(() => undefined);
    expect(keys[0]).toMatch(/^k_[0-9a-f]{32}$/);
    expect(keys.slice(0, 3)).toEqual([keys[0], keys[0], keys[0]]);
    expect(keys[3]).not.toBe(keys[0]);

    await apiRequest('/x', { method: 'POST', body: { text: 'hi' } }).catch(() => undefined);
    expect(lastCall().headers).not.toHaveProperty('idempotency-key');
  });

  it('gives another action another key', async () => {
    send.mockRejectedValue(new TypeError('Failed to fetch'));
    await apiRequest('/x', { method: 'POST', body: { text: 'a' }, once: true }).catch(() => undefined);
    const first = lastCall().headers['idempotency-key'];
    await apiRequest('/x', { method: 'POST', body: { text: 'b' }, once: true }).catch(() => undefined);
    expect(lastCall().headers['idempotency-key']).not.toBe(first);
  });

  it('builds the URL from the API base and the query', async () => {
    send.mockResolvedValue(reply(200, ''));
    await apiRequest('search', { query: { q: 'a b', limit: 0, cursor: null, x: undefined } });
    expect(lastCall().url).toBe('/api/search?q=a+b&limit=0');
  });
});

describe('apiRequest replies', () => {
  it.each([
    ['an envelope gives its result', 200, '{"success":true,"result":{"id":"1"}}', { id: '1' }],
    ['an envelope without result gives nothing', 200, '{"success":true}', undefined],
    ['a 204 gives nothing', 204, '', undefined],
    ['an empty 200 gives nothing', 200, '', undefined],
    ['a non-JSON 200 gives nothing', 200, '<html>ok</html>', undefined],
    ['a value without success comes back unchanged', 200, '{"items":[1,2]}', { items: [1, 2] }],
    ['a list comes back unchanged', 200, '[1,2]', [1, 2]],
  ])('%s', async (_, status, body, expected) => {
    send.mockResolvedValue(reply(status, body));
    await expect(apiRequest('/x')).resolves.toEqual(expected);
  });

  it.each([
    [
      'raw returns the envelope as sent',
      200,
      '{"success":false,"error":{"message":"no"}}',
      { success: false, error: { message: 'no' } },
    ],
    ['raw with an empty body gives nothing', 200, '', undefined],
  ])('%s', async (_, status, body, expected) => {
    send.mockResolvedValue(reply(status, body));
    await expect(apiRequest('/x', { raw: true })).resolves.toEqual(expected);
  });

  it.each([
    ['a 500 HTML page', 500, '<html>oops</html>', false, 'Request failed (500)', undefined, undefined],
    ['a 404 with an empty body', 404, '', false, 'Request failed (404)', undefined, undefined],
    [
      'a 401 with a text error member',
      401,
      '{"error":"Not signed in"}',
      false,
      'Not signed in',
      undefined,
      undefined,
    ],
    [
      'a 400 with a full error',
      400,
      '{"success":false,"error":{"message":"Bad name","code":"BAD","details":{"f":1}}}',
      false,
      'Bad name',
      'BAD',
      { f: 1 },
    ],
    [
      'a 409 with an empty message',
      409,
      '{"error":{"message":"","code":"C"}}',
      false,
      'Request failed (409)',
      'C',
      undefined,
    ],
    ['a 200 refusal without error', 200, '{"success":false}', false, 'Request failed', undefined, undefined],
    [
      'a 200 refusal with message',
      200,
      '{"success":false,"error":{"message":"Nope","code":"N"}}',
      false,
      'Nope',
      'N',
      undefined,
    ],
    ['a raw 500 still fails', 500, 'x', true, 'Request failed (500)', undefined, undefined],
  ])('%s raises ApiError', async (_, status, body, raw, message, code, details) => {
    send.mockResolvedValue(reply(status, body));
    const error = await apiRequest('/x', { raw }).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ name: 'ApiError', message, status, code, details });
  });

  it('passes transport failures through untouched', async () => {
    const failure = new TypeError('Failed to fetch');
    send.mockRejectedValue(failure);
    await expect(apiRequest('/x')).rejects.toBe(failure);
  });
});

describe('what requests tell of the connection', () => {
  const bodyThatBreaks = () =>
    new Response(
      new ReadableStream({
        pull(controller) {
          controller.error(new TypeError('network error'));
        },
      }),
    );

  it.each([
    ['no answer at all', () => send.mockRejectedValue(new TypeError('Failed to fetch')), true],
    ['an answer whose body breaks off', () => send.mockResolvedValue(bodyThatBreaks()), true],
    ['a refusal by the service', () => send.mockResolvedValue(reply(500, '<html/>')), false],
  ])('%s counts as failing at the network level: %#', async (_, arrange, failing) => {
    arrange();
    await apiRequest('/x').catch(() => undefined);
    expect(connectivity.getState().requestsFailing).toBe(failing);
  });

  it('a cancelled request says nothing of the network', async () => {
    const controller = new AbortController();
    send.mockImplementation(() => {
      controller.abort();
      return Promise.reject(new DOMException('aborted', 'AbortError'));
    });
    await apiRequest('/x', { signal: controller.signal }).catch(() => undefined);
    expect(connectivity.getState().requestsFailing).toBe(false);
  });

  it('offline while requests fail with the channel down, back at the first answer', async () => {
    send.mockRejectedValue(new TypeError('Failed to fetch'));
    await apiRequest('/x').catch(() => undefined);
    expect(connectivity.getState()).toMatchObject({ offline: true, regained: 0 });
    await apiRequest('/y').catch(() => undefined);
    send.mockResolvedValue(reply(200, '{"success":true,"result":1}'));
    await apiRequest('/x');
    expect(connectivity.getState()).toMatchObject({ offline: false, regained: 1 });
  });
});

describe('apiRequestPaged', () => {
  it.each([
    [
      'an envelope with pagination',
      '{"success":true,"result":[1],"metadata":{"pagination":{"nextCursor":"c2","hasMore":true}}}',
      { result: [1], pagination: { nextCursor: 'c2', hasMore: true } },
    ],
    [
      'an envelope at the end',
      '{"success":true,"result":[],"metadata":{"pagination":{"nextCursor":null,"hasMore":false}}}',
      { result: [], pagination: { nextCursor: null, hasMore: false } },
    ],
    ['an envelope without metadata', '{"success":true,"result":[1]}', { result: [1], pagination: null }],
    ['a bare list', '[1,2]', { result: [1, 2], pagination: null }],
    ['an empty body', '', { result: undefined, pagination: null }],
  ])('%s', async (_, body, expected) => {
    send.mockResolvedValue(reply(200, body));
    await expect(apiRequestPaged('/x')).resolves.toEqual(expected);
  });
});

describe('email hook', () => {
  it.each([
    ['a 403 EMAIL_NOT_VERIFIED', 403, '{"error":{"message":"Verify","code":"EMAIL_NOT_VERIFIED"}}', 1],
    ['a 403 with another code', 403, '{"error":{"message":"No","code":"FORBIDDEN"}}', 0],
    ['a 401 EMAIL_NOT_VERIFIED', 401, '{"error":{"message":"Verify","code":"EMAIL_NOT_VERIFIED"}}', 0],
  ])('%s calls the hook %i time(s) and still raises', async (_, status, body, calls) => {
    const hook = vi.fn();
    setEmailNotVerifiedHook(hook);
    send.mockResolvedValue(reply(status, body));
    await expect(apiRequest('/x')).rejects.toBeInstanceOf(ApiError);
    expect(hook).toHaveBeenCalledTimes(calls);
  });

  it('is one slot: setting replaces, clearing stops the calls', async () => {
    const first = vi.fn();
    const second = vi.fn();
    send.mockImplementation(async () => reply(403, '{"error":{"message":"V","code":"EMAIL_NOT_VERIFIED"}}'));
    setEmailNotVerifiedHook(first);
    setEmailNotVerifiedHook(second);
    await apiRequest('/x').catch(() => undefined);
    setEmailNotVerifiedHook(null);
    await apiRequest('/x').catch(() => undefined);
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
  });
});

describe('logoutRequest', () => {
  it.each([
    ['succeeds', () => send.mockResolvedValue(reply(200, '{"success":false}')), undefined],
    ['fails at the service', () => send.mockResolvedValue(reply(500, '')), ApiError],
    ['fails offline', () => send.mockRejectedValue(new TypeError('offline')), TypeError],
  ] as const)('clears the token cookie when the request %s', async (_, arrange, errorType) => {
    document.cookie = 'csrfToken=abc; Path=/';
    arrange();
    const outcome = await logoutRequest().then(
      () => undefined,
      (e: unknown) => e,
    );
    if (errorType) expect(outcome).toBeInstanceOf(errorType);
    else expect(outcome).toBeUndefined();
    expect(document.cookie).not.toContain('csrfToken=abc');
    expect(lastCall().url).toBe('/api/logout');
    expect(lastCall().init.method).toBe('POST');
  });
});
