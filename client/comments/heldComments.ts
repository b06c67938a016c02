// The places a thread view holds comments (the top-level list, the open thread's parent and its
// replies), and the changes that must reach every place a comment is held.
import type { Comment } from './commentRecord';

export interface HeldComments {
  list: Comment[];
  parent: Comment | null;
  replies: Comment[];
}

export const NOTHING_HELD: HeldComments = { list: [], parent: null, replies: [] };

/** The comment with this id wherever it is held first, or undefined. */
export function findHeld(held: HeldComments, id: string): Comment | undefined {
  if (held.parent?.id === id) return held.parent;
  return held.list.find((c) => c.id === id) ?? held.replies.find((c) => c.id === id);
}

/** Applies `change` to the comment with this id in every place it is held. */
export function patchHeld(
  held: HeldComments,
  id: string,
  change: (comment: Comment) => Comment,
): HeldComments {
  const patch = (c: Comment) => (c.id === id ? change(c) : c);
  return {
    list: held.list.map(patch),
    parent: held.parent ? patch(held.parent) : null,
    replies: held.replies.map(patch),
  };
}

/** Puts the like count and the viewer's marks of `from` on the held copies. */
export function withLikeOf(from: Comment) {
  return (comment: Comment): Comment => ({ ...comment, like_count: from.like_count, viewer: from.viewer });
}

/** A reply was posted in the thread: its parent counts one more (an absent count counts as 0). */
export function replyAdded(comment: Comment): Comment {
  return { ...comment, reply_count: (comment.reply_count ?? 0) + 1 };
}

/** A reply was deleted from the thread: its parent counts one fewer, never below 0 (absent counts as 1). */
export function replyRemoved(comment: Comment): Comment {
  return { ...comment, reply_count: Math.max(0, (comment.reply_count ?? 1) - 1) };
}

/** Appends a page, skipping comments already held. */
export function appendPage(held: readonly Comment[], page: readonly Comment[]): Comment[] {
  const ids = new Set(held.map((c) => c.id));
  return [...held, ...page.filter((c) => !ids.has(c.id))];
}
