import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LINK_COPIED } from './shareLink';
import { useCopiedHint, useTimedHint } from './useCopiedHint';

describe('timed hints', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows a text for its duration; a second one restarts the timer', () => {
    const { result } = renderHook(() => useTimedHint(1800));
    act(() => result.current.show('Report submitted'));
    expect(result.current.hint).toBe('Report submitted');
    act(() => vi.advanceTimersByTime(1000));
    act(() => result.current.show('Link copied'));
    act(() => vi.advanceTimersByTime(1000));
    expect(result.current.hint).toBe('Link copied');
    act(() => vi.advanceTimersByTime(800));
    expect(result.current.hint).toBeNull();
  });

  it('the copied hint reads "Link copied"', () => {
    const { result } = renderHook(() => useCopiedHint());
    act(() => result.current.showCopied());
    expect(result.current.hint).toBe(LINK_COPIED);
  });
});
