import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.doUnmock('./settings');
  vi.doUnmock('./native/nativeFetch');
  vi.resetModules();
});

const init: RequestInit = { method: 'POST', headers: { a: 'b' }, body: '{}' };
const sent = { ...init, credentials: 'include' };

describe('transport', () => {
  it('in a browser uses the page fetch with credentials included', async () => {
    const fetchStub = vi.fn().mockResolvedValue(new Response('{}'));
    vi.stubGlobal('fetch', fetchStub);
    const { transport } = await import('./transport');
    await transport('/api/me', init);
    // The request goes with a signal of its own, which its time limit aborts.
    expect(fetchStub).toHaveBeenCalledWith('/api/me', { ...sent, signal: expect.any(AbortSignal) });
  });

  it('in the desktop window loads the bridge once and sends every request through it', async () => {
    const fetchStub = vi.fn();
    vi.stubGlobal('fetch', fetchStub);
    const nativeFetch = vi.fn(() => Promise.resolve(new Response('{}')));
    let loads = 0;
    const limits = { answerMs: 15_000, idleMs: 15_000 };
    vi.doMock('./settings', () => ({ isDesktop: true, settings: { limits: { request: limits } } }));
    vi.doMock('./native/nativeFetch', () => {
      loads += 1;
      return { nativeFetch };
    });
    const { transport } = await import('./transport');
    await transport('http://127.0.0.1:8787/api/me', init);
    await transport('http://127.0.0.1:8787/api/session', { method: 'GET' });
    expect(loads).toBe(1);
    expect(nativeFetch).toHaveBeenNthCalledWith(
      1,
      'http://127.0.0.1:8787/api/me',
      { ...sent, signal: expect.any(AbortSignal) },
      limits,
    );
    expect(nativeFetch).toHaveBeenCalledTimes(2);
    expect(fetchStub).not.toHaveBeenCalled();
  });
});
