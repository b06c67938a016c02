import { describe, expect, it } from 'vitest';
import { feedItemFromDetail, readCount, readFeedEntry, readViewer } from './feedItem';

describe('feed entries', () => {
  it.each([
    ['a post entry', { type: 'post', post: { id: 'p1' } }, 'p1'],
    ['no type becomes a post', { post: { id: 'p2' } }, 'p2'],
    ['a numeric id is read as text', { post: { id: 7 } }, '7'],
    ['another type', { type: 'ad', post: { id: 'p3' } }, null],
    ['no post id', { type: 'post', post: { caption: 'x' } }, null],
    ['an empty post id', { post: { id: '' } }, null],
    ['not an object', 'post', null],
    ['null', null, null],
    ['a list', [{ post: { id: 'p4' } }], null],
  ])('%s', (_, entry, id) => {
    const item = readFeedEntry(entry);
    expect(item?.post.id ?? null).toBe(id);
    if (item) expect(item.type).toBe('post');
  });

  it.each([
    ['camel case', { isLiked: true, isReposted: true }, true, true],
    ['snake case', { is_liked: true, is_reposted: true }, true, true],
    ['camel wins', { isLiked: false, is_liked: true }, false, false],
    ['missing', undefined, false, false],
    ['text is not a flag', { isLiked: 'true' }, false, false],
  ])('viewer: %s', (_, viewer, liked, reposted) => {
    expect(readViewer(viewer)).toEqual({ isLiked: liked, isReposted: reposted });
  });
});

describe('post detail', () => {
  it('fills a missing owner and counters', () => {
    const item = feedItemFromDetail({ id: 'p1', owner_id: 'u9' }, { isLiked: true });
    expect(item.post.owner).toEqual({ id: 'u9', username: 'user', avatar_url: null });
    expect([item.post.like_count, item.post.repost_count, item.post.comment_count]).toEqual([0, 0, 0]);
    expect(item.viewer).toEqual({ isLiked: true, isReposted: false });
  });

  it('keeps a present owner and reads bad counters as 0', () => {
    const item = feedItemFromDetail(
      { id: 'p1', owner: { id: 'u1', username: 'ana' }, like_count: 4, repost_count: -2, comment_count: '5' },
      null,
    );
    expect(item.post.owner).toEqual({ id: 'u1', username: 'ana' });
    expect([item.post.like_count, item.post.repost_count, item.post.comment_count]).toEqual([4, 0, 0]);
  });

  it.each([
    [3, 3],
    [2.7, 2],
    [-1, 0],
    ['4', 0],
    [Number.NaN, 0],
    [undefined, 0],
  ])('readCount(%s) is %s', (value, expected) => expect(readCount(value)).toBe(expected));
});
