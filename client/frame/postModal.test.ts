import { describe, expect, it } from 'vitest';
import { hasEarlierEntry, readBackgroundLocation } from './postModal';

describe('readBackgroundLocation', () => {
  it.each([
    [null, null],
    ['text', null],
    [{}, null],
    [{ backgroundLocation: 'x' }, null],
    [{ backgroundLocation: { search: '?a' } }, null],
    [
      {
        backgroundLocation: {
          pathname: '/u/a',
          search: '?tab=posts',
          hash: '#x',
          key: 'k1',
          state: { s: 1 },
        },
      },
      { pathname: '/u/a', search: '?tab=posts', hash: '#x', key: 'k1', state: { s: 1 } },
    ],
    [
      { backgroundLocation: { pathname: '/me' } },
      { pathname: '/me', search: '', hash: '', key: 'default', state: null },
    ],
  ])('%j -> %j', (state, location) => {
    expect(readBackgroundLocation(state)).toEqual(location);
  });
});

describe('hasEarlierEntry', () => {
  it.each([
    [null, false],
    [{ idx: 0 }, false],
    [{ idx: 3 }, true],
    [{ idx: '3' }, false],
  ])('%j -> %j', (state, earlier) => {
    expect(hasEarlierEntry(state)).toBe(earlier);
  });
});
