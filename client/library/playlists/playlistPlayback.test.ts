import { describe, expect, it } from 'vitest';
import { item, track } from '../testing/records';
import type { PlaylistItem } from '../records/playlistRecords';
import { playableTracks, queueSource, startIndexFor, toPlayerTrack } from './playlistPlayback';
import { durationText, trackCountText } from './playlistTexts';

const silent = (id: string): PlaylistItem => ({ id, track: track(`t-${id}`, { music_url: null }) });

describe('playing a playlist', () => {
  it('keeps only playable tracks in order, so a first item without audio still starts at index 0', () => {
    const items = [silent('a'), item('b'), { id: 'gone', track: null }, item('c')];
    expect(playableTracks(items).map((t) => t.id)).toEqual(['t-b', 't-c']);
  });

  it('a track listed twice starts at its first occurrence', () => {
    const items: PlaylistItem[] = [item('x', 'one'), item('y', 'two'), item('z', 'one')];
    const queue = playableTracks(items);
    expect(startIndexFor(queue, 'one')).toBe(0);
    expect(startIndexFor(queue, 'two')).toBe(1);
  });

  it('maps the record fields the player reads', () => {
    const mapped = toPlayerTrack(
      track('t1', {
        artwork_url: 'https://a/{w}x{h}.jpg',
        moment_url: null,
        duration_ms: null,
        has_lyrics: true,
        artists: [{ is_primary: true, artist: { display_name: 'Main', username: 'm' } }],
      }),
    );
    expect(mapped).toMatchObject({
      id: 't1',
      artistName: 'Main',
      artworkUrl: 'https://a/300x300.jpg',
      previewUrl: 'https://media.example/t1.mp3',
      momentUrl: '',
      durationMs: null,
      hasLyrics: true,
      ownerId: 'owner-1',
      source: 'velko',
    });
  });

  it.each([
    ['Night', 'Night'],
    ['', 'Playlist'],
    [null, 'Playlist'],
  ])('queue source of %j is %s', (name, source) => {
    expect(queueSource(name)).toBe(source);
  });
});

describe('texts', () => {
  it.each([
    [59_500, '1:00'],
    [61_000, '1:01'],
    [3_599_000, '59:59'],
    [null, '—'],
    [0, '—'],
    [-5, '—'],
    [Number.NaN, '—'],
  ])('duration %s shows %s', (ms, text) => {
    expect(durationText(ms)).toBe(text);
  });

  it.each([
    [0, '0 tracks'],
    [1, '1 track'],
    [2, '2 tracks'],
  ])('count %i reads %s', (count, text) => {
    expect(trackCountText(count)).toBe(text);
  });
});
