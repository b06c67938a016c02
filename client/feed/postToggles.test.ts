import { describe, expect, it } from 'vitest';
import { deferred } from '../shared/testing/deferred';
import { pressMark, type MarkHolder } from '../shared/optimistic/optimisticMark';
import type { FeedItem } from './records/feedItem';
import { feedToggleRule, pageToggleRule } from './postToggles';

const item = (likes: number, liked: boolean, reposts = 0, reposted = false): FeedItem => ({
  type: 'post',
  post: { id: 'p1', like_count: likes, repost_count: reposts },
  viewer: { isLiked: liked, isReposted: reposted },
});

function holderOf(start: FeedItem) {
  let held = start;
  const holder: MarkHolder<FeedItem> = { read: () => held, write: (next) => (held = next) };
  return { holder, current: () => held, set: (next: FeedItem) => (held = next) };
}

describe('toggles', () => {
  it.each([
    ['like', 'feed', item(3, false), 4, true],
    ['unlike', 'feed', item(3, true), 2, false],
    ['feed unlike at 0 goes below', 'feed', item(0, true), -1, false],
    ['page unlike at 0 stays at 0', 'page', item(0, true), 0, false],
  ] as const)('%s shows the change at once', async (_, screen, start, likes, liked) => {
    const { holder, current } = holderOf(start);
    const rule = screen === 'feed' ? feedToggleRule('like') : pageToggleRule('like');
    await pressMark(holder, rule, () => Promise.resolve());
    expect(current().post.like_count).toBe(likes);
    expect(current().viewer.isLiked).toBe(liked);
  });

  it('the feed undoes a failed like by the opposite change to the item as it is then', async () => {
    const { holder, current, set } = holderOf(item(3, false, 5, false));
    const answer = deferred<void>();
    const pressing = pressMark(holder, feedToggleRule('like'), () => answer.promise);
    expect(current().post.like_count).toBe(4);
    // Meanwhile the item changed elsewhere (a repost): the undo keeps that.
    set({
      ...current(),
      viewer: { ...current().viewer, isReposted: true },
      post: { ...current().post, repost_count: 6, like_count: 10 },
    });
    answer.reject(new Error('refused'));
    await pressing;
    expect(current().post.like_count).toBe(9);
    expect(current().viewer).toEqual({ isLiked: false, isReposted: true });
    expect(current().post.repost_count).toBe(6);
  });

  it('the post page undoes a failed repost by restoring the item', async () => {
    const start = item(0, false, 0, true);
    const { holder, current } = holderOf(start);
    await pressMark(holder, pageToggleRule('repost'), () => Promise.reject(new Error('refused')));
    expect(current()).toEqual(start);
  });

  it('two quick presses each send their own call and compose', async () => {
    const { holder, current } = holderOf(item(1, false));
    const sent: boolean[] = [];
    await Promise.all([
      pressMark(holder, feedToggleRule('like'), (on) => Promise.resolve(sent.push(on))),
      pressMark(holder, feedToggleRule('like'), (on) => Promise.resolve(sent.push(on))),
    ]);
    expect(sent).toEqual([true, false]);
    expect(current().post.like_count).toBe(1);
    expect(current().viewer.isLiked).toBe(false);
  });
});
