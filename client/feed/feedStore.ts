// The home feed's posts and place, kept while the listener moves between screens so that coming
// back shows the same posts at the same post. Emptied at sign-out.
import { create } from 'zustand';
import { registerSessionStore } from '../session/storeRegistry';
import { failureMessage } from '../shared/failure/failureMessage';
import { createRequestScope, DROPPED } from '../shared/requests/requestScope';
import { fetchFeedPage } from './postRequests';
import type { FeedItem } from './records/feedItem';

export const FEED_FRESH_FOR_MS = 45_000;
export const LOAD_FEED_FAILED = 'Couldnt load feed';

export interface FeedState {
  items: FeedItem[];
  nextCursor: string | null;
  hasMore: boolean;
  loadedAt: number | null;
  isLoading: boolean;
  isRefreshing: boolean;
  isFetchingMore: boolean;
  error: string | null;
  activeIndex: number;
}

export interface FeedActions {
  loadInitial(force?: boolean): Promise<void>;
  loadMore(): Promise<void>;
  refresh(): Promise<void>;
  setActiveIndex(index: number): void;
  patchItem(postId: string, change: (item: FeedItem) => FeedItem): void;
  removeItem(postId: string): void;
  reset(): void;
}

export const initialFeedState: FeedState = {
  items: [],
  nextCursor: null,
  hasMore: true,
  loadedAt: null,
  isLoading: false,
  isRefreshing: false,
  isFetchingMore: false,
  error: null,
  activeIndex: 0,
};

export const useFeedStore = create<FeedState & FeedActions>()((set, get) => {
  // Ended by `reset`: a page that arrives after sign-out never lands in the emptied store. Pages that
  // arrive after the feed screen closed still count.
  const requests = createRequestScope();

  const loadInitial = async (force = false) => {
    const state = get();
    if (state.isLoading || state.isRefreshing) return;
    const isFresh = state.loadedAt !== null && Date.now() - state.loadedAt < FEED_FRESH_FOR_MS;
    if (!force && state.items.length > 0 && isFresh) return;
    const hasItems = state.items.length > 0;
    set({ error: null, isRefreshing: hasItems, isLoading: !hasItems });
    try {
      const page = await requests.latest('first', (signal) => fetchFeedPage(null, signal));
      if (page === DROPPED) return;
      requests.end('more');
      set({
        items: page.items,
        nextCursor: page.nextCursor,
        hasMore: page.hasMore,
        loadedAt: Date.now(),
        activeIndex: 0,
        error: null,
        isLoading: false,
        isRefreshing: false,
        isFetchingMore: false,
      });
    } catch (failure) {
      set({ error: failureMessage(failure, LOAD_FEED_FAILED), isLoading: false, isRefreshing: false });
    }
  };

  const loadMore = async () => {
    const state = get();
    if (state.isFetchingMore || state.isLoading || state.isRefreshing) return;
    if (!state.hasMore || !state.nextCursor) return;
    const cursor = state.nextCursor;
    set({ isFetchingMore: true });
    try {
      const page = await requests.latest('more', (signal) => fetchFeedPage(cursor, signal));
      if (page === DROPPED) return;
      set((s) => ({
        items: [...s.items, ...page.items],
        nextCursor: page.nextCursor,
        hasMore: page.hasMore,
        loadedAt: Date.now(),
        isFetchingMore: false,
      }));
    } catch {
      set({ isFetchingMore: false });
    }
  };

  return {
    ...initialFeedState,
    loadInitial,
    loadMore,
    refresh: () => loadInitial(true),
    setActiveIndex: (index) => set({ activeIndex: index }),
    patchItem: (postId, change) =>
      set((s) => ({ items: s.items.map((item) => (item.post.id === postId ? change(item) : item)) })),
    removeItem: (postId) =>
      set((s) => {
        const items = s.items.filter((item) => item.post.id !== postId);
        return { items, activeIndex: Math.max(0, Math.min(s.activeIndex, items.length - 1)) };
      }),
    reset: () => {
      requests.reset();
      set(initialFeedState);
    },
  };
});

registerSessionStore('feedStore', { reset: () => useFeedStore.getState().reset() });
