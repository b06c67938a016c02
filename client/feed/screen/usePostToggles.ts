import { useCallback } from 'react';
import { pressMark, type MarkHolder } from '../../shared/optimistic/optimisticMark';
import { useFeedStore } from '../feedStore';
import { sendLike, sendRepost } from '../postRequests';
import { feedToggleRule, type PostToggle } from '../postToggles';
import type { FeedItem } from '../records/feedItem';

const SENDERS = { like: sendLike, repost: sendRepost } as const;

/** Like and repost on the feed: shown at once through `patchItem`, undone by the opposite change. */
export function useFeedToggle() {
  return useCallback((postId: string, which: PostToggle) => {
    const holder: MarkHolder<FeedItem> = {
      read: () => useFeedStore.getState().items.find((item) => item.post.id === postId),
      write: (next) => useFeedStore.getState().patchItem(postId, () => next),
    };
    return pressMark(holder, feedToggleRule(which), (on) => SENDERS[which](postId, on));
  }, []);
}
