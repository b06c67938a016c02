import { useCallback, useEffect, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { FeedItem } from '../../feed/records/feedItem';
import { fetchPostPage, type PostListKind } from '../service/profileListRequests';

export const LOAD_POSTS_FAILED = 'Couldnt load posts';

interface PostPagesState {
  items: FeedItem[];
  nextCursor: string | null;
  hasMore: boolean;
  loading: boolean;
  loadingMore: boolean;
  error: string | null;
}

const emptyState: PostPagesState = {
  items: [],
  nextCursor: null,
  hasMore: false,
  loading: true,
  loadingMore: false,
  error: null,
};

/** Appends a page, skipping posts already held. */
function appendNew(held: FeedItem[], page: FeedItem[]): FeedItem[] {
  const ids = new Set(held.map((item) => item.post.id));
  return [...held, ...page.filter((item) => !ids.has(item.post.id))];
}

/**
 * A profile's posts or reposts, 24 at a time. The first page loads whenever the profile or the
 * kind changes; a failed first page shows its message, a failed later page is silent.
 */
export function usePostPages(kind: PostListKind, username: string | null) {
  const [state, setState] = useState<PostPagesState>(emptyState);
  const scope = useRequestScope();
  // Counts "Try again" after a failed first page: each one loads it afresh.
  const [attempt, setAttempt] = useState(0);
  // Another profile or kind starts from an empty list, from the drawing that brings it.
  const listKey = `${kind}:${username ?? ''}`;
  const [shownKey, setShownKey] = useState(listKey);
  if (shownKey !== listKey) {
    setShownKey(listKey);
    setState(emptyState);
  }

  useEffect(() => {
    void (async () => {
      try {
        const page = await scope.latest('page', (signal) => fetchPostPage(kind, username, null, signal));
        if (page === DROPPED) return;
        setState({
          ...emptyState,
          items: page.items,
          nextCursor: page.nextCursor,
          hasMore: page.hasMore,
          loading: false,
        });
      } catch (failure) {
        setState({ ...emptyState, loading: false, error: failureMessage(failure, LOAD_POSTS_FAILED) });
      }
    })();
    return () => scope.end('page');
  }, [kind, username, attempt, scope]);

  const loadMore = useCallback(async () => {
    const cursor = state.nextCursor;
    if (state.loadingMore || !state.hasMore || cursor === null) return;
    setState((held) => ({ ...held, loadingMore: true }));
    try {
      const page = await scope.latest('page', (signal) => fetchPostPage(kind, username, cursor, signal));
      if (page === DROPPED) return;
      setState((held) => ({
        ...held,
        items: appendNew(held.items, page.items),
        nextCursor: page.nextCursor,
        hasMore: page.hasMore,
        loadingMore: false,
      }));
    } catch {
      setState((held) => ({ ...held, loadingMore: false }));
    }
  }, [kind, username, scope, state.hasMore, state.loadingMore, state.nextCursor]);

  const reload = useCallback(() => {
    setState(emptyState);
    setAttempt((n) => n + 1);
  }, []);

  return { ...state, loadMore, reload };
}
