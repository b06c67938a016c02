import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { memo } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PostCellProps } from '../cell/PostCell';
import { initialFeedState, useFeedStore } from '../feedStore';
import type { FeedItem } from '../records/feedItem';
import { FeedView } from './FeedView';
import { DRAWN_AROUND_ACTIVE } from './feedWindow';
import { FakeViewWatch, watchViews } from '../../shared/testing/viewWatch';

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

function feedItems(count: number): FeedItem[] {
  return Array.from({ length: count }, (_, index) => ({
    type: 'post',
    post: { id: `p${index}`, owner_id: 'usr_other', kind: 'image' },
    viewer: { isLiked: false, isReposted: false },
  }));
}

const items = feedItems(8);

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

const POST_HEIGHT = 800;

function drawnIndexes(): number[] {
  return [...document.querySelectorAll<HTMLElement>('[data-feed-slot]')].map((slot) =>
    Number(slot.dataset.index),
  );
}

function postsOfSpace(side: 'before' | 'after'): string {
  const space = document.querySelector<HTMLElement>(`[data-feed-space="${side}"]`);
  return space?.style.getPropertyValue('--feed-posts') ?? 'no space';
}

function lastObserver(): FakeViewWatch {
  const observer = FakeViewWatch.made.at(-1);
  if (!observer) throw new Error('the feed watches no visibility');
  return observer;
}

/** The slots the feed watches, by index. */
function watchedIndexes(): number[] {
  return [...lastObserver().watched]
    .map((slot) => Number((slot as HTMLElement).dataset.index))
    .sort((a, b) => a - b);
}

/** Reports the slot at `index` as `ratio` visible, as the browser does for a watched slot only. */
function seeSlot(index: number, ratio: number) {
  const watch = lastObserver();
  const slot = [...watch.watched].find((watched) => (watched as HTMLElement).dataset.index === String(index));
  if (slot) watch.see(slot, ratio);
}

describe('the posts drawn around the active one', () => {
  const scrolls: Array<{ top: number; behavior: ScrollBehavior | undefined }> = [];

  beforeEach(() => {
    scrolls.length = 0;
    watchViews();
    // Every slot is one scroller high, so a post's place follows from its index.
    vi.spyOn(HTMLElement.prototype, 'offsetTop', 'get').mockImplementation(function (this: HTMLElement) {
      return Number(this.dataset.index ?? 0) * POST_HEIGHT;
    });
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(POST_HEIGHT);
    Element.prototype.scrollTo = vi.fn(function (this: Element, options?: ScrollToOptions | number) {
      if (typeof options !== 'object') return;
      this.scrollTop = options.top ?? 0;
      scrolls.push({ top: options.top ?? 0, behavior: options.behavior });
    }) as Element['scrollTo'];
    useFeedStore.setState({ items: feedItems(16), activeIndex: 6 });
  });

  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('draws two posts on each side of the active one and keeps the space of the others', () => {
    showFeed();
    expect(drawnIndexes()).toEqual([4, 5, 6, 7, 8]);
    expect(screen.getAllByTestId('post-cell').map((cell) => cell.dataset.postId)).toEqual([
      'p4',
      'p5',
      'p6',
      'p7',
      'p8',
    ]);
    expect([postsOfSpace('before'), postsOfSpace('after')]).toEqual(['4', '7']);
  });

  it('moves the drawn posts with the active one and watches the post that comes in', () => {
    showFeed();
    expect(watchedIndexes()).toEqual([4, 5, 6, 7, 8]);
    seeSlot(7, 0.8);
    expect(useFeedStore.getState().activeIndex).toBe(7);
    expect(drawnIndexes()).toEqual([5, 6, 7, 8, 9]);
    expect([postsOfSpace('before'), postsOfSpace('after')]).toEqual(['5', '6']);
    expect(watchedIndexes()).toEqual([5, 6, 7, 8, 9]);
    // The post that came in reports its visibility like any other.
    seeSlot(9, 0.65);
    expect(useFeedStore.getState().activeIndex).toBe(9);
    expect(drawnIndexes()).toEqual([7, 8, 9, 10, 11]);
  });

  it('draws every post up to the one quick arrow presses are scrolling to', () => {
    showFeed();
    const next = screen.getByRole('button', { name: 'Next post' });
    for (let press = 0; press < 3; press += 1) fireEvent.click(next);
    expect(drawnIndexes()).toEqual([4, 5, 6, 7, 8, 9, 10, 11]);
    expect(scrolls.at(-1)).toEqual({ top: 9 * POST_HEIGHT, behavior: 'smooth' });
    expect(watchedIndexes()).toContain(9);
    // Arrived: only the posts around it stay drawn.
    seeSlot(9, 1);
    expect(useFeedStore.getState().activeIndex).toBe(9);
    expect(drawnIndexes()).toEqual([7, 8, 9, 10, 11]);
  });

  it('an arrow press takes the post it leaves out of play before scrolling, and the next plays once there', () => {
    showFeed();
    const activeAtScroll: Array<string | undefined> = [];
    const scrollTo = Element.prototype.scrollTo;
    Element.prototype.scrollTo = function (this: Element, ...args: Parameters<Element['scrollTo']>) {
      activeAtScroll.push(document.querySelector<HTMLElement>('[data-active]')?.dataset.postId);
      scrollTo.apply(this, args);
    } as Element['scrollTo'];
    expect(document.querySelector<HTMLElement>('[data-active]')?.dataset.postId).toBe('p6');
    fireEvent.click(screen.getByRole('button', { name: 'Next post' }));
    expect(activeAtScroll).toEqual([undefined]);
    seeSlot(7, 1);
    expect(document.querySelector<HTMLElement>('[data-active]')?.dataset.postId).toBe('p7');
  });

  it('opens at the post left last time and goes to the top when a reload starts again at the first', () => {
    showFeed();
    expect(scrolls).toEqual([{ top: 6 * POST_HEIGHT, behavior: 'instant' }]);
    moveTo(0);
    expect(drawnIndexes()).toEqual([0, 1, 2]);
    expect(scrolls.at(-1)).toEqual({ top: 0, behavior: 'instant' });
  });

  it('asks for the next page when a post three before the end comes into view', () => {
    const loadMore = vi.fn(() => Promise.resolve());
    useFeedStore.setState({ activeIndex: 11, loadMore });
    showFeed();
    seeSlot(12, 0.8);
    expect(loadMore).not.toHaveBeenCalled();
    seeSlot(13, 0.8);
    expect(loadMore).toHaveBeenCalledTimes(1);
  });
});
