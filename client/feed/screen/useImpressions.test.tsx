import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IMPRESSION_DELAY_MS, useImpressions } from './useImpressions';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function setup() {
  const report = vi.fn<(id: string) => Promise<void>>().mockResolvedValue(undefined);
  const hook = renderHook(({ id }: { id: string | null }) => useImpressions(id, report), {
    initialProps: { id: 'a' as string | null },
  });
  return { report, hook };
}

describe('impressions', () => {
  it('reports a post after 1.5 s, not after 1.4 s, and once per visit until forgotten', () => {
    const { report, hook } = setup();
    vi.advanceTimersByTime(1400);
    hook.rerender({ id: 'b' });
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS);
    expect(report.mock.calls).toEqual([['b']]);

    hook.rerender({ id: 'a' });
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS);
    hook.rerender({ id: 'b' });
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS * 2);
    expect(report.mock.calls).toEqual([['b'], ['a']]);

    hook.result.current();
    hook.rerender({ id: 'a' });
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS);
    expect(report.mock.calls).toEqual([['b'], ['a'], ['a']]);
  });

  it('leaving the screen before 1.5 s reports nothing, and a failure is ignored', () => {
    const { report, hook } = setup();
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS - 1);
    hook.unmount();
    vi.advanceTimersByTime(IMPRESSION_DELAY_MS);
    expect(report).not.toHaveBeenCalled();

    report.mockRejectedValueOnce(new Error('offline'));
    const second = renderHook(() => useImpressions('c', report));
    expect(() => vi.advanceTimersByTime(IMPRESSION_DELAY_MS)).not.toThrow();
    expect(report).toHaveBeenCalledWith('c');
    second.unmount();
  });
});
