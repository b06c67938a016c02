// Where the feed's scroller stands: the active post follows what scrolls into view, the arrows step
// one post, and a refresh goes back to the top.
import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { useFeedStore } from '../feedStore';
import { feedWindow } from './feedWindow';
import { useVisiblePost } from './useVisiblePost';

/** The next page is asked for when a post this close to the end becomes active. */
const MORE_BEFORE_END = 3;

function slotOf(scroller: HTMLElement | null, index: number): HTMLElement | null {
  return scroller?.querySelector<HTMLElement>(`[data-feed-slot][data-index="${index}"]`) ?? null;
}

function scrollToPost(scroller: HTMLElement | null, index: number, behavior: ScrollBehavior) {
  const slot = slotOf(scroller, index);
  if (scroller && slot) scroller.scrollTo({ top: slot.offsetTop, behavior });
}

export function useFeedScroller(onRefresh: () => void) {
  const count = useFeedStore((s) => s.items.length);
  const activeIndex = useFeedStore((s) => s.activeIndex);
  const scroller = useRef<HTMLDivElement>(null);
  // The post an arrow press is scrolling to: a second press before the scroll arrives goes on from
  // there, not from the post still shown, and every post on the way stays drawn. Any gesture of the
  // listener's own drops it.
  const [arrowTarget, setArrowTarget] = useState<number | null>(null);

  // The active post is always in view, except when it was chosen by something other than scrolling:
  // the screen opening on the post left last time, or a reload starting again at the first post.
  // Then it is brought to the top at once.
  useLayoutEffect(() => {
    const box = scroller.current;
    const slot = slotOf(box, activeIndex);
    if (box && slot && Math.abs(box.scrollTop - slot.offsetTop) >= box.clientHeight)
      box.scrollTo({ top: slot.offsetTop, behavior: 'instant' });
  }, [activeIndex]);

  const onVisible = useCallback((index: number) => {
    const store = useFeedStore.getState();
    setArrowTarget((target) => (target === index ? null : target));
    if (index !== store.activeIndex) store.setActiveIndex(index);
    if (index >= store.items.length - MORE_BEFORE_END) void store.loadMore();
  }, []);
  const watchSlot = useVisiblePost(scroller, count, onVisible);

  const stepPost = (step: -1 | 1) => {
    const from = arrowTarget ?? activeIndex;
    const to = Math.min(Math.max(from + step, 0), count - 1);
    // Drawn before the scroll starts, so that the scroll has it to come to rest on.
    flushSync(() => setArrowTarget(to));
    scrollToPost(scroller.current, to, 'smooth');
  };

  const refresh = () => {
    onRefresh();
    void useFeedStore.getState().refresh();
    requestAnimationFrame(() => {
      // The first post is drawn before the scroller goes to the top.
      flushSync(() => {
        setArrowTarget(null);
        useFeedStore.getState().setActiveIndex(0);
      });
      scroller.current?.scrollTo({ top: 0 });
    });
  };

  return {
    scroller,
    watchSlot,
    drawn: feedWindow(count, activeIndex, arrowTarget),
    // An arrow press takes the post it leaves out of play before the scroll starts, instead of the
    // post's videos being found out of view still playing (see useInView); the post it goes to plays
    // once it is there.
    leaving: arrowTarget !== null && arrowTarget !== activeIndex,
    stepPost,
    dropArrowTarget: () => setArrowTarget(null),
    refresh,
  };
}
