import { describe, expect, it } from 'vitest';
import { readPerson, readUserSummary } from './userRecords';

describe('readUserSummary', () => {
  it.each([
    [
      'a full record',
      { id: 7, username: 'ana', display_name: 'Ana', avatar_url: 'https://a/x.jpg' },
      { id: '7', username: 'ana', display_name: 'Ana', avatar_url: 'https://a/x.jpg' },
    ],
    [
      'missing and empty fields',
      { username: '', display_name: 3 },
      { id: null, username: null, display_name: null, avatar_url: null },
    ],
    ['no record', 'ana', null],
    ['a list', [{ id: 'u1' }], null],
  ])('%s', (_case, source, expected) => {
    expect(readUserSummary(source)).toEqual(expected);
  });
});

describe('readPerson', () => {
  it.each([
    [
      'a full record',
      { id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: null },
      { id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: null },
    ],
    [
      'names missing read as empty',
      { id: 'u1' },
      { id: 'u1', username: '', display_name: '', avatar_url: null },
    ],
    [
      'names in camel case',
      { id: 'u1', username: 'ana', displayName: 'Ana', avatarUrl: 'https://a/x.jpg' },
      { id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: 'https://a/x.jpg' },
    ],
    ['no id', { username: 'ana' }, null],
    ['an empty id', { id: '', username: 'ana' }, null],
    ['no record', null, null],
  ])('%s', (_case, source, expected) => {
    expect(readPerson(source)).toEqual(expected);
  });
});
