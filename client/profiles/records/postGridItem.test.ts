import { describe, expect, it } from 'vitest';
import { cellImage, readPostEntries, readRepostEntries } from './postGridItem';

describe('readPostEntries', () => {
  it('keeps each post with its own viewer flags and drops posts without an id', () => {
    const items = readPostEntries([
      { id: 'pst_1', caption: 'a', viewer: { isLiked: true, is_reposted: true } },
      { id: 7, viewer: null },
      { caption: 'no id', viewer: { isLiked: true } },
      'text',
    ]);
    expect(items).toEqual([
      {
        type: 'post',
        post: { id: 'pst_1', caption: 'a', viewer: { isLiked: true, is_reposted: true } },
        viewer: { isLiked: true, isReposted: true },
      },
      { type: 'post', post: { id: '7', viewer: null }, viewer: { isLiked: false, isReposted: false } },
    ]);
  });

  it('reads anything but a list as no posts', () => {
    expect(readPostEntries({ posts: [] })).toEqual([]);
    expect(readPostEntries(undefined)).toEqual([]);
  });
});

describe('readRepostEntries', () => {
  it('reads the post and the viewer of each entry and drops entries without a post id', () => {
    const items = readRepostEntries([
      { post: { id: 'pst_2' }, viewer: { is_liked: true }, reposted_at: '2026-01-01T00:00:00.000Z' },
      { post: { caption: 'no id' }, viewer: {} },
      { id: 'pst_3' },
    ]);
    expect(items).toEqual([
      { type: 'post', post: { id: 'pst_2' }, viewer: { isLiked: true, isReposted: false } },
    ]);
  });
});

describe('cellImage', () => {
  it.each([
    [
      'the first attached image',
      {
        content: {
          media: [
            { kind: 'video', url: 'https://x/v.mp4' },
            { kind: 'image', url: 'https://x/i.jpg' },
          ],
        },
      },
      'https://x/i.jpg',
    ],
    [
      'the attached track artwork at 1000',
      { track: { artwork_url: 'https://x/a/{w}x{h}.jpg' } },
      'https://x/a/1000x1000.jpg',
    ],
    ['nothing for a caption only', { caption: 'words' }, null],
    [
      'nothing for an artwork that is not a web address',
      { track: { artwork_url: 'javascript:alert(1)' } },
      null,
    ],
  ])('%s', (_name, post, image) => {
    expect(cellImage({ id: 'pst_1', ...post })).toBe(image);
  });
});
