import { act, render } from '@testing-library/react';
import { memo } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PostCellProps } from '../cell/PostCell';
import { initialFeedState, useFeedStore } from '../feedStore';
import type { FeedItem } from '../records/feedItem';
import { DRAWN_AROUND_ACTIVE, FeedView } from './FeedView';

/** Every drawing of a post cell, by post id, in order. */
const drawn: string[] = [];

vi.mock('../cell/PostCell', () => ({
  PostCell: memo(function CountedCell({ item, active }: PostCellProps) {
    drawn.push(item.post.id);
    return <article data-testid="post-cell" data-post-id={item.post.id} data-active={active || undefined} />;
  }),
}));
vi.mock('../../player/playerContext', () => ({
  usePlayerState: <T,>(select: (state: { isPlaying: boolean }) => T) => select({ isPlaying: false }),
}));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => ({ user: { id: 'usr_me' } }) }));

const items: FeedItem[] = Array.from({ length: 8 }, (_, index) => ({
  type: 'post',
  post: { id: `p${index}`, owner_id: 'usr_other', kind: 'image' },
  viewer: { isLiked: false, isReposted: false },
}));

beforeEach(() => {
  drawn.length = 0;
  Element.prototype.scrollTo = vi.fn();
  // The preview's own audio element: jsdom plays nothing.
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
  useFeedStore.setState({ ...initialFeedState, items, loadedAt: 1, hasMore: false, activeIndex: 0 });
});

afterEach(() => {
  useFeedStore.setState(initialFeedState);
});

function showFeed() {
  render(
    <MemoryRouter>
      <FeedView />
    </MemoryRouter>,
  );
}

function moveTo(index: number) {
  act(() => useFeedStore.getState().setActiveIndex(index));
}

describe('moving through the feed', () => {
  it('draws cells only around the active post', () => {
    showFeed();
    expect(DRAWN_AROUND_ACTIVE).toBe(2);
    expect(new Set(drawn)).toEqual(new Set(['p0', 'p1', 'p2']));
  });

  it.each([
    ['down one post', 2, 3, ['p2', 'p3'], ['p5']],
    ['up one post', 3, 2, ['p3', 'p2'], ['p0']],
  ])(
    '%s draws again only the cell that stops and the one that starts being active',
    (_, from, to, redrawn, mounted) => {
      useFeedStore.setState({ activeIndex: from });
      showFeed();
      const before = new Set(drawn);
      drawn.length = 0;
      moveTo(to);
      expect(drawn.filter((id) => before.has(id)).sort()).toEqual([...redrawn].sort());
      expect(drawn.filter((id) => !before.has(id))).toEqual(mounted);
    },
  );

  it('a like of one post draws that cell alone', () => {
    showFeed();
    drawn.length = 0;
    act(() =>
      useFeedStore
        .getState()
        .patchItem('p1', (held) => ({ ...held, viewer: { ...held.viewer, isLiked: true } })),
    );
    expect(drawn).toEqual(['p1']);
  });
});
