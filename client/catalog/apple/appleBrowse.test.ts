import { describe, expect, it } from 'vitest';
import { readAppleSearch, searchArtwork } from './appleSearchResults';
import { readBrowseKind } from './browseKind';
import { cursorQuery } from './trendingCursor';

describe('cursor splitting', () => {
  it.each([
    ['no cursor', null, {}],
    ['empty cursor', '', {}],
    [
      'all three fields',
      '{"cursorScore":12.5,"cursorCreatedAt":"2026-01-01T00:00:00Z","cursorId":"s9"}',
      { cursorScore: '12.5', cursorCreatedAt: '2026-01-01T00:00:00Z', cursorId: 's9' },
    ],
    ['absent fields are not sent', '{"cursorScore":3,"cursorId":7}', { cursorScore: '3', cursorId: '7' }],
    [
      'plain text travels as the creation time',
      '2026-01-01T00:00:00Z',
      { cursorCreatedAt: '2026-01-01T00:00:00Z' },
    ],
    ['an object without the fields', '{"other":1}', { cursorCreatedAt: '{"other":1}' }],
    ['a list', '[1,2]', { cursorCreatedAt: '[1,2]' }],
    ['a number', '42', { cursorCreatedAt: '42' }],
    ['broken JSON', '{"cursorId":', { cursorCreatedAt: '{"cursorId":' }],
  ])('%s', (_, cursor, query) => {
    expect(cursorQuery(cursor)).toEqual(query);
  });
});

describe('browse kind', () => {
  it.each([
    ['songs', 'songs'],
    ['albums', 'albums'],
    ['artists', 'artists'],
    ['playlists', 'songs'],
    [null, 'songs'],
    ['ALBUMS', 'songs'],
  ])('%s -> %s', (value, kind) => {
    expect(readBrowseKind(value)).toBe(kind);
  });
});

describe('Apple Music search results', () => {
  it('reads the nested lists and counts missing levels as empty', () => {
    const results = readAppleSearch({
      data: {
        results: {
          songs: {
            data: [
              {
                id: '1',
                attributes: { name: 'One', artistName: 'A', artwork: { url: 'https://x/{w}x{h}bb.jpg' } },
              },
              { attributes: {} },
            ],
          },
          albums: {},
        },
      },
    });
    expect(results.songs).toEqual([
      { id: '1', name: 'One', artistName: 'A', artworkUrl: 'https://x/{w}x{h}bb.jpg' },
    ]);
    expect(results.albums).toEqual([]);
    expect(results.artists).toEqual([]);
    expect(readAppleSearch(undefined)).toEqual({ songs: [], albums: [], artists: [] });
    expect(readAppleSearch({ data: 'nonsense' })).toEqual({ songs: [], albums: [], artists: [] });
  });

  it.each([
    ['https://x/{w}x{h}bb.jpg', 'https://x/120x120bb.jpg'],
    ['https://x/{w}x{h}/{w}.jpg', 'https://x/120x120/{w}.jpg'],
    ['https://x/fixed.jpg', 'https://x/fixed.jpg'],
    [null, null],
  ])('artwork %s', (url, sized) => {
    expect(searchArtwork(url, 120)).toBe(sized);
  });
});
