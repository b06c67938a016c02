// The entries of a comment's options menu, in order, for what the viewer may do.
import type { Comment } from './commentRecord';

export interface CommentActions {
  like?: (comment: Comment) => void;
  reply?: (comment: Comment) => void;
  viewReplies?: (comment: Comment) => void;
  pin?: (comment: Comment) => void;
  hide?: (comment: Comment) => void;
  remove?: (comment: Comment) => void;
  report?: (comment: Comment) => void;
}

export interface MenuEntry {
  label: string;
  run: () => void;
}

export function commentMenuEntries(
  comment: Comment,
  viewerOwnsTrack: boolean,
  actions: CommentActions,
): MenuEntry[] {
  const entries: MenuEntry[] = [];
  const { pin, hide, remove, report } = actions;
  if (viewerOwnsTrack && pin)
    entries.push({ label: comment.is_pinned ? 'Unpin comment' : 'Pin comment', run: () => pin(comment) });
  if (viewerOwnsTrack && hide)
    entries.push({ label: comment.is_hidden ? 'Unhide comment' : 'Hide comment', run: () => hide(comment) });
  if ((viewerOwnsTrack || comment.viewer.is_owner) && remove)
    entries.push({ label: 'Delete comment', run: () => remove(comment) });
  if (!comment.viewer.is_owner && report)
    entries.push({ label: 'Report comment', run: () => report(comment) });
  return entries;
}

/** The options button shows when the viewer owns the track, wrote the comment, or may report it. */
export function showsOptions(comment: Comment, viewerOwnsTrack: boolean, actions: CommentActions): boolean {
  return viewerOwnsTrack || comment.viewer.is_owner || actions.report !== undefined;
}
