import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { isApiError } from '../../api/ApiError';
import { failureMessage } from '../../shared/failure/failureMessage';
import { pressMark, type MarkHolder } from '../../shared/optimistic/optimisticMark';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { useFeedStore } from '../feedStore';
import { postDetailCache } from '../postDetailCache';
import { POST_NOT_FOUND, sendLike, sendRepost } from '../postRequests';
import { pageToggleRule, withMarksOf, type PostToggle } from '../postToggles';
import type { FeedItem } from '../records/feedItem';

export const LOAD_POST_FAILED = 'Couldnt load post';

export interface PostPageState {
  item: FeedItem | null;
  isLoading: boolean;
  error: string | null;
}

function loadFailure(failure: unknown): string {
  if (isApiError(failure) && failure.status === 404) return POST_NOT_FOUND;
  return failureMessage(failure, LOAD_POST_FAILED);
}

const SENDERS = { like: sendLike, repost: sendRepost } as const;
const LOAD = 'post';

/**
 * One post for the post page: the cached copy at once, then a fresh load; a failure shows only when
 * nothing can be shown instead. A like or repost is written to the cache and to the feed's copy of
 * the post, and a copy that was on its way when it was pressed no longer counts. The caller keys the
 * screen by the post id, so another post starts with fresh state.
 */
export function usePostPage(postId: string) {
  const requests = useRequestScope();
  // Counts "Try again" after the post failed to load.
  const [attempt, setAttempt] = useState(0);
  const [state, setState] = useState<PostPageState>(() => {
    const cached = postDetailCache.get(postId);
    return { item: cached ?? null, isLoading: !cached, error: null };
  });

  // The item as shown now, for presses that come before the next draw.
  const shown = useRef(state.item);
  useLayoutEffect(() => {
    shown.current = state.item;
  }, [state.item]);

  useEffect(() => {
    requests
      .latest(LOAD, () => postDetailCache.load(postId))
      .then(
        (item) => {
          if (item !== DROPPED) setState({ item, isLoading: false, error: null });
        },
        (failure: unknown) => {
          if (postDetailCache.get(postId)) setState((s) => ({ ...s, isLoading: false }));
          else setState({ item: null, isLoading: false, error: loadFailure(failure) });
        },
      );
  }, [postId, attempt, requests]);

  const reload = useCallback(() => {
    setState((s) => ({ ...s, isLoading: true, error: null }));
    setAttempt((n) => n + 1);
  }, []);

  const show = useCallback(
    (item: FeedItem) => {
      shown.current = item;
      setState((s) => ({ ...s, item }));
      postDetailCache.update(postId, () => item);
    },
    [postId],
  );

  const toggle = useCallback(
    (which: PostToggle) => {
      // The press is newer than any copy still loading: that copy would undo it.
      requests.end(LOAD);
      const holder: MarkHolder<FeedItem> = {
        read: () => shown.current ?? undefined,
        write: (item) => {
          show(item);
          useFeedStore.getState().patchItem(postId, (held) => withMarksOf(held, item));
        },
      };
      return pressMark(holder, pageToggleRule(which), (on) => SENDERS[which](postId, on));
    },
    [postId, requests, show],
  );

  const addComment = useCallback(() => {
    const item = shown.current;
    if (!item) return;
    show({ ...item, post: { ...item.post, comment_count: (Number(item.post.comment_count) || 0) + 1 } });
  }, [show]);

  return { ...state, reload, toggle, addComment };
}
