// The typing slice: who is typing in each conversation (each entry with its own expiry timer) and
// the listener's own typing, sent only when it changes.
import type { ChatKit, TypingActions } from './chatTypes';
import { TYPING_TTL_MS, typingLabelFor } from './typingLabel';

const timerKey = (conversationId: string, userId: string) => `${conversationId}\u0000${userId}`;

export function createTypingSlice({ set, get, realtime, now }: ChatKit) {
  const timers = new Map<string, ReturnType<typeof setTimeout>>();

  const removeTyping = (conversationId: string, userId: string) => {
    const key = timerKey(conversationId, userId);
    clearTimeout(timers.get(key));
    timers.delete(key);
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

  const actions: TypingActions = {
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
  };

  return {
    actions,
    removeTyping,

    incomingTyping(conversationId: string, userId: string, username: string | null, isTyping: boolean) {
      if (userId === get().selfUserId) return;
      if (!isTyping) {
        removeTyping(conversationId, userId);
        return;
      }
      const key = timerKey(conversationId, userId);
      clearTimeout(timers.get(key));
      timers.set(
        key,
        setTimeout(() => removeTyping(conversationId, userId), TYPING_TTL_MS),
      );
      const next = new Map(get().typingByConversation[conversationId] ?? []);
      next.set(userId, { userId, username, expiresAt: now() + TYPING_TTL_MS });
      set((state) => ({ typingByConversation: { ...state.typingByConversation, [conversationId]: next } }));
    },

    /** Cancels every entry's timer (the store is being emptied). */
    cancelTimers() {
      for (const timer of timers.values()) clearTimeout(timer);
      timers.clear();
    },
  };
}
