// The messaging state of a signed-in session: the inbox, the threads opened so far, read positions,
// who is typing and the listener's own typing. Screens read it and call its operations; realtime
// events from the window's channel keep it current.
import { create } from 'zustand';
import { failureMessage } from '../../shared/failure/failureMessage';
import { createRequestScope, DROPPED } from '../../shared/requests/requestScope';
import { buildChatRow, placeholderChat, type ChatRow } from '../records/chatRow';
import type { ConversationRecord, MessagePreview, MessageRecord } from '../records/messagingRecords';
import {
  buildMessageView,
  emptyAttachment,
  type AttachmentView,
  type MessageView,
} from '../records/messageView';
import type { RealtimeEvent } from '../realtime/realtimeEvents';
import * as requests from './chatRequests';
import { makeClientId } from './clientId';
import { sortConversations, withNewestMessage } from './conversationOrder';
import {
  EMPTY_THREAD,
  mergeMessage,
  prependOlder,
  relabel,
  upsertReadState,
  type ThreadState,
} from './threadState';
import { TYPING_TTL_MS, typingLabelFor, type TypingEntry } from './typingLabel';
import { trimText } from '../../shared/text/visibleText';

/** What the store needs of the realtime channel. */
export interface ChatRealtime {
  setAuthenticated(flag: boolean): void;
  addHandler(handler: (event: RealtimeEvent) => void): string;
  removeHandler(id: string): void;
  sendTyping(conversationId: string, isTyping: boolean): void;
  sendDelivered(conversationId: string, messageId: string): void;
}

export interface CatalogueShare {
  appleId: string;
  title: string;
  artistName: string;
  artworkUrl: string | null;
}

export interface ProfileShare {
  userId: string;
  username: string;
  displayName: string | null;
  avatarUrl: string | null;
}

export interface ChatState {
  selfUserId: string | null;
  inboxRows: ConversationRecord[];
  chats: ChatRow[];
  isLoadingInbox: boolean;
  inboxError: string | null;
  threadStates: Record<string, ThreadState>;
  typingByConversation: Record<string, ReadonlyMap<string, TypingEntry>>;
  outboundTyping: Record<string, boolean>;
  started: boolean;
  handlerId: string | null;
}

export interface ChatActions {
  configure(userId: string): void;
  start(): void;
  reset(): void;
  refreshInbox(): Promise<void>;
  removeChat(conversationId: string): void;
  loadThread(chat: ChatRow): Promise<void>;
  loadOlderMessages(chat: ChatRow): Promise<void>;
  sendText(chat: ChatRow, text: string): Promise<void>;
  sendTrackShare(chat: ChatRow, item: CatalogueShare): Promise<void>;
  sendAlbumShare(chat: ChatRow, item: CatalogueShare): Promise<void>;
  sendArtistShare(chat: ChatRow, item: Omit<CatalogueShare, 'artistName'>): Promise<void>;
  sendProfileShare(chat: ChatRow, profile: ProfileShare): Promise<void>;
  setLocalTyping(conversationId: string, isTyping: boolean): void;
  stopLocalTyping(conversationId: string): void;
  typingLabel(chat: ChatRow): string | null;
  /** The chat row of a conversation, or the placeholder while the inbox does not hold it. */
  chatFor(conversationId: string): ChatRow;
  /** A conversation's thread, or the empty thread. */
  threadOf(conversationId: string): ThreadState;
}

export type ChatStore = ChatState & ChatActions;

export const initialChatState: ChatState = {
  selfUserId: null,
  inboxRows: [],
  chats: [],
  isLoadingInbox: false,
  inboxError: null,
  threadStates: {},
  typingByConversation: {},
  outboundTyping: {},
  started: false,
  handlerId: null,
};

const typingKey = (conversationId: string, userId: string) => `${conversationId}\u0000${userId}`;

export function createChatStore(realtime: ChatRealtime, now: () => number = Date.now) {
  const scope = createRequestScope();
  const typingTimers = new Map<string, ReturnType<typeof setTimeout>>();

  return create<ChatStore>()((set, get) => {
    const rebuildChats = (rows: ConversationRecord[]) => {
      const self = get().selfUserId;
      set({ inboxRows: rows, chats: rows.map((row) => buildChatRow(row, self, now())) });
    };

    const setThread = (conversationId: string, thread: ThreadState) =>
      set((state) => ({ threadStates: { ...state.threadStates, [conversationId]: thread } }));

    const viewOf = (message: MessageRecord): MessageView => {
      const thread = get().threadOf(message.conversationId);
      return buildMessageView(
        message,
        get().chatFor(message.conversationId),
        thread.readStates,
        get().selfUserId,
      );
    };

    /** Puts a message into its thread; false when the conversation has no thread. */
    const mergeIntoThread = (message: MessageRecord): boolean => {
      const thread = get().threadStates[message.conversationId];
      if (!thread) return false;
      const merged = { ...thread, messages: mergeMessage(thread.messages, viewOf(message)) };
      setThread(message.conversationId, relabel(merged, get().chatFor(message.conversationId)));
      return true;
    };

    /** Returns whether the inbox lacked the conversation and is being reloaded instead. */
    const recordNewestMessage = (message: MessagePreview): boolean => {
      const rows = withNewestMessage(get().inboxRows, message);
      if (rows === null) {
        void get().refreshInbox();
        return true;
      }
      rebuildChats(rows);
      return false;
    };

    const recordOwnReadPosition = (conversationId: string, userId: string, messageId: string, at: string) => {
      if (userId !== get().selfUserId) return;
      const rows = get().inboxRows;
      if (!rows.some((row) => row.id === conversationId)) return;
      rebuildChats(
        rows.map((row) =>
          row.id === conversationId ? { ...row, lastReadMessageId: messageId, lastReadAt: at } : row,
        ),
      );
    };

    const recordMemberReadPosition = (
      conversationId: string,
      userId: string,
      messageId: string,
      at: string,
    ) => {
      const thread = get().threadStates[conversationId];
      if (!thread) return;
      const readStates = upsertReadState(thread.readStates, {
        userId,
        lastReadMessageId: messageId,
        lastReadAt: at,
      });
      setThread(conversationId, relabel({ ...thread, readStates }, get().chatFor(conversationId)));
    };

    const removeFromThread = (conversationId: string, messageId: string) => {
      const thread = get().threadStates[conversationId];
      if (!thread) return;
      setThread(conversationId, { ...thread, messages: thread.messages.filter((m) => m.id !== messageId) });
    };

    const appendOptimistic = (conversationId: string, view: MessageView) => {
      const thread = get().threadStates[conversationId] ?? EMPTY_THREAD;
      setThread(conversationId, { ...thread, messages: [...thread.messages, view] });
    };

    const optimisticView = (clientId: string, kind: string, fields: Partial<MessageView>): MessageView => ({
      id: clientId,
      clientId,
      kind,
      senderId: get().selfUserId ?? '',
      senderName: 'You',
      senderAvatarUrl: null,
      text: null,
      caption: null,
      isMine: true,
      createdAt: new Date(now()).toISOString(),
      timestamp: 'now',
      isSending: true,
      readReceiptLabel: null,
      attachment: null,
      ...fields,
    });

    const removeTyping = (conversationId: string, userId: string) => {
      const key = typingKey(conversationId, userId);
      const timer = typingTimers.get(key);
      if (timer !== undefined) clearTimeout(timer);
      typingTimers.delete(key);
      const entries = get().typingByConversation[conversationId];
      if (!entries?.has(userId)) return;
      const next = new Map(entries);
      next.delete(userId);
      set((state) => {
        const typing = { ...state.typingByConversation };
        if (next.size === 0) delete typing[conversationId];
        else typing[conversationId] = next;
        return { typingByConversation: typing };
      });
    };

    const incomingTyping = (
      conversationId: string,
      userId: string,
      username: string | null,
      isTyping: boolean,
    ) => {
      if (userId === get().selfUserId) return;
      if (!isTyping) {
        removeTyping(conversationId, userId);
        return;
      }
      const key = typingKey(conversationId, userId);
      const previous = typingTimers.get(key);
      if (previous !== undefined) clearTimeout(previous);
      typingTimers.set(
        key,
        setTimeout(() => removeTyping(conversationId, userId), TYPING_TTL_MS),
      );
      const next = new Map(get().typingByConversation[conversationId] ?? []);
      next.set(userId, { userId, username, expiresAt: now() + TYPING_TTL_MS });
      set((state) => ({ typingByConversation: { ...state.typingByConversation, [conversationId]: next } }));
    };

    const onEvent = (event: RealtimeEvent) => {
      switch (event.type) {
        case 'message_created': {
          const message = event.message;
          const fromOther = message.senderId !== get().selfUserId;
          removeTyping(message.conversationId, message.senderId);
          const reloading = recordNewestMessage(message);
          const taken = mergeIntoThread(message);
          if (taken && fromOther) realtime.sendDelivered(message.conversationId, message.id);
          // One reload is enough when the missing row already asked for one.
          if (!taken && fromOther && !reloading) void get().refreshInbox();
          return;
        }
        case 'message_unsent':
          void get().refreshInbox();
          return;
        case 'conversation.read':
          recordOwnReadPosition(
            event.conversationId,
            event.userId,
            event.lastReadMessageId,
            event.lastReadAt,
          );
          recordMemberReadPosition(
            event.conversationId,
            event.userId,
            event.lastReadMessageId,
            event.lastReadAt,
          );
          return;
        case 'typing':
          incomingTyping(event.conversationId, event.userId, event.username, event.isTyping);
          return;
        case 'message.delivered':
          return;
      }
    };

    /** Sends an optimistic share: resolve (when needed), send, merge; the card goes on any failure. */
    const sendShare = async (
      chat: ChatRow,
      kind: requests.ShareKind,
      attachment: AttachmentView,
      itemId: () => Promise<string>,
    ) => {
      const clientId = makeClientId(now());
      const generation = scope.generation;
      appendOptimistic(
        chat.id,
        optimisticView(clientId, kind, { attachment: { ...attachment, id: clientId } }),
      );
      try {
        const id = await itemId();
        const message = await requests.sendShareMessage(chat.id, clientId, kind, id);
        if (scope.generation !== generation) return;
        const withClientId = { ...message, clientId: message.clientId ?? clientId };
        mergeIntoThread(withClientId);
        recordNewestMessage(withClientId);
      } catch {
        if (scope.generation === generation) removeFromThread(chat.id, clientId);
      }
    };

    const catalogueAttachment = (
      kind: 'song' | 'album' | 'artist',
      item: CatalogueShare,
    ): AttachmentView => ({
      ...emptyAttachment('', kind, item.title),
      subtitle: kind === 'artist' ? null : item.artistName,
      imageUrl: item.artworkUrl,
      source: 'apple_music',
      sourceId: item.appleId,
    });

    return {
      ...initialChatState,

      configure(userId) {
        set({ selfUserId: userId });
      },

      start() {
        if (!get().selfUserId) return;
        realtime.setAuthenticated(true);
        if (get().handlerId === null) set({ handlerId: realtime.addHandler(onEvent) });
        if (!get().started) {
          set({ started: true });
          void get().refreshInbox();
        }
      },

      reset() {
        realtime.setAuthenticated(false);
        const handlerId = get().handlerId;
        if (handlerId !== null) realtime.removeHandler(handlerId);
        for (const timer of typingTimers.values()) clearTimeout(timer);
        typingTimers.clear();
        scope.reset();
        set({ ...initialChatState });
      },

      async refreshInbox() {
        const hadChats = get().chats.length > 0;
        set({ isLoadingInbox: !hadChats, inboxError: null });
        try {
          const rows = await scope.latest('inbox', () => requests.fetchInbox());
          if (rows === DROPPED) return;
          rebuildChats(sortConversations(rows));
          set({ isLoadingInbox: false });
        } catch (error) {
          if (get().chats.length > 0) set({ isLoadingInbox: false });
          else set({ isLoadingInbox: false, inboxError: failureMessage(error, 'Couldnt load messages') });
        }
      },

      removeChat(conversationId) {
        const threadStates = { ...get().threadStates };
        delete threadStates[conversationId];
        set({ threadStates });
        rebuildChats(get().inboxRows.filter((row) => row.id !== conversationId));
      },

      async loadThread(chat) {
        const existing = get().threadStates[chat.id];
        if (existing && (existing.isLoading || existing.messages.length > 0)) return;
        const generation = scope.generation;
        setThread(chat.id, { ...(existing ?? EMPTY_THREAD), isLoading: true, error: null });
        let page: requests.ConversationPage;
        try {
          page = await requests.fetchConversationPage(chat.id);
        } catch (error) {
          if (scope.generation !== generation) return;
          const thread = get().threadOf(chat.id);
          setThread(chat.id, {
            ...thread,
            isLoading: false,
            error: failureMessage(error, 'Couldnt load chat'),
          });
          return;
        }
        if (scope.generation !== generation) return;
        const row = get().chatFor(chat.id);
        const self = get().selfUserId;
        const messages = [...page.messages]
          .reverse()
          .map((m) => buildMessageView(m, row, page.readStates, self));
        setThread(chat.id, {
          messages,
          nextCursor: page.nextCursor,
          hasMore: page.hasMore,
          readStates: page.readStates,
          isLoading: false,
          isLoadingOlder: false,
          error: null,
        });
        const newest = page.messages[0];
        if (!newest) return;
        try {
          await requests.markRead(chat.id, newest.id);
        } catch {
          return;
        }
        if (scope.generation !== generation || !self) return;
        recordOwnReadPosition(chat.id, self, newest.id, newest.createdAt);
        realtime.sendDelivered(chat.id, newest.id);
      },

      async loadOlderMessages(chat) {
        const thread = get().threadStates[chat.id];
        if (!thread || !thread.hasMore || !thread.nextCursor || thread.isLoading || thread.isLoadingOlder)
          return;
        const generation = scope.generation;
        setThread(chat.id, { ...thread, isLoadingOlder: true });
        try {
          const page = await requests.fetchConversationPage(chat.id, thread.nextCursor);
          if (scope.generation !== generation) return;
          const current = get().threadOf(chat.id);
          const row = get().chatFor(chat.id);
          const self = get().selfUserId;
          const older = [...page.messages]
            .reverse()
            .map((m) => buildMessageView(m, row, current.readStates, self));
          const merged = {
            ...current,
            messages: prependOlder(current.messages, older),
            nextCursor: page.nextCursor,
            hasMore: page.hasMore,
            isLoadingOlder: false,
          };
          setThread(chat.id, relabel(merged, row));
        } catch {
          if (scope.generation !== generation) return;
          setThread(chat.id, { ...get().threadOf(chat.id), isLoadingOlder: false });
        }
      },

      async sendText(chat, text) {
        const trimmed = trimText(text);
        if (trimmed === '') return;
        get().stopLocalTyping(chat.id);
        const clientId = makeClientId(now());
        const generation = scope.generation;
        const view = optimisticView(clientId, 'text', { text: trimmed });
        appendOptimistic(chat.id, view);
        recordNewestMessage({
          id: clientId,
          conversationId: chat.id,
          senderId: view.senderId,
          kind: 'text',
          createdAt: view.createdAt,
          textPlain: trimmed,
          content: {
            text: trimmed,
            trackId: null,
            albumId: null,
            artistId: null,
            userId: null,
            caption: null,
            gifUrl: null,
            width: null,
            height: null,
            provider: null,
          },
        });
        try {
          const message = await requests.sendTextMessage(chat.id, clientId, trimmed);
          if (scope.generation !== generation) return;
          const withClientId = { ...message, clientId: message.clientId ?? clientId };
          mergeIntoThread(withClientId);
          recordNewestMessage(withClientId);
        } catch {
          if (scope.generation !== generation) return;
          removeFromThread(chat.id, clientId);
          void get().refreshInbox();
        }
      },

      sendTrackShare(chat, item) {
        return sendShare(chat, 'track_share', catalogueAttachment('song', item), () =>
          requests.resolveAppleItem('song', item.appleId),
        );
      },

      sendAlbumShare(chat, item) {
        return sendShare(chat, 'album_share', catalogueAttachment('album', item), () =>
          requests.resolveAppleItem('album', item.appleId),
        );
      },

      sendArtistShare(chat, item) {
        return sendShare(
          chat,
          'artist_share',
          catalogueAttachment('artist', { ...item, artistName: '' }),
          () => requests.resolveAppleItem('artist', item.appleId),
        );
      },

      sendProfileShare(chat, profile) {
        const attachment: AttachmentView = {
          ...emptyAttachment('', 'profile', profile.displayName || profile.username),
          subtitle: `@${profile.username}`,
          imageUrl: profile.avatarUrl,
          username: profile.username,
          entityId: profile.userId,
        };
        return sendShare(chat, 'profile_share', attachment, () => Promise.resolve(profile.userId));
      },

      setLocalTyping(conversationId, isTyping) {
        // A conversation never typed in counts as not typing, so stopping there sends nothing.
        if ((get().outboundTyping[conversationId] ?? false) === isTyping) return;
        set((state) => ({ outboundTyping: { ...state.outboundTyping, [conversationId]: isTyping } }));
        realtime.sendTyping(conversationId, isTyping);
      },

      stopLocalTyping(conversationId) {
        get().setLocalTyping(conversationId, false);
      },

      typingLabel(chat) {
        return typingLabelFor(chat, get().typingByConversation[chat.id], now());
      },

      chatFor(conversationId) {
        return get().chats.find((chat) => chat.id === conversationId) ?? placeholderChat(conversationId);
      },

      threadOf(conversationId) {
        return get().threadStates[conversationId] ?? EMPTY_THREAD;
      },
    };
  });
}

export type ChatStoreHook = ReturnType<typeof createChatStore>;
