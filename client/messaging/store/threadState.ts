// A conversation's thread as the store holds it, and the pure rules that change it.
import type { ChatRow } from '../records/chatRow';
import type { ReadState } from '../records/messagingRecords';
import { withReadReceipts, type MessageView } from '../records/messageView';

export interface ThreadState {
  /** Oldest first. */
  messages: MessageView[];
  nextCursor: string | null;
  hasMore: boolean;
  readStates: ReadState[];
  isLoading: boolean;
  isLoadingOlder: boolean;
  error: string | null;
}

export const EMPTY_THREAD: ThreadState = Object.freeze({
  messages: [],
  nextCursor: null,
  hasMore: false,
  readStates: [],
  isLoading: false,
  isLoadingOlder: false,
  error: null,
}) as ThreadState;

function matches(existing: MessageView, incoming: MessageView): boolean {
  if (existing.id === incoming.id) return true;
  const clientId = incoming.clientId;
  return clientId !== null && (existing.id === clientId || existing.clientId === clientId);
}

/**
 * Puts `view` into the thread: the first message that matches it by id or client id is replaced in
 * place and later matches are removed; without a match it goes at the end. Never re-sorted by time.
 */
export function mergeMessage(messages: readonly MessageView[], view: MessageView): MessageView[] {
  const out: MessageView[] = [];
  let placed = false;
  for (const existing of messages) {
    if (!matches(existing, view)) out.push(existing);
    else if (!placed) {
      out.push(view);
      placed = true;
    }
  }
  if (!placed) out.push(view);
  return out;
}

/** Older messages go in front; any already held (by id) are left out. */
export function prependOlder(messages: readonly MessageView[], older: readonly MessageView[]): MessageView[] {
  const held = new Set(messages.map((m) => m.id));
  const fresh: MessageView[] = [];
  for (const view of older) {
    if (held.has(view.id)) continue;
    held.add(view.id);
    fresh.push(view);
  }
  return [...fresh, ...messages];
}

/** The read states with `state` replacing the one of the same user, or appended. */
export function upsertReadState(states: readonly ReadState[], state: ReadState): ReadState[] {
  const index = states.findIndex((s) => s.userId === state.userId);
  if (index === -1) return [...states, state];
  return states.map((s, i) => (i === index ? state : s));
}

export function relabel(thread: ThreadState, chat: ChatRow): ThreadState {
  return { ...thread, messages: withReadReceipts(thread.messages, chat, thread.readStates) };
}

/**
 * The thread with the newest page merged in after a gap (the channel was down): messages held are
 * replaced in place by their page copy (by id or client id), and page messages not held go in after
 * the page message before them, so they stand in page order among what is held. A page that shares
 * no message with the thread replaces it, keeping only the listener's messages still being sent.
 */
export function mergeNewestPage(
  thread: ThreadState,
  page: readonly MessageView[],
  paging: Pick<ThreadState, 'nextCursor' | 'hasMore'>,
): ThreadState {
  const overlaps = page.some((view) => thread.messages.some((held) => matches(held, view)));
  if (!overlaps) {
    const sending = thread.messages.filter((held) => held.isSending);
    return { ...thread, ...paging, messages: [...page, ...sending] };
  }
  let messages = [...thread.messages];
  let after = -1;
  for (const view of page) {
    const at = messages.findIndex((held) => matches(held, view));
    if (at === -1) {
      messages.splice(after + 1, 0, view);
      after += 1;
    } else {
      messages = mergeMessage(messages, view);
      after = at;
    }
  }
  return { ...thread, messages };
}
