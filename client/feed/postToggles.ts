// The like and repost toggles of a post, with the two undo rules in use: the feed undoes by the
// opposite change and lets the count run free; the post page restores the item as it was and never
// shows a count below 0.
import { stepCount, type MarkRule, type UndoRule } from '../shared/optimistic/optimisticMark';
import { readCount, type FeedItem, type PostViewer } from './records/feedItem';

export type PostToggle = 'like' | 'repost';

const FIELDS: Record<PostToggle, { flag: keyof PostViewer; count: 'like_count' | 'repost_count' }> = {
  like: { flag: 'isLiked', count: 'like_count' },
  repost: { flag: 'isReposted', count: 'repost_count' },
};

function count(item: FeedItem, field: 'like_count' | 'repost_count'): number {
  const value = item.post[field];
  return typeof value === 'number' && Number.isFinite(value) ? value : readCount(value);
}

/** The item with the flag set or cleared and its count moved one step; `floor` bounds the count. */
export function withToggle(item: FeedItem, which: PostToggle, on: boolean, floor?: number): FeedItem {
  const { flag, count: field } = FIELDS[which];
  return {
    ...item,
    viewer: { ...item.viewer, [flag]: on },
    post: { ...item.post, [field]: stepCount(count(item, field), on, floor) },
  };
}

function rule(which: PostToggle, undo: UndoRule, floor?: number): MarkRule<FeedItem> {
  return {
    isOn: (item) => item.viewer[FIELDS[which].flag],
    change: (item, on) => withToggle(item, which, on, floor),
    undo,
  };
}

/** The feed's rule: the opposite change on failure, the count unbounded. */
export const feedToggleRule = (which: PostToggle) => rule(which, 'opposite');
/** The post page's rule: the item restored on failure, the count never below 0. */
export const pageToggleRule = (which: PostToggle) => rule(which, 'restore', 0);

/** `target` with the like and repost marks (flags and counts) of `source`: one post held twice. */
export function withMarksOf(target: FeedItem, source: FeedItem): FeedItem {
  return {
    ...target,
    viewer: { ...target.viewer, isLiked: source.viewer.isLiked, isReposted: source.viewer.isReposted },
    post: { ...target.post, like_count: source.post.like_count, repost_count: source.post.repost_count },
  };
}
