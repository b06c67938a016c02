import { describe, expect, it } from 'vitest';
import { readAlbumReply, readReleaseReply } from '../records/collections';
import {
  albumMetaLine,
  applePlayerTracks,
  collectionDescription,
  releaseMetaLine,
  releasePlayerTracks,
  songLink,
} from './collectionDisplay';

const song = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  name: `S${id}`,
  source_id: `am${id}`,
  ...extra,
});

describe('album meta line', () => {
  it.each([
    [
      'count from the album',
      { release_date: '2019-04-01', track_count: 12 },
      2,
      '2019 · 12 tracks · Apple Music',
    ],
    [
      'count 0 falls back to the listed songs',
      { release_date: '2019', track_count: 0 },
      2,
      '2019 · 2 tracks · Apple Music',
    ],
    ['missing count and date', {}, 3, '3 tracks · Apple Music'],
  ])('%s', (_, album, listed, line) => {
    const reply = readAlbumReply({ album, songs: Array.from({ length: listed }, (_, i) => song(String(i))) });
    expect(albumMetaLine(reply)).toBe(line);
  });
});

describe('release meta line', () => {
  it.each([
    [
      'type with underscores as spaces',
      { release_type: 'deluxe_live_album', release_date: '2023-05-05', track_count: 7 },
      1,
      'deluxe live album · 2023 · 7 tracks',
    ],
    ['count from the list', { release_type: 'ep', track_count: 0 }, 4, 'ep · 4 tracks'],
    ['nothing but the count', {}, 0, '0 tracks'],
  ])('%s', (_, album, listed, line) => {
    const reply = readReleaseReply({
      album,
      tracks: Array.from({ length: listed }, (_, i) => ({ id: `t${i}` })),
    });
    expect(releaseMetaLine(reply)).toBe(line);
  });
});

describe('player tracks', () => {
  it('Apple Music songs: only those with a preview, own artist else the fallback', () => {
    const reply = readAlbumReply({
      songs: [
        song('1', { preview_url: '/p1', artist_name: 'Own' }),
        song('2'),
        song('3', { preview_url: '/p3' }),
      ],
    });
    const queue = applePlayerTracks(reply.songs, 'Album Artist');
    expect(queue.map((t) => [t.id, t.artistName, t.previewUrl, t.source, t.sourceId])).toEqual([
      ['1', 'Own', '/p1', 'apple_music', 'am1'],
      ['3', 'Album Artist', '/p3', 'apple_music', 'am3'],
    ]);
  });

  it('release tracks: only those with music, release artwork and owner as fallbacks', () => {
    const reply = readReleaseReply({
      album: { artwork_url: '/cover.jpg' },
      owner: { id: 'o1', username: 'maker' },
      tracks: [
        { id: 'a', music_url: '/a.mp3', owner_id: 'o2', artwork_url: '/a.jpg' },
        { id: 'b' },
        { id: 'c', music_url: '/c.mp3' },
        { name: 'no id', music_url: '/x.mp3' },
      ],
    });
    expect(
      releasePlayerTracks(reply).map((t) => [t.id, t.artistName, t.artworkUrl, t.ownerId, t.source]),
    ).toEqual([
      ['a', 'maker', '/a.jpg', 'o2', 'velko'],
      ['c', 'maker', '/cover.jpg', 'o1', 'velko'],
    ]);
  });
});

describe('links and texts', () => {
  it.each([
    [{ id: '1', source_id: '9/9' }, '/tracks/apple/9%2F9'],
    [{ id: '1' }, '/tracks/apple/1'],
    [{ id: 'v1', source: 'velko' }, '/tracks/v1'],
    [{}, ''],
  ])('song link %#', (record, path) => {
    const reply = readAlbumReply({ songs: [record] });
    expect(songLink(reply.songs[0]!)).toBe(path);
  });

  it('describes with or without the artist', () => {
    expect(collectionDescription('Blue', 'Joni')).toBe('Blue by Joni on Velko Music');
    expect(collectionDescription('Blue', '')).toBe('Blue on Velko Music');
  });
});
