// The chat store's shape: its state, its operations and what its slices share.
import type { StoreApi } from 'zustand';
import type { RequestScope } from '../../shared/requests/requestScope';
import type { ChatRow } from '../records/chatRow';
import type { ConversationRecord } from '../records/messagingRecords';
import type { ChannelEvent } from '../realtime/realtimeEvents';
import type { ThreadState } from './threadState';
import type { TypingEntry } from './typingLabel';

/** What the store needs of the realtime channel. */
export interface ChatRealtime {
  setAuthenticated(flag: boolean): void;
  addHandler(handler: (event: ChannelEvent) => void): string;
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

export interface InboxActions {
  refreshInbox(): Promise<void>;
  /** What a screen calls when it opens: a refresh, or the one already running. */
  refreshInboxOnOpen(): Promise<void>;
  removeChat(conversationId: string): void;
  /** The chat row of a conversation, or the placeholder while the inbox does not hold it. */
  chatFor(conversationId: string): ChatRow;
}

export interface ThreadActions {
  loadThread(chat: ChatRow): Promise<void>;
  loadOlderMessages(chat: ChatRow): Promise<void>;
  /** A conversation's thread, or the empty thread. */
  threadOf(conversationId: string): ThreadState;
}

export interface SendActions {
  /**
   * Sends a text; resolves to whether the service took it. A text whose send failed without an
   * answer goes again under the same client id, so the service keeps it once.
   */
  sendText(chat: ChatRow, text: string): Promise<boolean>;
  sendTrackShare(chat: ChatRow, item: CatalogueShare): Promise<void>;
  sendAlbumShare(chat: ChatRow, item: CatalogueShare): Promise<void>;
  sendArtistShare(chat: ChatRow, item: Omit<CatalogueShare, 'artistName'>): Promise<void>;
  sendProfileShare(chat: ChatRow, profile: ProfileShare): Promise<void>;
}

export interface TypingActions {
  setLocalTyping(conversationId: string, isTyping: boolean): void;
  stopLocalTyping(conversationId: string): void;
  typingLabel(chat: ChatRow): string | null;
}

export interface LifecycleActions {
  configure(userId: string): void;
  start(): void;
  reset(): void;
}

export type ChatActions = LifecycleActions & InboxActions & ThreadActions & SendActions & TypingActions;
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

/** What every slice works with: the store itself, the channel, the clock and the store's one request scope. */
export interface ChatKit {
  set: StoreApi<ChatStore>['setState'];
  get: () => ChatStore;
  realtime: ChatRealtime;
  now: () => number;
  /** Reset with the store: nothing that answers after sign-out lands in the emptied store. */
  requests: RequestScope;
}
