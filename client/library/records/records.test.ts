import { describe, expect, it } from 'vitest';
import { appleOnly, readCatalogItem } from '../../shared/records/catalogItem';
import { readOwnProfile } from './ownProfile';
import { readPlaylistDetail, readPlaylistSummary } from './playlistRecords';
import { artistNameOf, readVelkoTrack } from './velkoTrack';

describe('playlist summaries', () => {
  it.each([
    [
      'complete',
      { id: 'p', name: 'N', description: 'D', visibility: 'private', image_url: 'u', track_count: 4 },
      { id: 'p', name: 'N', description: 'D', visibility: 'private', image_url: 'u', track_count: 4 },
    ],
    [
      'numeric id, missing optionals',
      { id: 12 },
      { id: '12', name: '', description: '', visibility: 'public', image_url: null, track_count: null },
    ],
    [
      'count that is no number, unknown visibility',
      { id: 'p', track_count: '4', visibility: 'secret' },
      { id: 'p', name: '', description: '', visibility: 'public', image_url: null, track_count: null },
    ],
    ['no id', { name: 'N' }, null],
    ['not a record', ['p'], null],
  ])('%s', (_n, value, expected) => {
    expect(readPlaylistSummary(value)).toEqual(expected);
  });
});

describe('playlist details', () => {
  it('keeps items in order, gives unavailable tracks a null track and drops items without id', () => {
    const detail = readPlaylistDetail({
      id: 'p',
      owner_id: 7,
      owner: { username: 'o', display_name: 'O' },
      items: [
        { id: 'i1', track: null },
        { track: { id: 't' } },
        { id: 'i2', track: { name: 'no id' } },
        { id: 'i3', track: { id: 't3', has_lyrics: 1 } },
      ],
      pagination: { nextCursor: 'n', hasMore: true },
    });
    expect(detail?.owner_id).toBe('7');
    expect(detail?.owner).toEqual({ username: 'o', display_name: 'O', avatar_url: null });
    expect(detail?.items.map((i) => [i.id, i.track?.id ?? null])).toEqual([
      ['i1', null],
      ['i2', null],
      ['i3', 't3'],
    ]);
    expect(detail?.items[2]?.track?.has_lyrics).toBe(true);
    expect(detail?.pagination).toEqual({ nextCursor: 'n', hasMore: true });
  });

  it.each([
    ['absent', undefined],
    ['hasMore not true', { nextCursor: 'n', hasMore: 'yes' }],
  ])('pagination %s reads as no more pages', (_n, pagination) => {
    const read = readPlaylistDetail({ id: 'p', pagination });
    expect(read?.pagination.hasMore).toBe(false);
  });
});

describe('artist name of a track', () => {
  const person = (display_name: string, username = 'u') => ({ display_name, username });
  it.each([
    [
      'primary artist wins',
      {
        artists: [
          { is_primary: false, artist: person('A') },
          { is_primary: true, artist: person('B') },
        ],
      },
      'B',
    ],
    ['first artist without primary', { artists: [{ artist: person('A') }, { artist: person('B') }] }, 'A'],
    [
      'user name when the display name is empty',
      { artists: [{ is_primary: true, artist: person('', 'anna') }] },
      'anna',
    ],
    ['owner without artists', { owner: person('Owner') }, 'Owner'],
    ['owner user name', { owner: person('', 'own') }, 'own'],
    ['none at all', {}, null],
  ])('%s', (_n, patch, expected) => {
    const track = readVelkoTrack({ id: 't', ...patch });
    expect(track && artistNameOf(track)).toBe(expected);
  });
});

describe('own profile', () => {
  it.each([
    ['empty type is none stored', { profile_type: '' }, 'profile_type', null],
    ['absent message permission means all', {}, 'allow_messages_from', 'all'],
    [
      'only an explicit false turns group invites off',
      { allow_group_invites: 0 },
      'allow_group_invites',
      true,
    ],
    ['explicit false', { allow_group_invites: false }, 'allow_group_invites', false],
    ['song id from the song when not given alone', { profile_song: { id: 's1' } }, 'profile_song_id', 's1'],
    ['song id standing alone', { profile_song_id: 's2' }, 'profile_song_id', 's2'],
  ])('%s', (_n, patch, field, expected) => {
    const profile = readOwnProfile({ id: 'u', ...patch });
    expect(profile?.[field as keyof typeof profile]).toEqual(expected);
  });

  it('reads badge colours in both spellings and orders badges by index', () => {
    const profile = readOwnProfile({
      id: 'u',
      badges: [
        { index: 2, badge: { id: 'b', text: 'B', colorHex: '#222' } },
        { index: 1, badge: { id: 'a', text: 'A', color_hex: '#111' } },
        { index: 0, badge: { text: 'no id' } },
      ],
    });
    expect(profile?.badges.map((b) => [b.badge.id, b.badge.color_hex])).toEqual([
      ['a', '#111'],
      ['b', '#222'],
    ]);
  });
});

describe('catalogue items', () => {
  it('keeps only Apple Music items for display', () => {
    const items = [
      { id: '1', source: 'apple_music' },
      { id: '2', source: 'velko' },
      { id: '3' },
      { source: 'apple_music' },
    ]
      .map(readCatalogItem)
      .filter((item) => item !== null);
    expect(appleOnly(items).map((item) => item.id)).toEqual(['1']);
  });
});
