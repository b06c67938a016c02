import { describe, expect, it } from 'vitest';
import { readDiscoverSections, readSearchReply, readSuggestion } from '../records/discover';
import {
  artistResultSubtitle,
  avatarLetter,
  catalogResultPath,
  hasAnyResult,
  playlistResultSubtitle,
  playlistTileSubtitle,
  suggestionLabel,
  suggestionTarget,
} from './discoverDisplay';

describe('suggestion labels', () => {
  it.each([
    ['velko_track', 'Velko Song'],
    ['track', 'Song'],
    ['album', 'Album'],
    ['artist', 'Artist'],
    ['playlist', 'Playlist'],
    ['profile', 'Profile'],
    ['badge', 'Badge'],
    ['radio_station_mix', 'radio station mix'],
  ])('%s -> %s', (type, label) => {
    expect(suggestionLabel(type)).toBe(label);
  });
});

describe('suggestion targets', () => {
  const s = (fields: Record<string, unknown>) => readSuggestion({ id: '7', title: 'Title', ...fields })!;
  it.each([
    ['own track', s({ type: 'velko_track', id: 'v 1' }), { path: '/tracks/v%201' }],
    [
      'track with a source id',
      s({ type: 'track', payload: { source: 'apple_music', source_id: '55' } }),
      { path: '/tracks/apple/55' },
    ],
    ['track without a source', s({ type: 'track' }), { path: '/tracks/apple/7' }],
    [
      'album by source id',
      s({ type: 'album', payload: { source_id: 'a/b' } }),
      { path: '/albums/apple/a%2Fb' },
    ],
    ['album by id', s({ type: 'album' }), { path: '/albums/apple/7' }],
    ['artist', s({ type: 'artist', payload: { source_id: '9' } }), { path: '/artists/apple/9' }],
    ['playlist', s({ type: 'playlist' }), { path: '/library/playlists/7' }],
    [
      'profile by payload',
      s({ type: 'profile', title: 'Someone', payload: { username: 'some one' } }),
      { path: '/u/some%20one' },
    ],
    ['profile by title', s({ type: 'profile', title: '@maker' }), { path: '/u/maker' }],
    ['badge searches its title', s({ type: 'badge', title: 'Night Owl' }), { search: 'Night Owl' }],
    ['unknown type searches its title', s({ type: 'mood' }), { search: 'Title' }],
  ])('%s', (_, suggestion, target) => {
    expect(suggestionTarget(suggestion)).toEqual(target);
  });

  it('drops entries without a type', () => {
    expect(readSuggestion({ id: '1', title: 'x' })).toBeNull();
    expect(readSuggestion('nonsense')).toBeNull();
  });
});

describe('result rows', () => {
  const reply = readSearchReply(
    {
      results: {
        artists: [
          { id: 'a1', name: 'A', source: 'apple_music' },
          { id: 'a2', name: 'B' },
        ],
        tracks: [{ id: 't1', source_id: 's1' }, { id: 't2' }],
        albums: [{ id: 'al1' }],
        playlists: [{ id: 'p1', owner: { username: 'u' } }, { id: 'p2' }],
      },
    },
    'sent',
  );

  it('labels artists by their source and routes by source id, else id', () => {
    expect(reply.artists.map(artistResultSubtitle)).toEqual(['Apple Music', 'Artist']);
    expect(catalogResultPath.artist(reply.artists[0]!)).toBe('/artists/apple/a1');
    expect(reply.tracks.map(catalogResultPath.track)).toEqual(['/tracks/apple/s1', '/tracks/apple/t2']);
    expect(catalogResultPath.album(reply.albums[0]!)).toBe('/albums/apple/al1');
  });

  it('uses the sent query when the reply names none, and counts entries', () => {
    expect(reply.query).toBe('sent');
    expect(hasAnyResult(reply)).toBe(true);
    const empty = readSearchReply({ query: 'zz', results: { profiles: [], tracks: 'nonsense' } }, 'z');
    expect(empty.query).toBe('zz');
    expect(hasAnyResult(empty)).toBe(false);
  });

  it('playlist subtitles', () => {
    expect(reply.playlists.map(playlistResultSubtitle)).toEqual(['u', 'Playlist']);
  });
});

describe('rails', () => {
  it('reads missing lists as empty and a missing spotlight as none', () => {
    expect(readDiscoverSections({})).toEqual({
      forYou: [],
      trendingVelkoTracks: [],
      newVelkoReleases: [],
      featuredPlaylists: [],
      artistSpotlight: null,
      popularProfiles: [],
    });
  });

  it('track artist line from nested or direct credits, else the owner', () => {
    const sections = readDiscoverSections({
      sections: {
        forYou: [
          { id: '1', artists: [{ artist: { display_name: 'A' } }, { username: 'b' }] },
          { id: '2', artists: [], owner: { username: 'own' } },
          { id: '3' },
          { name: 'no id' },
        ],
      },
    });
    expect(sections.forYou.map((t) => t.artistLine)).toEqual(['A, b', 'own', '']);
  });

  it.each([
    [{ id: 'p', owner: { display_name: 'Dee' }, track_count: 3 }, 'Dee'],
    [{ id: 'p', track_count: 1 }, '1 track'],
    [{ id: 'p', track_count: 4 }, '4 tracks'],
    [{ id: 'p' }, 'Playlist'],
  ])('playlist tile subtitle %#', (record, text) => {
    const tile = readDiscoverSections({ sections: { featuredPlaylists: [record] } }).featuredPlaylists[0]!;
    expect(playlistTileSubtitle(tile)).toBe(text);
  });

  it.each([
    ['maker', 'M'],
    ['', '?'],
    [null, '?'],
  ])('avatar letter of %s', (name, letter) => {
    expect(avatarLetter(name)).toBe(letter);
  });
});
