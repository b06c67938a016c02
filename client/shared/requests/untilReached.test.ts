import { describe, expect, it, vi } from 'vitest';
import { untilReached } from './untilReached';

const unreached = () => new TypeError('Failed to fetch');

describe('untilReached', () => {
  it('tries again while the other side is not reached, waiting longer each time up to 10 s', async () => {
    const waits: number[] = [];
    const attempt = vi.fn<() => Promise<string>>();
    for (let i = 0; i < 5; i += 1) attempt.mockRejectedValueOnce(unreached());
    attempt.mockResolvedValueOnce('answer');
    await expect(untilReached(attempt, { wait: async (ms) => void waits.push(ms) })).resolves.toBe('answer');
    expect(waits).toEqual([1000, 2000, 4000, 8000, 10000]);
  });

  it('ends at a refusal, and at a cancel made while it waits', async () => {
    const refusal = new Error('refused');
    await expect(untilReached(() => Promise.reject(refusal), { wait: async () => undefined })).rejects.toBe(
      refusal,
    );

    const cancel = new AbortController();
    const attempt = vi.fn(() => Promise.reject(unreached()));
    const waiting = untilReached(attempt, {
      signal: cancel.signal,
      wait: async () => cancel.abort(new DOMException('gone', 'AbortError')),
    });
    await expect(waiting).rejects.toMatchObject({ name: 'AbortError' });
    expect(attempt).toHaveBeenCalledTimes(1);
  });
});
