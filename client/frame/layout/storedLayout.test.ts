import { describe, expect, it } from 'vitest';
import { LAYOUT_STORAGE_KEY } from './layoutLimits';
import { initialFrameSizes, readStoredLayout, writeStoredLayout } from './storedLayout';

function memoryStorage(initial?: string) {
  const map = new Map<string, string>();
  if (initial !== undefined) map.set(LAYOUT_STORAGE_KEY, initial);
  return {
    map,
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
  };
}

const throwingStorage = {
  getItem: (): string | null => {
    throw new Error('denied');
  },
  setItem: (): void => {
    throw new Error('quota');
  },
};

describe('reading the stored layout', () => {
  it.each([
    ['absent key', undefined, {}],
    ['text that is not JSON', '{nav', {}],
    ['JSON array', '[1,2]', {}],
    ['JSON number', '42', {}],
    ['JSON null', 'null', {}],
    [
      'all members',
      '{"navWidth":150,"playerWidth":400,"sideTopHeight":300}',
      { navWidth: 150, playerWidth: 400, sideTopHeight: 300 },
    ],
    ['null top height', '{"sideTopHeight":null}', { sideTopHeight: null }],
    ['members of the wrong type', '{"navWidth":"200","playerWidth":true,"sideTopHeight":"x"}', {}],
    ['negative top height', '{"sideTopHeight":-5}', {}],
  ])('%s', (_name, stored, expected) => {
    expect(readStoredLayout(memoryStorage(stored))).toEqual(expected);
  });

  it('reads as empty when the storage throws or is missing', () => {
    expect(readStoredLayout(throwingStorage)).toEqual({});
    expect(readStoredLayout(null)).toEqual({});
  });
});

describe('opening sizes', () => {
  it.each([
    [{}, { navWidth: 220, playerWidth: 320, sideTopHeight: null }],
    [{ navWidth: 20 }, { navWidth: 72, playerWidth: 320, sideTopHeight: null }],
    [
      { navWidth: 500, playerWidth: 1e12 },
      { navWidth: 280, playerWidth: 540, sideTopHeight: null },
    ],
    [
      { playerWidth: 100, sideTopHeight: 333 },
      { navWidth: 220, playerWidth: 260, sideTopHeight: 333 },
    ],
  ])('%j opens as %j', (stored, expected) => {
    expect(initialFrameSizes(stored)).toEqual(expected);
  });
});

describe('writing the stored layout', () => {
  it('merges into what is stored, keeping members it does not know', () => {
    const storage = memoryStorage('{"navWidth":150,"extra":"kept"}');
    writeStoredLayout(storage, { playerWidth: 400 });
    writeStoredLayout(storage, { sideTopHeight: null });
    expect(JSON.parse(storage.map.get(LAYOUT_STORAGE_KEY) ?? '')).toEqual({
      navWidth: 150,
      playerWidth: 400,
      sideTopHeight: null,
      extra: 'kept',
    });
  });

  it('overwrites a stored value that is not JSON', () => {
    const storage = memoryStorage('not json');
    writeStoredLayout(storage, { navWidth: 200 });
    expect(storage.map.get(LAYOUT_STORAGE_KEY)).toBe('{"navWidth":200}');
  });

  it('ignores a storage that throws', () => {
    expect(() => writeStoredLayout(throwingStorage, { navWidth: 200 })).not.toThrow();
  });
});
