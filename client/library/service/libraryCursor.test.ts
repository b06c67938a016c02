import { describe, expect, it } from 'vitest';
import { libraryCursorQuery } from './libraryCursor';

describe('library list cursor', () => {
  const full = JSON.stringify({ cursorScore: 4.5, cursorCreatedAt: '2026-12-01T10:00:00Z', cursorId: 'abc' });
  it.each([
    ['first page: nothing', null, 'all', {}],
    ['empty text: nothing', '', 'all', {}],
    [
      'all three members for trending',
      full,
      'all',
      { cursorScore: 4.5, cursorCreatedAt: '2026-12-01T10:00:00Z', cursorId: 'abc' },
    ],
    [
      'only the creation time for liked and saved',
      full,
      'createdAtOnly',
      { cursorCreatedAt: '2026-12-01T10:00:00Z' },
    ],
    [
      'absent and null members are left out',
      JSON.stringify({ cursorId: 'x', cursorScore: null }),
      'all',
      { cursorId: 'x' },
    ],
    [
      'text that is not JSON goes whole as the creation time',
      '2026-12-01T10:00:00Z',
      'all',
      { cursorCreatedAt: '2026-12-01T10:00:00Z' },
    ],
    [
      'JSON that is no object goes whole too',
      '1765000000',
      'createdAtOnly',
      { cursorCreatedAt: '1765000000' },
    ],
    ['a quoted text goes whole', '"x"', 'all', { cursorCreatedAt: '"x"' }],
  ] as const)('%s', (_n, cursor, fields, expected) => {
    expect(libraryCursorQuery(cursor, fields)).toEqual(expected);
  });
});
