import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useUsernameCheck } from './useUsernameCheck';

type Deferred = { resolve: (value: unknown) => void; reject: (error: unknown) => void };

function controlledAsk() {
  const pending = new Map<string, Deferred>();
  const ask = vi.fn(
    (username: string) =>
      new Promise<unknown>((resolve, reject) => {
        pending.set(username, { resolve, reject });
      }),
  );
  return { ask, pending };
}

async function settle() {
  await act(async () => {
    await Promise.resolve();
  });
}

describe('useUsernameCheck', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks once, 350 ms after the last change, for the latest name', async () => {
    const { ask, pending } = controlledAsk();
    const { result, rerender } = renderHook(({ name }) => useUsernameCheck(name, ask), {
      initialProps: { name: 'vel' },
    });
    expect(result.current).toEqual({ state: 'checking' });
    for (const name of ['velk', 'velko']) {
      act(() => vi.advanceTimersByTime(200));
      rerender({ name });
    }
    act(() => vi.advanceTimersByTime(349));
    expect(ask).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(ask).toHaveBeenCalledTimes(1);
    expect(ask).toHaveBeenCalledWith('velko', expect.any(AbortSignal));
    pending.get('velko')!.resolve({ available: true });
    await settle();
    expect(result.current).toEqual({ state: 'available' });
  });

  it('drops an answer that arrives for an older name', async () => {
    const { ask, pending } = controlledAsk();
    const { result, rerender } = renderHook(({ name }) => useUsernameCheck(name, ask), {
      initialProps: { name: 'first' },
    });
    act(() => vi.advanceTimersByTime(350));
    rerender({ name: 'second' });
    act(() => vi.advanceTimersByTime(350));
    expect(ask.mock.calls.map((call) => call[0])).toEqual(['first', 'second']);

    pending.get('second')!.resolve({ available: false, reason: 'taken' });
    await settle();
    expect(result.current).toEqual({ state: 'taken' });
    pending.get('first')!.resolve({ available: true });
    await settle();
    expect(result.current).toEqual({ state: 'taken' });
  });

  it.each([
    ['', { state: 'idle' }],
    ['ab', { state: 'invalid', message: 'Username must be at least 3 characters' }],
    ['a'.repeat(31), { state: 'invalid', message: 'Username must be at most 30 characters' }],
  ])('%j is settled locally without a request', (name, expected) => {
    const { ask } = controlledAsk();
    const { result } = renderHook(() => useUsernameCheck(name, ask));
    act(() => vi.advanceTimersByTime(1000));
    expect(result.current).toEqual(expected);
    expect(ask).not.toHaveBeenCalled();
  });

  it.each([
    [
      { available: false, reason: 'invalid', message: 'That name is reserved' },
      { state: 'invalid', message: 'That name is reserved' },
    ],
    [
      { available: false, reason: 'invalid' },
      { state: 'invalid', message: 'Invalid username' },
    ],
    [{ available: false }, { state: 'taken' }],
  ])('reads the reply %j', async (reply, expected) => {
    const { ask, pending } = controlledAsk();
    const { result } = renderHook(() => useUsernameCheck('listener', ask));
    act(() => vi.advanceTimersByTime(350));
    pending.get('listener')!.resolve(reply);
    await settle();
    expect(result.current).toEqual(expected);
  });

  it('turns a failed check into "Couldn\'t check username"', async () => {
    const { ask, pending } = controlledAsk();
    const { result } = renderHook(() => useUsernameCheck('listener', ask));
    act(() => vi.advanceTimersByTime(350));
    pending.get('listener')!.reject(new TypeError('Failed to fetch'));
    await settle();
    expect(result.current).toEqual({ state: 'invalid', message: "Couldn't check username" });
  });

  it('sends nothing once the screen is gone', () => {
    const { ask } = controlledAsk();
    const { unmount } = renderHook(() => useUsernameCheck('listener', ask));
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(ask).not.toHaveBeenCalled();
  });
});
