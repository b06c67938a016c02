import { describe, expect, it, vi } from 'vitest';
import { parseStoredEntry, storedStoreStorage } from './storedStore';

describe('parseStoredEntry', () => {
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
    expect(parseStoredEntry(text)).toEqual(state);
  });
});

describe('storedStoreStorage', () => {
  it('warns at each change instead of failing when no storage can be reached', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const storage = storedStoreStorage<{ a: number }>(() => null);
    expect(storage.getItem('k')).toBeNull();
    storage.setItem('k', { state: { a: 1 }, version: 0 });
    storage.setItem('k', { state: { a: 2 }, version: 0 });
    expect(warn).toHaveBeenCalledTimes(2);
  });

  it('keeps working in memory when writing throws (a full storage)', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const full = {
      getItem: () => null,
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
    } as unknown as Storage;
    expect(() => storedStoreStorage(() => full).setItem('k', { state: {}, version: 0 })).not.toThrow();
  });

  it('writes exactly the state and version 0, whatever version it is handed', () => {
    const written: Record<string, string> = {};
    const memory = { setItem: (name: string, text: string) => (written[name] = text) } as unknown as Storage;
    storedStoreStorage<{ a: number }>(() => memory).setItem('k', { state: { a: 1 }, version: 3 });
    expect(JSON.parse(written.k ?? '')).toEqual({ state: { a: 1 }, version: 0 });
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
