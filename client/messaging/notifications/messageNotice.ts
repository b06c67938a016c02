// Whether a message that just arrived is worth a desktop notification, and what it says. Not for
// the listener's own messages, nor for the conversation open in a focused window; a burst in one
// conversation is one notification.
import { trimText } from '../../shared/text/visibleText';
import { previewText } from '../records/chatRow';
import type { MessageRecord } from '../records/messagingRecords';

/** A conversation that notified is quiet for this long; what arrives meanwhile joins that notice. */
export const NOTICE_QUIET_MS = 5_000;
export const NOTICE_FALLBACK_TITLE = 'New message';

export interface NoticeSituation {
  enabled: boolean;
  selfUserId: string | null;
  /** The conversation on screen, if any, and whether the window has the focus. */
  openConversationId: string | null;
  windowFocused: boolean;
  /** When each conversation last notified. */
  lastNoticeAt: ReadonlyMap<string, number>;
  now: number;
}

export interface MessageNotice {
  conversationId: string;
  title: string;
  body: string;
}

function senderName(message: MessageRecord): string {
  const sender = message.sender;
  if (!sender) return NOTICE_FALLBACK_TITLE;
  return trimText(sender.display_name) || sender.username || NOTICE_FALLBACK_TITLE;
}

export function noticeFor(message: MessageRecord, situation: NoticeSituation): MessageNotice | null {
  if (!situation.enabled || !situation.selfUserId || message.senderId === situation.selfUserId) return null;
  if (situation.windowFocused && situation.openConversationId === message.conversationId) return null;
  const last = situation.lastNoticeAt.get(message.conversationId);
  if (last !== undefined && situation.now - last < NOTICE_QUIET_MS) return null;
  return { conversationId: message.conversationId, title: senderName(message), body: previewText(message) };
}
