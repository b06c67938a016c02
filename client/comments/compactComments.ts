import type { Comment } from './commentRecord';
import { COMPACT_SHOWN, orderComments } from './commentDisplay';

/** What the now-playing panel shows: in order, without hidden comments (whoever views), the first few. */
export function compactSelection(comments: readonly Comment[]): Comment[] {
  return orderComments(comments)
    .filter((c) => !c.is_hidden)
    .slice(0, COMPACT_SHOWN);
}
