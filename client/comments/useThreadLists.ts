// Loading of the thread view's lists: the top-level comments page by page, and the replies of the
// selected thread. Answers that arrive after a newer load of the same list are dropped. A next page
// is not asked for while the list loads from the start (after a comment was posted, say): it would
// end that load, and the list would miss what the reload brings.
import { useCallback, useState } from 'react';
import { failureMessage } from '../shared/failure/failureMessage';
import { DROPPED } from '../shared/requests/requestScope';
import { useRequestScope } from '../shared/requests/useRequestScope';
import { appendPage, type HeldComments } from './heldComments';
import { TOP_LEVEL_PAGE_SIZE, REPLIES_PAGE_SIZE } from './commentDisplay';
import { fetchComments, fetchReplies, LOAD_COMMENTS_FAILED, type CommentTarget } from './commentRequests';

interface Paging {
  cursor: string | null;
  hasMore: boolean;
  loading: boolean;
  loadingMore: boolean;
}

const START: Paging = { cursor: null, hasMore: false, loading: false, loadingMore: false };

export function useThreadLists(
  target: CommentTarget,
  read: () => HeldComments,
  update: (change: (held: HeldComments) => HeldComments) => void,
) {
  const scope = useRequestScope();
  const [list, setList] = useState<Paging>(START);
  const [replies, setReplies] = useState<Paging>(START);
  const [loadError, setLoadError] = useState('');

  const loadFirst = useCallback(async () => {
    setList((p) => ({ ...p, loading: true, loadingMore: false }));
    setLoadError('');
    try {
      const page = await scope.latest('list', (signal) =>
        fetchComments(target, { limit: TOP_LEVEL_PAGE_SIZE, signal }),
      );
      if (page === DROPPED) return;
      update((held) => ({ ...held, list: page.comments }));
      setList({ cursor: page.nextCursor, hasMore: page.hasMore, loading: false, loadingMore: false });
    } catch (failure) {
      setLoadError(failureMessage(failure, LOAD_COMMENTS_FAILED));
      update((held) => ({ ...held, list: [] }));
      setList(START);
    }
  }, [scope, target, update]);

  const loadMore = useCallback(async () => {
    if (list.loading || list.loadingMore || !list.hasMore) return;
    setList((p) => ({ ...p, loadingMore: true }));
    try {
      const page = await scope.latest('list', (signal) =>
        fetchComments(target, { limit: TOP_LEVEL_PAGE_SIZE, cursor: list.cursor, signal }),
      );
      if (page === DROPPED) return;
      update((held) => ({ ...held, list: appendPage(held.list, page.comments) }));
      setList({ cursor: page.nextCursor, hasMore: page.hasMore, loading: false, loadingMore: false });
    } catch {
      setList((p) => ({ ...p, loadingMore: false }));
    }
  }, [list, scope, target, update]);

  const loadReplies = useCallback(
    async (parentId: string) => {
      setReplies((p) => ({ ...p, loading: true, loadingMore: false }));
      try {
        const page = await scope.latest('replies', (signal) =>
          fetchReplies(target, parentId, { limit: REPLIES_PAGE_SIZE, signal }),
        );
        if (page === DROPPED) return;
        update((held) => ({ ...held, replies: page.comments }));
        setReplies({ cursor: page.nextCursor, hasMore: page.hasMore, loading: false, loadingMore: false });
      } catch {
        update((held) => ({ ...held, replies: [] }));
        setReplies(START);
      }
    },
    [scope, target, update],
  );

  const loadMoreReplies = useCallback(async () => {
    const parent = read().parent;
    if (!parent || replies.loading || replies.loadingMore || !replies.hasMore) return;
    setReplies((p) => ({ ...p, loadingMore: true }));
    try {
      const page = await scope.latest('replies', (signal) =>
        fetchReplies(target, parent.id, { limit: REPLIES_PAGE_SIZE, cursor: replies.cursor, signal }),
      );
      if (page === DROPPED) return;
      update((held) => ({ ...held, replies: appendPage(held.replies, page.comments) }));
      setReplies({ cursor: page.nextCursor, hasMore: page.hasMore, loading: false, loadingMore: false });
    } catch {
      setReplies((p) => ({ ...p, loadingMore: false }));
    }
  }, [read, replies, scope, target, update]);

  const clearReplies = useCallback(() => {
    scope.end('replies');
    update((held) => ({ ...held, replies: [] }));
    setReplies(START);
  }, [scope, update]);

  return { list, replies, loadError, loadFirst, loadMore, loadReplies, loadMoreReplies, clearReplies };
}
