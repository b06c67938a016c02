// Fixtures for the chat store's tests: a store wired to a real realtime client over fake sockets.
import { fakeSocketFactory } from '../realtime/fakeSocket';
import { RealtimeClient } from '../realtime/realtimeClient';
import {
  readConversation,
  readMessage,
  type ConversationRecord,
  type MessageRecord,
} from '../records/messagingRecords';
import { createChatStore } from './chatStore';

export const SELF = 'me';
export const ANA = { id: 'ana', username: 'ana_b', displayName: 'Ana' };

export function conversationFixture(id: string, fields: Record<string, unknown> = {}): ConversationRecord {
  const read = readConversation({ id, createdAt: '2026-12-01T00:00:00Z', otherUser: ANA, ...fields });
  if (!read) throw new Error('conversation fixture does not read');
  return read;
}

let clock = Date.parse('2026-12-16T12:00:00Z');
export function messageFixture(id: string, fields: Record<string, unknown> = {}): MessageRecord {
  clock += 1000;
  const read = readMessage({
    id,
    conversationId: 'c1',
    senderId: 'ana',
    kind: 'text',
    createdAt: new Date(clock).toISOString(),
    textPlain: `text of ${id}`,
    ...fields,
  });
  if (!read) throw new Error('message fixture does not read');
  return read;
}

export function storeFixture() {
  const sockets = fakeSocketFactory();
  const realtime = new RealtimeClient({ openSocket: sockets.open, address: () => 'ws://test/ws' });
  const store = createChatStore(realtime);
  const openSocket = () => {
    const socket = sockets.latest();
    if (!socket) throw new Error('no socket was opened');
    if (socket.readyState !== 1) socket.open();
    return socket;
  };
  return { store, sockets, realtime, openSocket };
}

/** Lets pending promise callbacks run. */
export async function settle(): Promise<void> {
  for (let i = 0; i < 5; i += 1) await Promise.resolve();
}
