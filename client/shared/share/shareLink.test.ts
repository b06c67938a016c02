import { describe, expect, it, vi } from 'vitest';
import { shareLink } from './shareLink';

describe('shareLink', () => {
  it('opens the share sheet with the title and link when there is one', async () => {
    const share = vi.fn().mockResolvedValue(undefined);
    const writeText = vi.fn();
    await expect(shareLink('Low Tide', 'https://x/t/1', { share, clipboard: { writeText } })).resolves.toBe(
      'shared',
    );
    expect(share).toHaveBeenCalledWith({ title: 'Low Tide', url: 'https://x/t/1' });
    expect(writeText).not.toHaveBeenCalled();
  });

  it('copies the link without a share sheet', async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    await expect(shareLink('Low Tide', 'https://x/t/1', { clipboard: { writeText } })).resolves.toBe(
      'copied',
    );
    expect(writeText).toHaveBeenCalledWith('https://x/t/1');
  });

  it.each([
    ['a dismissed sheet', { share: () => Promise.reject(new DOMException('x', 'AbortError')) }],
    ['a refused clipboard', { clipboard: { writeText: () => Promise.reject(new Error('denied')) } }],
    ['neither a sheet nor a clipboard', {}],
  ])('%s reaches the caller as a failure', async (_, target) => {
    await expect(shareLink('t', 'u', target)).rejects.toBeDefined();
  });
});
