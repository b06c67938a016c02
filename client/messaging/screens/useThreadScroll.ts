import { useCallback, useLayoutEffect, useRef, type RefObject } from 'react';
import type { MessageView } from '../records/messageView';

/** Within this distance of the top, older messages are asked for. */
export const OLDER_TRIGGER_PX = 80;
/** Where the previously first message sits after older ones are put in front. */
export const ANCHOR_OFFSET_PX = 8;

interface ScrollMemory {
  didFirstScroll: boolean;
  count: number;
  firstId: string | null;
  latch: boolean;
}

const fresh = (): ScrollMemory => ({ didFirstScroll: false, count: 0, firstId: null, latch: false });

/**
 * The thread's scrolling: to the bottom the first time, the previous first message kept in place
 * when older ones arrive, smoothly to the end for new ones; older messages near the top, once.
 */
export function useThreadScroll(
  conversationId: string,
  messages: readonly MessageView[],
  scrollRef: RefObject<HTMLDivElement | null>,
  endRef: RefObject<HTMLDivElement | null>,
) {
  const memory = useRef<ScrollMemory>(fresh());

  useLayoutEffect(() => {
    memory.current = fresh();
  }, [conversationId]);

  useLayoutEffect(() => {
    const area = scrollRef.current;
    const state = memory.current;
    if (!area || messages.length === 0) return;
    const firstId = messages[0]!.id;
    if (!state.didFirstScroll) {
      area.scrollTop = area.scrollHeight;
      state.didFirstScroll = true;
    } else if (firstId !== state.firstId && messages.length > state.count && state.firstId !== null) {
      const anchor = area.querySelector<HTMLElement>(`[data-message-id="${CSS.escape(state.firstId)}"]`);
      if (anchor) area.scrollTop = Math.max(0, anchor.offsetTop - ANCHOR_OFFSET_PX);
    } else if (messages.length > state.count) {
      endRef.current?.scrollIntoView?.({ behavior: 'smooth', block: 'end' });
    }
    state.count = messages.length;
    state.firstId = firstId;
    state.latch = false;
  }, [messages, scrollRef, endRef]);

  /** Call on scroll: true when older messages should be asked for now (the latch is then set). */
  const shouldLoadOlder = useCallback(
    (canLoad: boolean): boolean => {
      const area = scrollRef.current;
      const state = memory.current;
      if (!area || !canLoad || state.latch || area.scrollTop > OLDER_TRIGGER_PX) return false;
      state.latch = true;
      return true;
    },
    [scrollRef],
  );

  return { shouldLoadOlder };
}
