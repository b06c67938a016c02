import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred, type Deferred } from '../testing/deferred';
import { useLatestLoad } from './useLatestLoad';

/** A load whose answers the test gives, one per call, in call order. */
function scriptedLoad() {
  const calls: { key: string; answer: Deferred<string> }[] = [];
  const load = vi.fn((key: string) => {
    const answer = deferred<string>();
    calls.push({ key, answer });
    return answer.promise;
  });
  return { load, calls, keys: () => calls.map((call) => call.key) };
}

function mount(load: (key: string, signal: AbortSignal) => Promise<string>, key = 'a') {
  return renderHook(({ shown }) => useLatestLoad(shown, load, 'Couldnt load'), {
    initialProps: { shown: key },
  });
}

describe('useLatestLoad', () => {
  it('loads each key; an answer for a key no longer shown is dropped', async () => {
    const { load, calls, keys } = scriptedLoad();
    const hook = mount(load);
    hook.rerender({ shown: 'b' });
    expect(hook.result.current).toMatchObject({ value: null, loading: true });
    await act(async () => calls[1]!.answer.resolve('B'));
    await act(async () => calls[0]!.answer.resolve('A'));
    expect(keys()).toEqual(['a', 'b']);
    expect(hook.result.current).toMatchObject({ value: 'B', loading: false, error: null });
  });

  it('a reload kept from an earlier key loads nothing, and the shown key stays as loaded', async () => {
    const { load, calls, keys } = scriptedLoad();
    const hook = mount(load);
    await act(async () => calls[0]!.answer.resolve('A'));
    const reloadOfA = hook.result.current.reload;
    const stepThenReloadOfA = hook.result.current.runThenReload;
    hook.rerender({ shown: 'b' });
    await act(async () => calls[1]!.answer.resolve('B'));

    const step = vi.fn(async () => undefined);
    await act(async () => {
      void reloadOfA();
      void stepThenReloadOfA(step);
    });
    // Whatever the old reloads may have started answers for a.
    await act(async () => calls.slice(2).forEach((call) => call.answer.resolve('A')));
    expect(keys()).toEqual(['a', 'b']);
    expect(step).not.toHaveBeenCalled();
    expect(hook.result.current).toMatchObject({ value: 'B', loading: false, error: null });
  });

  it('a reload of the shown key loads it again; a failure keeps the answer and shows the sentence', async () => {
    const { load, calls, keys } = scriptedLoad();
    const hook = mount(load);
    await act(async () => calls[0]!.answer.resolve('A'));
    let reloading!: Promise<void>;
    act(() => {
      reloading = hook.result.current.reload();
    });
    expect(hook.result.current.loading).toBe(true);
    await act(async () => {
      calls[1]!.answer.reject(new ApiError('Profile is resting', 503));
      await reloading;
    });
    expect(keys()).toEqual(['a', 'a']);
    expect(hook.result.current).toMatchObject({ value: 'A', loading: false, error: 'Profile is resting' });
  });

  it('an empty key loads nothing and is not loading', async () => {
    const { load } = scriptedLoad();
    const hook = mount(load, '');
    await waitFor(() => expect(hook.result.current.loading).toBe(false));
    expect(load).not.toHaveBeenCalled();
  });
});
