// Incoming realtime frames, read into typed events. A frame that is not JSON, has no text `type`,
// is of a type outside the table or lacks a required field gives no event.
import { readMessage, type MessageRecord } from '../records/messagingRecords';
import { asFields, type Fields } from '../../shared/records/readValues';

export type RealtimeEvent =
  | { type: 'message_created'; conversationId: string; message: MessageRecord }
  | { type: 'message_unsent' }
  | {
      type: 'conversation.read';
      conversationId: string;
      userId: string;
      lastReadMessageId: string;
      lastReadAt: string;
    }
  | { type: 'typing'; conversationId: string; userId: string; username: string | null; isTyping: boolean }
  | { type: 'message.delivered'; conversationId: string; messageId: string };

export type RealtimeEventType = RealtimeEvent['type'];

/**
 * What the channel hands its handlers: the service's events, and `reconnected` when a connection
 * opened again after one was lost while the listener stayed signed in.
 */
export type ChannelEvent = RealtimeEvent | { type: 'reconnected' };

function str(frame: Fields, name: string): string | null {
  const value = frame[name];
  return typeof value === 'string' ? value : null;
}

type Reader = (frame: Fields) => RealtimeEvent | null;

const readers: Record<RealtimeEventType, Reader> = {
  message_created(frame) {
    const conversationId = str(frame, 'conversationId');
    const message = readMessage(frame.msg);
    return conversationId !== null && message ? { type: 'message_created', conversationId, message } : null;
  },
  message_unsent: () => ({ type: 'message_unsent' }),
  'conversation.read'(frame) {
    const conversationId = str(frame, 'conversationId');
    const userId = str(frame, 'userId');
    // Some senders spell the field with a lower-case m.
    const lastReadMessageId = str(frame, 'lastReadMessageId') ?? str(frame, 'lastReadmessageId');
    const lastReadAt = str(frame, 'lastReadAt');
    if (conversationId === null || userId === null || lastReadMessageId === null || lastReadAt === null)
      return null;
    return { type: 'conversation.read', conversationId, userId, lastReadMessageId, lastReadAt };
  },
  typing(frame) {
    const conversationId = str(frame, 'conversationId');
    const userId = str(frame, 'userId');
    if (conversationId === null || userId === null) return null;
    return {
      type: 'typing',
      conversationId,
      userId,
      username: str(frame, 'username'),
      isTyping: frame.isTyping === true,
    };
  },
  'message.delivered'(frame) {
    const conversationId = str(frame, 'conversationId');
    const messageId = str(frame, 'messageId');
    return conversationId !== null && messageId !== null
      ? { type: 'message.delivered', conversationId, messageId }
      : null;
  },
};

function isEventType(type: string): type is RealtimeEventType {
  return Object.hasOwn(readers, type);
}

export function readRealtimeFrame(text: string): RealtimeEvent | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  const frame = asFields(parsed);
  const type = frame?.type;
  if (!frame || typeof type !== 'string' || !isEventType(type)) return null;
  return readers[type](frame);
}
