import { useCallback, useEffect, useRef, useState } from 'react';
import { isApiError } from '../../api/ApiError';
import { failureMessage } from '../../shared/failure/failureMessage';
import { pressMark, type MarkHolder } from '../../shared/optimistic/optimisticMark';
import { postDetailCache } from '../postDetailCache';
import { POST_NOT_FOUND, sendLike, sendRepost } from '../postRequests';
import { pageToggleRule, type PostToggle } from '../postToggles';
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

/**
 * One post for the post page: the cached copy at once, then a fresh load; a failure shows only when
 * nothing can be shown instead. Likes and reposts are written to the cache too. The caller keys the
 * screen by the post id, so another post starts with fresh state.
 */
export function usePostPage(postId: string) {
  const [state, setState] = useState<PostPageState>(() => {
    const cached = postDetailCache.get(postId);
    return { item: cached ?? null, isLoading: !cached, error: null };
  });

  // The item as shown now, for presses that come before the next draw.
  const shown = useRef(state.item);
  useEffect(() => {
    shown.current = state.item;
  }, [state.item]);

  useEffect(() => {
    let current = true;
    postDetailCache.load(postId).then(
      (item) => {
        if (current) setState({ item, isLoading: false, error: null });
      },
      (failure: unknown) => {
        if (!current) return;
        if (postDetailCache.get(postId)) setState((s) => ({ ...s, isLoading: false }));
        else setState({ item: null, isLoading: false, error: loadFailure(failure) });
      },
    );
    return () => {
      current = false;
    };
  }, [postId]);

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
      const holder: MarkHolder<FeedItem> = { read: () => shown.current ?? undefined, write: show };
      return pressMark(holder, pageToggleRule(which), (on) => SENDERS[which](postId, on));
    },
    [postId, show],
  );

  const addComment = useCallback(() => {
    setState((s) => {
      if (!s.item) return s;
      const item = {
        ...s.item,
        post: { ...s.item.post, comment_count: (Number(s.item.post.comment_count) || 0) + 1 },
      };
      postDetailCache.update(postId, () => item);
      return { ...s, item };
    });
  }, [postId]);

  return { ...state, toggle, addComment };
}
