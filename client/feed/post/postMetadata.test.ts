import { describe, expect, it } from 'vitest';
import { postMetadata } from './postMetadata';

describe('post page metadata', () => {
  it.each([
    [
      'track title and caption',
      {
        id: 'p1',
        kind: 'pmo',
        velko_track: { name: 'Low Tide' },
        owner: { username: 'ana' },
        content: { caption: ' hi ' },
      },
      'Low Tide · Velko Music',
      'hi',
    ],
    [
      'track title, no caption',
      { id: 'p1', kind: 'pmo', velko_track: { name: 'Low Tide' }, owner: { username: 'ana' } },
      'Low Tide · Velko Music',
      'Low Tide — shared by @ana',
    ],
    [
      'owner only',
      { id: 'p1', owner: { username: 'ana' } },
      'Post by @ana · Velko Music',
      'Post by @ana on Velko Music',
    ],
    ['nothing', { id: 'p1' }, 'Post · Velko Music', 'Post on Velko Music'],
  ])('%s', (_, post, title, description) => {
    const meta = postMetadata(post);
    expect(meta.title).toBe(title);
    expect(meta.description).toBe(description);
    expect(meta.type).toBe('article');
    expect(meta.url).toMatch(/\/p\/p1$/);
  });
});
