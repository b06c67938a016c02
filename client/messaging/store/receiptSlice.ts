// The receipts slice: read positions as the channel reports them, on the listener's own inbox row and
// in the conversation's thread, where they label the own message the other person read.
import type { ChatKit } from './chatTypes';
import type { InboxSlice } from './inboxSlice';
import type { ThreadSlice } from './threadSlice';
import { relabel, upsertReadState } from './threadState';

export interface ReadPosition {
  conversationId: string;
  userId: string;
  lastReadMessageId: string;
  lastReadAt: string;
}

export function createReceiptSlice({ get }: ChatKit, inbox: InboxSlice, threads: ThreadSlice) {
  return {
    recordReadPosition({ conversationId, userId, lastReadMessageId, lastReadAt }: ReadPosition) {
      inbox.recordOwnReadPosition(conversationId, userId, lastReadMessageId, lastReadAt);
      threads.updateThread(conversationId, (thread) => {
        const readStates = upsertReadState(thread.readStates, { userId, lastReadMessageId, lastReadAt });
        return relabel({ ...thread, readStates }, get().chatFor(conversationId));
      });
    },
  };
}
