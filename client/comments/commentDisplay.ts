// How a comment reads on screen: its author, its text, its age, its place in the list, its like.
import type { Comment, CommentUser } from './commentRecord';
import type { MarkRule } from '../shared/optimistic/optimisticMark';
import { trimText } from '../shared/text/visibleText';
import { countOf } from '../api/display';

export const TOP_LEVEL_PAGE_SIZE = 20;
export const REPLIES_PAGE_SIZE = 30;
export const POST_PANEL_PAGE_SIZE = 20;
export const COMPACT_FETCHED = 8;
export const COMPACT_SHOWN = 3;
export const COMMENT_TEXT_MAX = 1000;
export const REPORT_REASON_MAX = 2000;

export function authorName(user: CommentUser | null): string {
  return user?.display_name ?? user?.username ?? 'User';
}

/** The upper-cased first letter of the user name, or "?". */
export function authorInitial(user: CommentUser | null): string {
  const name = user?.username ?? user?.display_name ?? '';
  return name === '' ? '?' : name.charAt(0).toUpperCase();
}

export function commentBody(comment: Comment): string {
  const trimmed = trimText(comment.text);
  if (trimmed !== '') return trimmed;
  if (comment.kind === 'gif') return 'GIF';
  if (comment.kind === 'track') return 'Shared a track';
  return 'Comment';
}

const MINUTE = 60_000;

/** "just now", "{n}m", "{h}h", "{d}d", else the local date; from whole minutes since `createdAt`. */
export function formatCommentAge(createdAt: string, now: number = Date.now()): string {
  const at = Date.parse(createdAt);
  if (Number.isNaN(at)) return '';
  const minutes = Math.floor((now - at) / MINUTE);
  if (minutes < 1) return 'just now';
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}h`;
  const days = Math.floor(hours / 24);
  if (days < 30) return `${days}d`;
  return new Date(at).toLocaleDateString();
}

function createdTime(comment: Comment): number {
  const at = Date.parse(comment.created_at);
  return Number.isNaN(at) ? 0 : at;
}

/** Pinned before unpinned; within each, newest first. A new list; the given one is kept. */
export function orderComments(comments: readonly Comment[]): Comment[] {
  return [...comments].sort(
    (a, b) => Number(b.is_pinned) - Number(a.is_pinned) || createdTime(b) - createdTime(a),
  );
}

/** The post panel's order: pinned first, then newest first by comparing the `created_at` texts. */
export function orderPostComments(comments: readonly Comment[]): Comment[] {
  return [...comments].sort((a, b) => {
    if (a.is_pinned !== b.is_pinned) return a.is_pinned ? -1 : 1;
    if (a.created_at === b.created_at) return 0;
    return a.created_at < b.created_at ? 1 : -1;
  });
}

/** "1 reply", "{n} replies", or "Reply" for none. */
export function replyLabel(count: number | null): string {
  const n = count ?? 0;
  if (n <= 0) return 'Reply';
  return countOf(n, 'reply', 'replies');
}

/** The like state after a press: the count moved one step (never below 0), the mark flipped. */
export function toggledLike(comment: Comment): Pick<Comment, 'like_count' | 'viewer'> {
  const liked = !comment.viewer.is_liked;
  return {
    like_count: Math.max(0, comment.like_count + (liked ? 1 : -1)),
    viewer: { ...comment.viewer, is_liked: liked },
  };
}

/** The like of a comment, wherever it is shown: a refusal puts the comment back as it was. */
export const COMMENT_LIKE_RULE: MarkRule<Comment> = {
  isOn: (comment) => comment.viewer.is_liked,
  change: (comment) => ({ ...comment, ...toggledLike(comment) }),
  undo: 'restore',
};
