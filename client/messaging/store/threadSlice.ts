// The threads slice: the messages of every conversation opened so far, page by page, and the
// catch-up after the channel was down. Each conversation's loads run under its own request keys,
// so removing the chat ends them and no late page brings its thread back.
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import type { ChatRow } from '../records/chatRow';
import type { MessageRecord, ReadState } from '../records/messagingRecords';
import { buildMessageView, type MessageView } from '../records/messageView';
import { fetchConversationPage, markRead, type ConversationPage } from './chatRequests';
import type { ChatKit, ThreadActions } from './chatTypes';
import type { InboxSlice } from './inboxSlice';
import {
  EMPTY_THREAD,
  mergeMessage,
  mergeNewestPage,
  prependOlder,
  relabel,
  upsertReadState,
  type ThreadState,
} from './threadState';

const firstPageKey = (conversationId: string) => `thread:${conversationId}`;
const olderPageKey = (conversationId: string) => `older:${conversationId}`;
const catchUpKey = (conversationId: string) => `catch-up:${conversationId}`;

export function createThreadSlice(kit: ChatKit, inbox: InboxSlice) {
  const { set, get, realtime, requests } = kit;

  const held = (conversationId: string): ThreadState | undefined => get().threadStates[conversationId];

  const setThread = (conversationId: string, thread: ThreadState) =>
    set((state) => ({ threadStates: { ...state.threadStates, [conversationId]: thread } }));

  /** Changes a thread the store still holds; a removed one stays removed. */
  const updateThread = (conversationId: string, change: (thread: ThreadState) => ThreadState) => {
    const thread = held(conversationId);
    if (thread) setThread(conversationId, change(thread));
  };

  /** The page's messages, oldest first, as the thread shows them. */
  const viewsOf = (page: ConversationPage, chat: ChatRow, readStates: ReadState[]): MessageView[] =>
    [...page.messages].reverse().map((m) => buildMessageView(m, chat, readStates, get().selfUserId));

  /** Marks the newest message of a first page read, and notes its delivery; failures are silent. */
  const markNewestRead = async (conversationId: string, newest: MessageRecord, signal: AbortSignal) => {
    try {
      await markRead(conversationId, newest.id, signal);
    } catch {
      return;
    }
    const self = get().selfUserId;
    if (signal.aborted || !self) return;
    inbox.recordOwnReadPosition(conversationId, self, newest.id, newest.createdAt);
    realtime.sendDelivered(conversationId, newest.id);
  };

  /** Fetches the newest page of a thread held with messages and merges it in. */
  const catchUpThread = async (conversationId: string) => {
    const page = await requests
      .latest(catchUpKey(conversationId), (signal) => fetchConversationPage(conversationId, null, signal))
      .catch((): typeof DROPPED => DROPPED);
    if (page === DROPPED) return;
    const thread = held(conversationId);
    if (!thread) return;
    const chat = get().chatFor(conversationId);
    const readStates = page.readStates.reduce(upsertReadState, thread.readStates);
    const known = new Set(thread.messages.map((m) => m.id));
    const views = viewsOf(page, chat, readStates);
    const merged = mergeNewestPage({ ...thread, readStates }, views, page);
    setThread(conversationId, relabel(merged, chat));
    const self = get().selfUserId;
    for (const view of views)
      if (!known.has(view.id) && view.senderId !== self) realtime.sendDelivered(conversationId, view.id);
  };

  const actions: ThreadActions = {
    async loadThread(chat) {
      const existing = held(chat.id);
      if (existing && (existing.isLoading || existing.messages.length > 0)) return;
      const turn = requests.begin(firstPageKey(chat.id));
      setThread(chat.id, { ...(existing ?? EMPTY_THREAD), isLoading: true, error: null });
      let page: ConversationPage;
      try {
        page = await fetchConversationPage(chat.id, null, turn.signal);
      } catch (error) {
        if (!turn.isCurrent()) return;
        updateThread(chat.id, (thread) => ({
          ...thread,
          isLoading: false,
          error: failureMessage(error, 'Couldnt load chat'),
        }));
        return;
      }
      if (!turn.isCurrent() || !held(chat.id)) return;
      setThread(chat.id, {
        messages: viewsOf(page, get().chatFor(chat.id), page.readStates),
        nextCursor: page.nextCursor,
        hasMore: page.hasMore,
        readStates: page.readStates,
        isLoading: false,
        isLoadingOlder: false,
        error: null,
      });
      const newest = page.messages[0];
      if (newest) await markNewestRead(chat.id, newest, turn.signal);
    },

    async loadOlderMessages(chat) {
      const thread = held(chat.id);
      if (!thread || !thread.hasMore || !thread.nextCursor || thread.isLoading || thread.isLoadingOlder)
        return;
      const cursor = thread.nextCursor;
      setThread(chat.id, { ...thread, isLoadingOlder: true });
      let page: ConversationPage | typeof DROPPED;
      try {
        page = await requests.latest(olderPageKey(chat.id), (signal) =>
          fetchConversationPage(chat.id, cursor, signal),
        );
      } catch {
        updateThread(chat.id, (current) => ({ ...current, isLoadingOlder: false }));
        return;
      }
      if (page === DROPPED) return;
      const older = page;
      updateThread(chat.id, (current) => {
        const row = get().chatFor(chat.id);
        const merged = {
          ...current,
          messages: prependOlder(current.messages, viewsOf(older, row, current.readStates)),
          nextCursor: older.nextCursor,
          hasMore: older.hasMore,
          isLoadingOlder: false,
        };
        return relabel(merged, row);
      });
    },

    threadOf(conversationId) {
      return held(conversationId) ?? EMPTY_THREAD;
    },
  };

  return {
    actions,
    updateThread,

    /** Puts a message into its thread; false when the conversation has no thread. */
    mergeIntoThread(message: MessageRecord): boolean {
      const thread = held(message.conversationId);
      if (!thread) return false;
      const chat = get().chatFor(message.conversationId);
      const view = buildMessageView(message, chat, thread.readStates, get().selfUserId);
      setThread(
        message.conversationId,
        relabel({ ...thread, messages: mergeMessage(thread.messages, view) }, chat),
      );
      return true;
    },

    /** Adds a message being sent at the end of its thread, making the thread when there is none. */
    appendSending(conversationId: string, view: MessageView) {
      const thread = held(conversationId) ?? EMPTY_THREAD;
      setThread(conversationId, { ...thread, messages: [...thread.messages, view] });
    },

    /** Whether the service's copy of a message sent under `clientId` is in its thread (its echo came). */
    holdsDelivered(conversationId: string, clientId: string): boolean {
      return (held(conversationId)?.messages ?? []).some(
        (m) => m.clientId === clientId && m.id !== clientId && !m.isSending,
      );
    },

    removeMessage(conversationId: string, messageId: string) {
      updateThread(conversationId, (thread) => ({
        ...thread,
        messages: thread.messages.filter((m) => m.id !== messageId),
      }));
    },

    /** Drops a conversation's thread and ends every load of it still running. */
    forget(conversationId: string) {
      for (const key of [firstPageKey, olderPageKey, catchUpKey]) requests.end(key(conversationId));
      const threadStates = { ...get().threadStates };
      delete threadStates[conversationId];
      set({ threadStates });
    },

    /** After the channel was down: every thread held with messages fetches its newest page. */
    catchUp(): Promise<void> {
      const loaded = Object.entries(get().threadStates)
        .filter(([, thread]) => !thread.isLoading && thread.messages.length > 0)
        .map(([conversationId]) => catchUpThread(conversationId));
      return Promise.all(loaded).then(() => undefined);
    },
  };
}

export type ThreadSlice = ReturnType<typeof createThreadSlice>;
