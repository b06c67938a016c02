import { describe, expect, it, vi } from 'vitest';
import { parseStoredStore, storedStoreStorage } from './storedStoreStorage';

describe('parseStoredStore', () => {
  it.each([
    [null, null],
    ['', null],
    ['not json', null],
    ['[1]', null],
    ['{"state":{"a":1},"version":0}', { a: 1 }],
    ['{"state":{"a":1}}', { a: 1 }],
    ['{"state":{"a":1},"version":1}', null],
    ['{"state":"x","version":0}', null],
  ])('%j -> %j', (text, state) => {
    expect(parseStoredStore(text)).toEqual(state);
  });
});

describe('storedStoreStorage', () => {
  it('warns instead of failing when no storage can be reached', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const storage = storedStoreStorage<{ a: number }>(() => null);
    expect(storage.getItem('k')).toBeNull();
    storage.setItem('k', { state: { a: 1 }, version: 0 });
    expect(warn).toHaveBeenCalledTimes(1);
  });

  it('reads nothing when the storage throws on reading', () => {
    const throwing = {
      getItem: () => {
        throw new Error('denied');
      },
    } as unknown as Storage;
    expect(storedStoreStorage(() => throwing).getItem('k')).toBeNull();
  });
});
