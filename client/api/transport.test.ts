import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.doUnmock('./settings');
  vi.resetModules();
});

describe('browser transport', () => {
  it('uses the page fetch with credentials included and the options unchanged', async () => {
    const fetchStub = vi.fn().mockResolvedValue(new Response('{}'));
    vi.stubGlobal('fetch', fetchStub);
    const { transport } = await import('./transport');
    await transport('/api/me', { method: 'POST', headers: { a: 'b' }, body: '{}' });
    expect(fetchStub).toHaveBeenCalledWith('/api/me', {
      method: 'POST',
      headers: { a: 'b' },
      body: '{}',
      credentials: 'include',
    });
  });
});
