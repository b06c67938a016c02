import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/ApiError';
import { resetSessionStores } from '../session/storeRegistry';
import { deferred, type Deferred } from '../shared/testing/deferred';
import type { FeedPage } from './postRequests';
import type { FeedItem } from './records/feedItem';

const fetchFeedPage = vi.fn<(cursor: string | null) => Promise<FeedPage>>();
vi.mock('./postRequests', () => ({ fetchFeedPage: (cursor: string | null) => fetchFeedPage(cursor) }));

const { FEED_FRESH_FOR_MS, initialFeedState, useFeedStore } = await import('./feedStore');

const item = (id: string): FeedItem => ({
  type: 'post',
  post: { id },
  viewer: { isLiked: false, isReposted: false },
});
const page = (ids: string[], nextCursor: string | null = 'c1', hasMore = true): FeedPage => ({
  items: ids.map(item),
  nextCursor,
  hasMore,
});
const ids = () => useFeedStore.getState().items.map((entry) => entry.post.id);
const store = () => useFeedStore.getState();

function pending(): Deferred<FeedPage> {
  const answer = deferred<FeedPage>();
  fetchFeedPage.mockReturnValueOnce(answer.promise);
  return answer;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_000_000);
  fetchFeedPage.mockReset();
  useFeedStore.setState(initialFeedState);
});
afterEach(() => vi.useRealTimers());

describe('first load and reload', () => {
  it('loads the first page with the loading flag and keeps it for the freshness window', async () => {
    const answer = pending();
    const loading = store().loadInitial();
    expect(store().isLoading).toBe(true);
    expect(store().isRefreshing).toBe(false);
    answer.resolve(page(['a', 'b']));
    await loading;
    expect(ids()).toEqual(['a', 'b']);
    expect(store()).toMatchObject({ isLoading: false, loadedAt: 1_000_000, nextCursor: 'c1', hasMore: true });

    store().setActiveIndex(1);
    vi.advanceTimersByTime(FEED_FRESH_FOR_MS - 1);
    await store().loadInitial();
    expect(fetchFeedPage).toHaveBeenCalledTimes(1);
    expect(store().activeIndex).toBe(1);

    vi.advanceTimersByTime(1);
    const reload = pending();
    const reloading = store().loadInitial();
    expect(store().isRefreshing).toBe(true);
    expect(ids()).toEqual(['a', 'b']);
    reload.resolve(page(['c']));
    await reloading;
    expect(ids()).toEqual(['c']);
    expect(store().activeIndex).toBe(0);
  });

  it('a failed first load records the service message; a failed reload keeps the posts', async () => {
    fetchFeedPage.mockRejectedValueOnce(new ApiError('Feed is resting', 503));
    await store().loadInitial();
    expect(store()).toMatchObject({ error: 'Feed is resting', isLoading: false, items: [] });

    fetchFeedPage.mockResolvedValueOnce(page(['a']));
    await store().refresh();
    expect(store().error).toBeNull();
    fetchFeedPage.mockRejectedValueOnce(new TypeError('network down'));
    await store().refresh();
    expect(ids()).toEqual(['a']);
    expect(store()).toMatchObject({ error: 'Couldnt load feed', isRefreshing: false });
  });

  it('starts no reload while one runs', async () => {
    const answer = pending();
    const first = store().loadInitial(true);
    await store().refresh();
    expect(fetchFeedPage).toHaveBeenCalledTimes(1);
    answer.resolve(page(['a']));
    await first;
  });
});

describe('next page', () => {
  it('appends without removing duplicates and takes over the cursor', async () => {
    fetchFeedPage.mockResolvedValueOnce(page(['a', 'b']));
    await store().loadInitial();
    fetchFeedPage.mockResolvedValueOnce(page(['b', 'c'], null, false));
    await store().loadMore();
    expect(fetchFeedPage).toHaveBeenLastCalledWith('c1');
    expect(ids()).toEqual(['a', 'b', 'b', 'c']);
    expect(store()).toMatchObject({ hasMore: false, nextCursor: null, isFetchingMore: false });
    await store().loadMore();
    expect(fetchFeedPage).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['a first load runs', { isLoading: true }],
    ['a reload runs', { isRefreshing: true }],
    ['a next page loads', { isFetchingMore: true }],
    ['no more pages', { hasMore: false }],
    ['no cursor', { nextCursor: null }],
  ])('asks nothing while %s', async (_, flags) => {
    useFeedStore.setState({ ...initialFeedState, items: [item('a')], nextCursor: 'c1', ...flags });
    await store().loadMore();
    expect(fetchFeedPage).not.toHaveBeenCalled();
  });

  it('a failed next page is silent and may be asked again', async () => {
    useFeedStore.setState({ ...initialFeedState, items: [item('a')], nextCursor: 'c1' });
    fetchFeedPage.mockRejectedValueOnce(new Error('offline'));
    await store().loadMore();
    expect(store()).toMatchObject({ isFetchingMore: false, error: null });
    fetchFeedPage.mockResolvedValueOnce(page(['b']));
    await store().loadMore();
    expect(ids()).toEqual(['a', 'b']);
  });
});

describe('items', () => {
  it('patches every item of a post and removes items keeping the active index in range', () => {
    useFeedStore.setState({ ...initialFeedState, items: ['a', 'b', 'a', 'c'].map(item), activeIndex: 3 });
    store().patchItem('a', (held) => ({ ...held, viewer: { isLiked: true, isReposted: false } }));
    expect(store().items.map((entry) => entry.viewer.isLiked)).toEqual([true, false, true, false]);
    store().removeItem('c');
    expect(ids()).toEqual(['a', 'b', 'a']);
    expect(store().activeIndex).toBe(2);
    store().removeItem('a');
    store().removeItem('b');
    expect(store().activeIndex).toBe(0);
  });

  it('is emptied at sign-out, and a page arriving afterwards is dropped', async () => {
    const answer = pending();
    const loading = store().loadInitial();
    resetSessionStores();
    answer.resolve(page(['a']));
    await loading;
    expect(store().items).toEqual([]);
    expect(store().loadedAt).toBeNull();
  });
});
