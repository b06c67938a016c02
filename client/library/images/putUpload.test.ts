import { describe, expect, it, vi } from 'vitest';
import { putUpload } from './putUpload';

function fakeSend(status: number) {
  return vi.fn(async (_url: string, _init: RequestInit) => new Response(null, { status }));
}

describe('putUpload', () => {
  it('sends one PUT with the bytes and the content type as its only header', async () => {
    const send = fakeSend(200);
    const bytes = new Blob(['jpeg bytes'], { type: 'image/jpeg' });
    await putUpload('http://storage.local/uploads/a?sig=1', bytes, 'image/webp', send);
    expect(send).toHaveBeenCalledTimes(1);
    const [url, init] = send.mock.calls[0]!;
    expect(url).toBe('http://storage.local/uploads/a?sig=1');
    expect(init.method).toBe('PUT');
    expect(init.headers).toEqual({ 'Content-Type': 'image/webp' });
    expect(init.body).toBe(bytes);
    expect(init.credentials).toBe('omit');
  });

  it.each([
    [200, null],
    [204, null],
    [299, null],
    [300, 'Upload failed (300)'],
    [403, 'Upload failed (403)'],
    [413, 'Upload failed (413)'],
    [500, 'Upload failed (500)'],
  ])('status %d -> %s', async (status, failure) => {
    const attempt = putUpload('http://s/u', new Blob(['x']), 'image/jpeg', fakeSend(status));
    if (failure) await expect(attempt).rejects.toThrow(failure);
    else await expect(attempt).resolves.toBeUndefined();
  });

  it.each([200, 403])('releases the unread reply body of a %d answer', async (status) => {
    const reply = new Response('{"ok":true}', { status });
    const cancel = vi.spyOn(reply.body!, 'cancel');
    await putUpload('http://s/u', new Blob(['x']), 'image/jpeg', async () => reply).catch(() => undefined);
    expect(cancel).toHaveBeenCalledTimes(1);
  });

  it('passes a network failure on unchanged', async () => {
    const send = vi.fn(async () => {
      throw new TypeError('Failed to fetch');
    });
    await expect(putUpload('http://s/u', new Blob(['x']), 'image/jpeg', send)).rejects.toThrow(
      'Failed to fetch',
    );
  });
});
