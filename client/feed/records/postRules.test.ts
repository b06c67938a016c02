import { describe, expect, it } from 'vitest';
import type { PostRecord } from './feedItem';
import {
  artistLine,
  backgroundImage,
  isMusicPost,
  momentVideoUrl,
  ownerLink,
  postSubtitle,
  postTrackLink,
  previewAudioUrl,
  publicPostLink,
  railThumbnail,
  safeUrl,
  showsTrackBlock,
  trackTitle,
  velkoTrack,
  videoUrl,
} from './postRules';

const post = (fields: Record<string, unknown>): PostRecord => ({ id: 'p1', ...fields });
const velko = {
  id: 'v1',
  name: 'Velko Song',
  artwork_url: 'https://a/v/{w}x{h}.jpg',
  music_url: 'https://a/v.ogg',
  moment_url: 'https://a/m.mp4',
  owner: { username: 'ana' },
};
const image = { kind: 'image', url: 'https://a/pic.jpg' };
const video = { kind: 'video', url: 'https://a/clip.webm' };

describe('music post', () => {
  it.each([
    ['kind pmo', post({ kind: 'pmo' }), true],
    ['template pmo', post({ kind: 'image', content: { template: { name: 'pmo' } } }), true],
    ['kind track', post({ kind: 'track' }), false],
    ['other template', post({ kind: 'image', content: { template: { name: 'x' } } }), false],
  ])('%s', (_, record, expected) => expect(isMusicPost(record)).toBe(expected));
});

describe('velko track', () => {
  it.each([
    ['beside the content', post({ velko_track: { id: 'a' }, content: { velko_track: { id: 'b' } } }), 'a'],
    ['inside the content', post({ content: { velko_track: { id: 'b' } } }), 'b'],
    ['none', post({}), undefined],
  ])('%s', (_, record, id) => expect(velkoTrack(record)?.id).toBe(id));
});

describe('videos', () => {
  it.each([
    [
      'first video',
      post({ content: { media: [image, video, { kind: 'video', url: 'https://a/2.webm' }] } }),
      'https://a/clip.webm',
      null,
    ],
    [
      'music post without video shows the moment',
      post({ kind: 'pmo', velko_track: velko }),
      null,
      'https://a/m.mp4',
    ],
    [
      'music post with video has no moment',
      post({ kind: 'pmo', velko_track: velko, content: { media: [video] } }),
      'https://a/clip.webm',
      null,
    ],
    ['no moment outside music posts', post({ kind: 'image', velko_track: velko }), null, null],
    [
      'javascript: is never a source',
      post({ content: { media: [{ kind: 'video', url: 'javascript:alert(1)' }] } }),
      null,
      null,
    ],
    ['an empty url is none', post({ content: { media: [{ kind: 'video', url: '' }] } }), null, null],
  ])('%s', (_, record, expectedVideo, expectedMoment) => {
    expect(videoUrl(record)).toBe(expectedVideo);
    expect(momentVideoUrl(record)).toBe(expectedMoment);
  });
});

describe('pictures', () => {
  it.each([
    [
      'attached image first',
      post({ content: { media: [image] }, track: { artwork_url: 'https://t/{w}x{h}' } }),
      'https://a/pic.jpg',
      'https://t/200x200',
    ],
    [
      'track artwork',
      post({ track: { artwork_url: 'https://t/{w}x{h}' }, velko_track: velko }),
      'https://t/1000x1000',
      'https://t/200x200',
    ],
    ['velko artwork', post({ velko_track: velko }), 'https://a/v/1000x1000.jpg', 'https://a/v/200x200.jpg'],
    [
      'content track artwork, no thumbnail',
      post({ content: { track: { artwork_url: 'https://c/{w}.jpg?h={h}' } } }),
      'https://c/1000.jpg?h=1000',
      null,
    ],
    [
      'encoded braces are decoded',
      post({ track: { artwork_url: 'https://t/%7Bw%7Dx%7Bh%7D' } }),
      'https://t/1000x1000',
      'https://t/200x200',
    ],
    ['nothing', post({}), null, null],
  ])('%s', (_, record, background, thumbnail) => {
    expect(backgroundImage(record)).toBe(background);
    expect(railThumbnail(record)).toBe(thumbnail);
  });
});

describe('track title, artist line and block', () => {
  it.each([
    ['catalogue track', post({ kind: 'track', track: { name: 'T', artist: { name: 'A' } } }), 'T', 'A', true],
    [
      'content track title',
      post({ kind: 'pmo', content: { track: { title: 'CT', name: 'CN', artist_name: 'CA' } } }),
      'CT',
      'CA',
      true,
    ],
    ['content track name', post({ kind: 'pmo', content: { track: { name: 'CN' } } }), 'CN', null, true],
    ['velko name and owner', post({ kind: 'pmo', velko_track: velko }), 'Velko Song', '@ana', true],
    [
      'velko title and owner_username',
      post({ kind: 'image', velko_track: { title: 'VT', owner_username: 'bo' } }),
      'VT',
      '@bo',
      false,
    ],
    ['no title', post({ kind: 'track' }), null, null, false],
  ])('%s', (_, record, title, artist, block) => {
    expect(trackTitle(record)).toBe(title);
    expect(artistLine(record)).toBe(artist);
    expect(showsTrackBlock(record)).toBe(block);
  });
});

describe('preview audio', () => {
  it.each([
    [
      'music post: track preview',
      post({ kind: 'pmo', track: { preview_url: 'https://t/p.m4a' }, velko_track: velko }),
      'https://t/p.m4a',
    ],
    [
      'music post: content track preview',
      post({ kind: 'pmo', content: { track: { preview_url: 'https://c/p.m4a' } } }),
      'https://c/p.m4a',
    ],
    ['music post: velko music', post({ kind: 'pmo', velko_track: velko }), 'https://a/v.ogg'],
    ['image post with a velko song', post({ kind: 'image', velko_track: velko }), 'https://a/v.ogg'],
    ['video post with a velko song', post({ kind: 'video', velko_track: velko }), 'https://a/v.ogg'],
    [
      'track post never',
      post({ kind: 'track', track: { preview_url: 'https://t/p.m4a' }, velko_track: velko }),
      null,
    ],
    [
      'a same-origin path serves',
      post({ kind: 'image', velko_track: { music_url: '/media/a.ogg' } }),
      '/media/a.ogg',
    ],
    ['a data: URL does not', post({ kind: 'image', velko_track: { music_url: 'data:audio/ogg,x' } }), null],
  ])('%s', (_, record, expected) => expect(previewAudioUrl(record)).toBe(expected));
});

describe('track link', () => {
  it.each([
    [
      'spotify track',
      post({ track: { id: 'x', source: 'spotify', source_id: 'sp 1' } }),
      '/tracks/apple/sp%201',
    ],
    [
      'apple track without source id',
      post({ track: { id: 'am1', source: 'apple_music' } }),
      '/tracks/apple/am1',
    ],
    ['velko catalogue track', post({ track: { id: 't/1', source: 'velko' } }), '/tracks/t%2F1'],
    [
      'content track with source id only',
      post({ content: { track: { source: 'apple_music', source_id: '99' } } }),
      '/tracks/apple/99',
    ],
    [
      'content track without ids falls to velko',
      post({ content: { track: { title: 'x' } }, velko_track: velko }),
      '/tracks/v1',
    ],
    ['attached track without ids', post({ track: { source: 'velko' }, velko_track: velko }), null],
    ['nothing', post({}), null],
  ])('%s', (_, record, expected) => expect(postTrackLink(record)).toBe(expected));
});

describe('subtitle, owner link and public link', () => {
  it.each([
    ['track title', post({ kind: 'pmo', velko_track: velko, content: { caption: 'hi' } }), 'Velko Song'],
    [
      'trimmed caption',
      post({ content: { caption: '  hi there ' }, owner: { username: 'ana' } }),
      'hi there',
    ],
    ['owner', post({ content: { caption: '   ' }, owner: { username: 'ana' } }), '@ana'],
    ['no owner', post({}), '@user'],
  ])('subtitle: %s', (_, record, expected) => expect(postSubtitle(record)).toBe(expected));

  it('links the own posts to /me and others to their encoded profile', () => {
    const record = post({ owner_id: 'u1', owner: { username: 'a b' } });
    expect(ownerLink(record, 'u1')).toBe('/me');
    expect(ownerLink(record, 'u2')).toBe('/u/a%20b');
    expect(ownerLink(post({ owner_id: 'u1' }), null)).toBe('/u/unknown');
  });

  it('builds the public link on the web origin with the id encoded', () => {
    expect(publicPostLink({ id: 'a/b' }, 'https://velko.example')).toBe('https://velko.example/p/a%2Fb');
  });

  it.each([
    ['https://a/b', 'https://a/b'],
    ['HTTP://a/b', 'HTTP://a/b'],
    ['/media/x', '/media/x'],
    ['//evil/x', null],
    ['javascript:alert(1)', null],
    ['  ', null],
    [42, null],
  ])('safeUrl(%s)', (value, expected) => expect(safeUrl(value)).toBe(expected));
});
