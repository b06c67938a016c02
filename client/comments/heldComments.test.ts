import { describe, expect, it } from 'vitest';
import { appendPage, findHeld, patchHeld, replyAdded, replyRemoved, withLikeOf } from './heldComments';
import { testComment } from './commentTestKit';

describe('held comments', () => {
  it('a change reaches every place the comment is held', () => {
    const parent = testComment({ id: 'p', like_count: 1 });
    const held = { list: [parent, testComment({ id: 'q' })], parent, replies: [testComment({ id: 'r' })] };
    const liked = { ...parent, like_count: 2, viewer: { is_liked: true, is_owner: false } };
    const next = patchHeld(held, 'p', withLikeOf(liked));
    expect(next.list[0]?.like_count).toBe(2);
    expect(next.parent?.viewer.is_liked).toBe(true);
    expect(next.list[1]).toBe(held.list[1]);
    expect(findHeld(next, 'r')).toBe(held.replies[0]);
  });

  it.each([
    [2, 3, 1],
    [null, 1, 0],
    [0, 1, 0],
  ])('reply count %s: a reply added gives %s, one removed gives %s', (count, added, removed) => {
    const comment = testComment({ id: 'p', reply_count: count });
    expect(replyAdded(comment).reply_count).toBe(added);
    expect(replyRemoved(comment).reply_count).toBe(removed);
  });

  it('an appended page skips comments already held', () => {
    const a = testComment({ id: 'a' });
    const b = testComment({ id: 'b' });
    expect(appendPage([a], [a, b]).map((c) => c.id)).toEqual(['a', 'b']);
  });
});
