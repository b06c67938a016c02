import { describe, expect, it } from 'vitest';
import { detail, item } from '../testing/records';
import { playlistMetadata } from './playlistMetadata';

describe('playlist page metadata', () => {
  it.each([
    ['not loaded yet', null, 'Playlist · Velko Music', 'Playlist on Velko Music'],
    [
      'loaded with a description',
      detail('p 1', { name: 'Dusk', description: '  slow  ' }),
      'Dusk · Velko Music',
      'slow',
    ],
    [
      'loaded without description: the count text',
      detail('p 1', { name: 'Dusk', track_count: null, items: [item('a')] }),
      'Dusk · Velko Music',
      '1 track · playlist on Velko Music',
    ],
  ])('%s', (_n, playlist, title, description) => {
    const meta = playlistMetadata('p 1', playlist);
    expect(meta).toMatchObject({ title, description, type: 'music.playlist' });
    expect(meta.url).toMatch(/\/library\/playlists\/p%201$/);
  });
});
