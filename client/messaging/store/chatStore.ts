// The messaging state of a signed-in session: the inbox, the threads opened so far, read positions,
// who is typing and the listener's own typing. Screens read it and call its operations; events from
// the window's realtime channel keep it current. Each concern is a slice of its own (inboxSlice,
// threadSlice, sendSlice, typingSlice, receiptSlice); this file puts them together and follows the
// sign-in.
import { create } from 'zustand';
import { createRequestScope } from '../../shared/requests/requestScope';
import type { ChannelEvent } from '../realtime/realtimeEvents';
import { initialChatState, type ChatKit, type ChatRealtime, type ChatStore } from './chatTypes';
import { createInboxSlice } from './inboxSlice';
import { createReceiptSlice } from './receiptSlice';
import { createSendSlice } from './sendSlice';
import { createThreadSlice } from './threadSlice';
import { createTypingSlice } from './typingSlice';

export type { CatalogueShare, ChatRealtime, ChatState, ChatStore, ProfileShare } from './chatTypes';
export { initialChatState } from './chatTypes';

export function createChatStore(realtime: ChatRealtime, now: () => number = Date.now) {
  const requests = createRequestScope();

  return create<ChatStore>()((set, get) => {
    const kit: ChatKit = { set, get, realtime, now, requests };
    const inbox = createInboxSlice(kit);
    const threads = createThreadSlice(kit, inbox);
    const sends = createSendSlice(kit, inbox, threads);
    const typing = createTypingSlice(kit);
    const receipts = createReceiptSlice(kit, inbox, threads);

    const onEvent = (event: ChannelEvent) => {
      switch (event.type) {
        case 'message_created': {
          const message = event.message;
          const fromOther = message.senderId !== get().selfUserId;
          typing.removeTyping(message.conversationId, message.senderId);
          const reloading = inbox.recordNewestMessage(message);
          const taken = threads.mergeIntoThread(message);
          if (taken && fromOther) realtime.sendDelivered(message.conversationId, message.id);
          // One reload is enough when the missing row already asked for one.
          if (!taken && fromOther && !reloading) void get().refreshInbox();
          return;
        }
        case 'message_unsent':
          void get().refreshInbox();
          return;
        case 'conversation.read':
          receipts.recordReadPosition(event);
          return;
        case 'typing':
          typing.incomingTyping(event.conversationId, event.userId, event.username, event.isTyping);
          return;
        case 'message.delivered':
          return;
        case 'reconnected':
          // What was sent while the channel was down reaches neither the inbox nor an open thread
          // by itself.
          void get().refreshInbox();
          void threads.catchUp();
          return;
      }
    };

    return {
      ...initialChatState,
      ...inbox.actions,
      ...threads.actions,
      ...sends.actions,
      ...typing.actions,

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
        typing.cancelTimers();
        sends.forget();
        requests.reset();
        inbox.forgetRunning();
        set({ ...initialChatState });
      },

      removeChat(conversationId) {
        threads.forget(conversationId);
        inbox.removeRow(conversationId);
      },
    };
  });
}

export type ChatStoreHook = ReturnType<typeof createChatStore>;
