import { describe, expect, it, vi } from 'vitest';
import { deferred } from '../shared/testing/deferred';
import { createPostDetailCache, POST_CACHE_LIMIT, POST_FRESH_FOR_MS } from './postDetailCache';
import type { FeedItem } from './records/feedItem';

const item = (id: string, likes = 0): FeedItem => ({
  type: 'post',
  post: { id, like_count: likes },
  viewer: { isLiked: false, isReposted: false },
});

function setup() {
  let clock = 1_000;
  const fetch = vi.fn<(id: string, signal: AbortSignal) => Promise<FeedItem>>();
  const cache = createPostDetailCache({ now: () => clock, fetch });
  return { cache, fetch, advance: (ms: number) => (clock += ms) };
}

describe('post detail cache', () => {
  it.each([
    ['just stored', 0, true],
    ['exactly at the freshness limit', POST_FRESH_FOR_MS, true],
    ['one millisecond later', POST_FRESH_FOR_MS + 1, false],
  ])('get: %s', (_, elapsed, found) => {
    const { cache, advance } = setup();
    cache.put('p1', item('p1'));
    advance(elapsed);
    expect(cache.get('p1')?.post.id).toBe(found ? 'p1' : undefined);
    // A stale entry is removed, so an update afterwards finds nothing to change.
    cache.update('p1', () => item('p1', 9));
    expect(cache.get('p1')?.post.like_count).toBe(found ? 9 : undefined);
  });

  it('evicts the least recently stored entry when a 41st is stored', () => {
    const { cache, advance } = setup();
    for (let i = 0; i < POST_CACHE_LIMIT; i += 1) {
      cache.put(`p${i}`, item(`p${i}`));
      advance(1);
    }
    cache.put('p0', item('p0', 1)); // storing again renews p0
    advance(1);
    cache.put('new', item('new'));
    expect(cache.get('p1')).toBeUndefined();
    expect(cache.get('p0')?.post.like_count).toBe(1);
    expect(cache.get('new')).toBeDefined();
    expect(cache.get(`p${POST_CACHE_LIMIT - 1}`)).toBeDefined();
  });

  it('shares one load between callers and stores its result', async () => {
    const { cache, fetch } = setup();
    const answer = deferred<FeedItem>();
    fetch.mockReturnValueOnce(answer.promise);
    const first = cache.load('p1');
    const second = cache.load('p1');
    cache.prefetch('p1');
    expect(fetch).toHaveBeenCalledTimes(1);
    answer.resolve(item('p1', 3));
    await expect(first).resolves.toEqual(item('p1', 3));
    await expect(second).resolves.toEqual(item('p1', 3));
    expect(cache.get('p1')?.post.like_count).toBe(3);
  });

  it('a failed load leaves the cache as it was and the next load tries again', async () => {
    const { cache, fetch } = setup();
    cache.put('p1', item('p1', 1));
    fetch.mockRejectedValueOnce(new Error('offline'));
    await expect(cache.load('p1')).rejects.toThrow('offline');
    expect(cache.get('p1')?.post.like_count).toBe(1);
    fetch.mockResolvedValueOnce(item('p1', 2));
    await cache.load('p1');
    expect(fetch).toHaveBeenCalledTimes(2);
    expect(cache.get('p1')?.post.like_count).toBe(2);
  });

  it('prefetch ignores failures and seed stores under the post id', async () => {
    const { cache, fetch } = setup();
    fetch.mockRejectedValueOnce(new Error('offline'));
    cache.prefetch('p1');
    await Promise.resolve();
    await Promise.resolve();
    expect(cache.get('p1')).toBeUndefined();
    cache.seed(item('p2'));
    expect(cache.get('p2')?.post.id).toBe('p2');
  });

  it('update renews a stale entry and ignores an unknown id', () => {
    const { cache, advance } = setup();
    cache.put('p1', item('p1'));
    advance(POST_FRESH_FOR_MS + 5);
    cache.update('p1', (held) => ({ ...held, viewer: { isLiked: true, isReposted: false } }));
    advance(10);
    expect(cache.get('p1')?.viewer.isLiked).toBe(true);
    cache.update('p9', () => item('p9'));
    expect(cache.get('p9')).toBeUndefined();
  });
});

describe('answers that come late', () => {
  const liked = (held: FeedItem): FeedItem => ({
    ...held,
    viewer: { ...held.viewer, isLiked: true },
    post: { ...held.post, like_count: 1 },
  });

  it('a load still running at sign-out stores nothing in the emptied cache, and its request is cancelled', async () => {
    const { cache, fetch } = setup();
    const answer = deferred<FeedItem>();
    let signal: AbortSignal | undefined;
    fetch.mockImplementationOnce((_id, given) => {
      signal = given;
      return answer.promise;
    });
    const loading = cache.load('p1').catch(() => 'dropped');
    cache.clear();
    expect(signal?.aborted).toBe(true);
    answer.resolve({ ...item('p1', 5), viewer: { isLiked: true, isReposted: true } });
    await loading;
    expect(cache.get('p1')).toBeUndefined();
  });

  it('a load from before sign-out, finishing later, leaves a newer load of the post shared', async () => {
    const { cache, fetch } = setup();
    const old = deferred<FeedItem>();
    const fresh = deferred<FeedItem>();
    fetch.mockReturnValueOnce(old.promise).mockReturnValueOnce(fresh.promise);
    const before = cache.load('p1').catch(() => 'dropped');
    cache.clear();
    const after = cache.load('p1');
    old.resolve(item('p1', 1));
    await before;
    const again = cache.load('p1');
    expect(fetch).toHaveBeenCalledTimes(2);
    fresh.resolve(item('p1', 2));
    await expect(after).resolves.toEqual(item('p1', 2));
    await expect(again).resolves.toEqual(item('p1', 2));
  });

  it('a copy loaded while the post was changed does not undo the change', async () => {
    const { cache, fetch } = setup();
    cache.put('p1', item('p1'));
    const answer = deferred<FeedItem>();
    fetch.mockReturnValueOnce(answer.promise);
    const loading = cache.load('p1');
    cache.update('p1', liked);
    answer.resolve(item('p1'));
    await expect(loading).resolves.toMatchObject({ viewer: { isLiked: true }, post: { like_count: 1 } });
    expect(cache.get('p1')).toMatchObject({ viewer: { isLiked: true }, post: { like_count: 1 } });
    // The next load, started after the change, is taken as it comes.
    fetch.mockResolvedValueOnce(item('p1', 7));
    await cache.load('p1');
    expect(cache.get('p1')?.post.like_count).toBe(7);
  });
});
