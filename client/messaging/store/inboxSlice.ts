// The inbox slice: the conversation rows in activity order and the chat rows built from them.
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { buildChatRow, placeholderChat } from '../records/chatRow';
import type { ConversationRecord, MessagePreview } from '../records/messagingRecords';
import { fetchInbox } from './chatRequests';
import type { ChatKit, InboxActions } from './chatTypes';
import { sortConversations, withNewestMessage } from './conversationOrder';

const INBOX = 'inbox';

export function createInboxSlice({ set, get, now, requests }: ChatKit) {
  let running: Promise<void> | null = null;
  // Conversations removed since the newest load began: its answer was formed before they went.
  const removedDuringLoad = new Set<string>();

  const rebuildChats = (rows: ConversationRecord[]) => {
    const self = get().selfUserId;
    set({ inboxRows: rows, chats: rows.map((row) => buildChatRow(row, self, now())) });
  };

  const loadInbox = async () => {
    const hadChats = get().chats.length > 0;
    set({ isLoadingInbox: !hadChats, inboxError: null });
    removedDuringLoad.clear();
    try {
      const rows = await requests.latest(INBOX, (signal) => fetchInbox(signal));
      if (rows === DROPPED) return;
      rebuildChats(sortConversations(rows.filter((row) => !removedDuringLoad.has(row.id))));
      set({ isLoadingInbox: false });
    } catch (error) {
      if (get().chats.length > 0) set({ isLoadingInbox: false });
      else set({ isLoadingInbox: false, inboxError: failureMessage(error, 'Couldnt load messages') });
    }
  };

  const actions: Omit<InboxActions, 'removeChat'> = {
    refreshInbox() {
      const loading = loadInbox().finally(() => {
        if (running === loading) running = null;
      });
      running = loading;
      return loading;
    },

    refreshInboxOnOpen() {
      return running ?? get().refreshInbox();
    },

    chatFor(conversationId) {
      return get().chats.find((chat) => chat.id === conversationId) ?? placeholderChat(conversationId);
    },
  };

  return {
    actions,
    /** Forgets a refresh still running: the store was emptied. */
    forgetRunning() {
      running = null;
      removedDuringLoad.clear();
    },

    removeRow(conversationId: string) {
      removedDuringLoad.add(conversationId);
      rebuildChats(get().inboxRows.filter((row) => row.id !== conversationId));
    },

    /** Records a conversation's newest message; true when the inbox lacked it and is being reloaded. */
    recordNewestMessage(message: MessagePreview): boolean {
      const rows = withNewestMessage(get().inboxRows, message);
      if (rows === null) {
        void get().refreshInbox();
        return true;
      }
      rebuildChats(rows);
      return false;
    },

    /** The listener's own read position, kept on the conversation's row (no re-sort). */
    recordOwnReadPosition(conversationId: string, userId: string, messageId: string, at: string) {
      if (userId !== get().selfUserId) return;
      const rows = get().inboxRows;
      if (!rows.some((row) => row.id === conversationId)) return;
      rebuildChats(
        rows.map((row) =>
          row.id === conversationId ? { ...row, lastReadMessageId: messageId, lastReadAt: at } : row,
        ),
      );
    },
  };
}

export type InboxSlice = ReturnType<typeof createInboxSlice>;
