import { describe, expect, it } from 'vitest';
import {
  appleItemPath,
  appleMusicLink,
  absoluteImageUrl,
  countOf,
  formatCount,
  isExternalSource,
  publicLink,
  sizeArtwork,
  trackLink,
  webLink,
  webLinkOn,
  type ShareableItem,
  type TrackRef,
} from './display';
import { settings } from './settings';

const origin = settings.webOrigin;

describe('sizeArtwork', () => {
  it.each([
    ['https://a.test/img/{w}x{h}bb.jpg', undefined, 'https://a.test/img/300x300bb.jpg'],
    ['https://a.test/img/%7Bw%7Dx%7Bh%7Dbb.jpg', 200, 'https://a.test/img/200x200bb.jpg'],
    ['https://a.test/img/%7bw%7dx%7bh%7d.jpg?x=%20', 200, 'https://a.test/img/200x200.jpg?x= '],
    ['https://a.test/w={w}&h={h}', 1000, 'https://a.test/w=1000&h=1000'],
    ['  https://a.test/plain.jpg  ', 200, 'https://a.test/plain.jpg'],
    ['https://a.test/%7Bw%7D/%E0%A4%A', 200, 'https://a.test/%7Bw%7D/%E0%A4%A'],
    ['   ', 200, null],
    ['', undefined, null],
    [null, undefined, null],
    [undefined, 300, null],
  ])('%j at %j -> %j', (url, size, expected) => {
    expect(sizeArtwork(url, size)).toBe(expected);
  });
});

describe('formatCount', () => {
  it.each([
    [0, '0'],
    [999, '999'],
    [1000, '1.0K'],
    [1250, '1.3K'],
    [1249, '1.2K'],
    [9960, '10.0K'],
    [9999, '10.0K'],
    [10000, '10K'],
    [15900, '15K'],
    [999999, '999K'],
    [1000000, '1M'],
    [2750000, '2M'],
  ])('%i -> %s', (value, text) => {
    expect(formatCount(value)).toBe(text);
  });
});

describe('countOf', () => {
  it.each([
    [1, 'follower', undefined, '1 follower'],
    [0, 'follower', undefined, '0 followers'],
    [2, 'like', undefined, '2 likes'],
    [1, 'reply', 'replies', '1 reply'],
    [12, 'reply', 'replies', '12 replies'],
  ])('%i %s', (count, singular, plural, text) => {
    expect(countOf(count, singular, plural)).toBe(text);
  });
});

describe('isExternalSource', () => {
  it.each([
    ['apple_music', true],
    ['spotify', true],
    ['deezer', true],
    ['velko', false],
    ['apple', false],
    ['', false],
    [null, false],
  ])('%j -> %j', (source, external) => {
    expect(isExternalSource(source)).toBe(external);
  });
});

describe('trackLink', () => {
  it.each<[TrackRef, string]>([
    [{ id: '42', source: 'velko' }, '/tracks/42'],
    [{ id: 'a b', source: undefined }, '/tracks/a%20b'],
    [{ id: '7', source: 'apple_music', sourceId: '1440 x' }, '/tracks/apple/1440%20x'],
    [{ id: '7', source: 'spotify' }, '/tracks/apple/7'],
    [{ id: '7', source: 'deezer', sourceId: '' }, '/tracks/apple/7'],
  ])('%j -> %s', (track, path) => {
    expect(trackLink(track)).toBe(path);
  });
});

describe('webLink and absoluteImageUrl', () => {
  it.each([
    [undefined, 'https://velko.test'],
    ['', 'https://velko.test'],
    ['/u/a', 'https://velko.test/u/a'],
    ['u/a', 'https://velko.test/u/a'],
    ['https://x.test/a', 'https://x.test/a'],
    ['http://x.test/a', 'http://x.test/a'],
  ])('webLinkOn %j -> %s', (path, url) => {
    expect(webLinkOn('https://velko.test', path)).toBe(url);
  });

  it('uses the configured web origin', () => {
    expect(webLink('/home')).toBe(`${origin}/home`);
    expect(webLink()).toBe(origin);
  });

  it.each([
    [null, null],
    ['  ', null],
    [' https://cdn.test/a.jpg ', 'https://cdn.test/a.jpg'],
    ['http://cdn.test/a.jpg', 'http://cdn.test/a.jpg'],
    ['//cdn.test/a.jpg', 'https://cdn.test/a.jpg'],
    ['/brand/logo.png', `${origin}/brand/logo.png`],
    ['brand/logo.png', `${origin}/brand/logo.png`],
  ])('absoluteImageUrl %j -> %j', (url, expected) => {
    expect(absoluteImageUrl(url)).toBe(expected);
  });
});

describe('publicLink', () => {
  it.each<[ShareableItem, string, string]>([
    ['profile', 'dj shadow', '/u/dj%20shadow'],
    ['post', 'p/1', '/p/p%2F1'],
    ['velkoTrack', '12', '/tracks/12'],
    ['appleTrack', '99', '/tracks/apple/99'],
    ['playlist', '9 9', '/library/playlists/9%209'],
    ['velkoRelease', 'r1', '/albums/velko/r1'],
    ['appleAlbum', 'a?1', '/albums/apple/a%3F1'],
    ['appleArtist', '5', '/artists/apple/5'],
  ])('%s %j -> %s on the web origin', (item, id, path) => {
    expect(publicLink(item, id)).toBe(`${origin}${path}`);
  });
});

describe('appleMusicLink', () => {
  it.each([
    ['song', '1440857781', 'https://music.apple.com/us/song/1440857781'],
    ['album', 'a/b c', 'https://music.apple.com/us/album/a%2Fb%20c'],
    ['artist', 42, 'https://music.apple.com/us/artist/42'],
  ] as const)('%s %j', (kind, id, link) => {
    expect(appleMusicLink(kind, id, 'music.apple.com')).toBe(link);
  });
});

describe('appleItemPath', () => {
  it.each([
    ['song', { id: 'c1', source: 'apple_music', source_id: '55' }, '/tracks/apple/55'],
    ['song', { id: 'c1', source: '', source_id: null }, '/tracks/apple/c1'],
    ['album', { id: 'c2', source: 'apple_music', source_id: 'a/1' }, '/albums/apple/a%2F1'],
    ['artist', { id: 'c3', source: 'apple_music', source_id: null }, '/artists/apple/c3'],
  ] as const)('%s %j', (kind, item, path) => {
    expect(appleItemPath(kind, item)).toBe(path);
  });
});
