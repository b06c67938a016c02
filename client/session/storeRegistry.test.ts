import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  registerSessionStore,
  registeredSessionStores,
  resetSessionStores,
  startSessionStores,
} from './storeRegistry';

const cleanups: Array<() => void> = [];
afterEach(() => cleanups.splice(0).forEach((undo) => undo()));

function register(name: string, store: Parameters<typeof registerSessionStore>[1]) {
  cleanups.push(registerSessionStore(name, store));
}

describe('session store registry', () => {
  it('resets and starts every registered store, even when one of them throws', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const good = { reset: vi.fn(), start: vi.fn() };
    const resetOnly = { reset: vi.fn() };
    register('broken', {
      reset: () => {
        throw new Error('boom');
      },
      start: () => {
        throw new Error('boom');
      },
    });
    register('good', good);
    register('reset-only', resetOnly);
    resetSessionStores();
    startSessionStores('u7');
    expect(good.reset).toHaveBeenCalledTimes(1);
    expect(resetOnly.reset).toHaveBeenCalledTimes(1);
    expect(good.start).toHaveBeenCalledWith('u7');
    expect(console.error).toHaveBeenCalledTimes(2);
  });

  it('replaces a store registered again under the same name; the stale unregister leaves the new one', () => {
    const first = { reset: vi.fn() };
    const second = { reset: vi.fn() };
    const undoFirst = registerSessionStore('chat', first);
    register('chat', second);
    undoFirst();
    resetSessionStores();
    expect(first.reset).not.toHaveBeenCalled();
    expect(second.reset).toHaveBeenCalledTimes(1);
    expect(registeredSessionStores()).toEqual(['chat']);
  });
});

describe('following the listener', () => {
  it('empties the stores before starting them for another listener, not for the same one again', () => {
    const store = { reset: vi.fn(), start: vi.fn() };
    register('store', store);
    resetSessionStores();
    store.reset.mockClear();
    startSessionStores('u1');
    startSessionStores('u1');
    expect(store.reset).not.toHaveBeenCalled();
    startSessionStores('u2');
    expect(store.reset).toHaveBeenCalledTimes(1);
    expect(store.reset.mock.invocationCallOrder[0]).toBeLessThan(store.start.mock.invocationCallOrder[2]!);
    expect(store.start.mock.calls).toEqual([['u1'], ['u1'], ['u2']]);
  });
});
