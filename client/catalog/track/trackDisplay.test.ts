import { describe, expect, it } from 'vitest';
import { readAppleTrackDetail, readVelkoTrackDetail } from '../records/trackDetail';
import {
  albumLink,
  artistLink,
  isTrackPlayable,
  sourceLabel,
  trackArtistLine,
  trackMetaLine,
  trackPlayerTrack,
  trackShareUrl,
  trackTitle,
} from './trackDisplay';

const velko = (track: Record<string, unknown>) => readVelkoTrackDetail({ track, viewer: {} });
const apple = (reply: Record<string, unknown>) => readAppleTrackDetail(reply);

describe('artist line', () => {
  it.each([
    [
      'credits in order',
      { credits: [{ artist: { display_name: 'A' } }, { artist: { username: 'b' } }] },
      'A, b',
    ],
    ['artists when credits are absent', { artists: [{ artist: { display_name: ' Solo ' } }] }, 'Solo'],
    [
      'credits win over artists',
      { credits: [{ artist: { username: 'c' } }], artists: [{ artist: { username: 'x' } }] },
      'c',
    ],
    [
      'empty names dropped',
      { credits: [{ artist: { display_name: '  ' } }, { artist: {} }, { artist: { username: 'u' } }] },
      'u',
    ],
    [
      'owner when nobody is credited',
      { credits: [], owner: { display_name: 'Owner', username: 'own' } },
      'Owner',
    ],
    ['owner user name', { owner: { username: 'own' } }, 'own'],
    ['nothing', {}, ''],
  ])('velko: %s', (_, track, line) => {
    expect(trackArtistLine(velko(track))).toBe(line);
  });

  it('apple: the artist name, none without an artist', () => {
    expect(trackArtistLine(apple({ track: {}, artist: { name: 'Band' } }))).toBe('Band');
    expect(trackArtistLine(apple({ track: {} }))).toBe('');
  });
});

describe('meta line', () => {
  it.each([
    [
      'year, duration, rounded BPM and Explicit',
      { release_date: '2022-01-02', duration_ms: 185_000, bpm: 127.6, explicit: true },
      '2022 · 3:05 · 128 BPM · Explicit',
    ],
    [
      'no bpm, not explicit',
      { release_date: '2022-01-02', duration_ms: 61_000, explicit: false },
      '2022 · 1:01',
    ],
    ['bpm 0 is still shown', { bpm: 0 }, '0 BPM'],
    ['unparsable date by its first four characters', { release_date: 'soon-ish', duration_ms: 0 }, 'soon'],
    ['short unparsable date whole', { release_date: 'n/a' }, 'n/a'],
    ['nothing', {}, ''],
  ])('velko: %s', (_, track, line) => {
    expect(trackMetaLine(velko(track))).toBe(line);
  });

  it.each([
    ['track date', { track: { release_date: '2001-05-05' }, album: { release_date: '1999-01-01' } }, '2001'],
    ['album date when the track has none', { track: {}, album: { release_date: '1999-01-01' } }, '1999'],
    ['none', { track: {} }, ''],
  ])('apple: %s', (_, reply, line) => {
    expect(trackMetaLine(apple(reply))).toBe(line);
  });
});

describe('labels, links and playability', () => {
  it.each([
    [velko({}), 'Velko'],
    [apple({ track: { source: 'spotify' } }), 'Spotify'],
    [apple({ track: { source: 'deezer' } }), 'Deezer'],
    [apple({ track: { source: 'apple_music' } }), 'Apple Music'],
    [apple({ track: {} }), 'Apple Music'],
  ])('source label %#', (detail, label) => {
    expect(sourceLabel(detail)).toBe(label);
  });

  it('title falls back to Track', () => {
    expect(trackTitle(velko({ name: 'Song' }))).toBe('Song');
    expect(trackTitle(velko({}))).toBe('Track');
  });

  it('playable only with a media address of the kind', () => {
    expect(isTrackPlayable(velko({ music_url: '/m.mp3' }))).toBe(true);
    expect(isTrackPlayable(velko({ preview_url: '/m.mp3' }))).toBe(false);
    expect(isTrackPlayable(apple({ track: { preview_url: '/p.m4a' } }))).toBe(true);
    expect(isTrackPlayable(apple({ track: { music_url: '/p.m4a' } }))).toBe(false);
  });

  it('share URL uses encoded ids: route id for own tracks, the source id for Apple Music', () => {
    expect(trackShareUrl('velko', 'a b/c', null)).toMatch(/\/tracks\/a%20b%2Fc$/);
    expect(trackShareUrl('apple', 'route', apple({ track: { source_id: '12/3' } }))).toMatch(
      /\/tracks\/apple\/12%2F3$/,
    );
    expect(trackShareUrl('apple', 'route', apple({ track: {} }))).toMatch(/\/tracks\/apple\/route$/);
  });

  it('artist and album links only where an id is known', () => {
    expect(artistLink(apple({ track: {}, artist: { name: 'B', source_id: '9' } }))).toEqual({
      text: 'B',
      to: '/artists/apple/9',
    });
    expect(artistLink(apple({ track: {}, artist: { name: 'B' } }))).toEqual({ text: 'B', to: null });
    expect(artistLink(velko({ owner: { display_name: 'O', username: 'o x' } }))).toEqual({
      text: 'O',
      to: '/u/o%20x',
    });
    expect(artistLink(velko({ credits: [{ artist: { username: 'c' } }] }))).toEqual({ text: 'c', to: null });
    expect(artistLink(velko({}))).toBeNull();
    expect(albumLink(apple({ track: {}, album: { name: 'Al', source_id: '5' } }))).toEqual({
      text: 'Al',
      to: '/albums/apple/5',
    });
    expect(albumLink(apple({ track: {}, album: {} }))).toBeNull();
    expect(albumLink(velko({}))).toBeNull();
  });
});

describe('player track', () => {
  it('own track: media, moment, lyrics flag and owner id falling back to the owner record', () => {
    const detail = velko({
      id: 't1',
      name: 'N',
      music_url: '/m',
      moment_url: '/v',
      duration_ms: 1000,
      has_lyrics: true,
      owner: { id: 'o9', username: 'o' },
      credits: [{ artist: { display_name: 'Cred' } }],
    });
    expect(trackPlayerTrack(detail, 't1')).toMatchObject({
      id: 't1',
      name: 'N',
      artistName: 'Cred',
      previewUrl: '/m',
      momentUrl: '/v',
      durationMs: 1000,
      hasLyrics: true,
      ownerId: 'o9',
      source: 'velko',
    });
  });

  it('Apple Music track: preview, source defaults and Untitled', () => {
    const detail = apple({
      track: { id: 'c1', preview_url: '/p', source_id: '77' },
      artist: { name: 'Band' },
    });
    expect(trackPlayerTrack(detail, '77')).toMatchObject({
      id: 'c1',
      name: 'Untitled',
      artistName: 'Band',
      previewUrl: '/p',
      source: 'apple_music',
      sourceId: '77',
    });
  });
});
