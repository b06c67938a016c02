import { describe, expect, it, vi } from 'vitest';
import { loadCode, PRELOAD_FAILED_EVENT } from './loadCode';

/** The build's loader: a style that did not arrive is announced, then thrown as a plain Error. */
function preloadFailure(): Error {
  const failure = new Error('Unable to preload CSS for /assets/DiscoverPage.css');
  window.dispatchEvent(
    Object.assign(new Event(PRELOAD_FAILED_EVENT, { cancelable: true }), { payload: failure }),
  );
  return failure;
}

describe('loadCode', () => {
  it('tries a chunk again while the network fails it, waiting longer each time', async () => {
    const waits: number[] = [];
    const load = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(new TypeError('Failed to fetch dynamically imported module'))
      .mockRejectedValueOnce(new TypeError('Importing a module script failed.'))
      .mockImplementationOnce(() => Promise.reject(preloadFailure()))
      .mockResolvedValueOnce('screen');
    await expect(loadCode(load, async (ms) => void waits.push(ms))).resolves.toBe('screen');
    expect(waits).toEqual([1000, 2000, 4000]);
  });

  it('fails at once when the chunk itself is broken', async () => {
    const broken = new SyntaxError('Unexpected token');
    const wait = vi.fn(async () => undefined);
    await expect(loadCode(() => Promise.reject(broken), wait)).rejects.toBe(broken);
    expect(wait).not.toHaveBeenCalled();
  });
});
