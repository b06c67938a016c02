// Renders the inbox at a path with the chat store filled in by hand, for the screens' tests.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from 'react-router';
import { buildChatRow } from '../records/chatRow';
import { readConversation, readMessage, type ConversationRecord } from '../records/messagingRecords';
import { buildMessageView, type MessageView } from '../records/messageView';
import { EMPTY_THREAD, type ThreadState } from '../store/threadState';
import { initialChatState } from '../store/chatStore';
import { useChatStore } from '../store/useChatStore';
import { InboxScreen } from './InboxScreen';

export const SELF = 'me';

export function conversation(id: string, fields: Record<string, unknown> = {}): ConversationRecord {
  const read = readConversation({
    id,
    createdAt: '2026-12-16T08:00:00Z',
    otherUser: { id: `u_${id}`, username: `user_${id}`, displayName: `Name ${id}` },
    ...fields,
  });
  if (!read) throw new Error('conversation fixture does not read');
  return read;
}

export function fillInbox(rows: ConversationRecord[], threads: Record<string, Partial<ThreadState>> = {}) {
  const threadStates = Object.fromEntries(
    Object.entries(threads).map(([id, thread]) => [id, { ...EMPTY_THREAD, ...thread }]),
  );
  useChatStore.setState({
    ...initialChatState,
    selfUserId: SELF,
    inboxRows: rows,
    chats: rows.map((row) => buildChatRow(row, SELF)),
    threadStates,
    started: true,
  });
}

export function views(conversationId: string, messages: Record<string, unknown>[]): MessageView[] {
  const chat = useChatStore.getState().chatFor(conversationId);
  return messages.map((fields, index) => {
    const read = readMessage({
      id: `m${index}`,
      conversationId,
      senderId: 'other',
      kind: 'text',
      createdAt: '2026-12-16T10:00:00Z',
      textPlain: `text ${index}`,
      ...fields,
    });
    if (!read) throw new Error('message fixture does not read');
    return buildMessageView(read, chat, [], SELF);
  });
}

function Where() {
  const location = useLocation();
  const navigate = useNavigate();
  return (
    <>
      <output data-testid="location">{location.pathname}</output>
      <button type="button" onClick={() => void navigate('/home')}>
        leave the inbox
      </button>
    </>
  );
}

/** Renders the inbox at a path; `requestsPanel` null leaves the requests slot empty. */
export function renderInbox(path: string, requestsPanel: ReactNode = <p>requests panel</p>) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        {['/inbox', '/inbox/new', '/inbox/requests', '/inbox/:conversationId'].map((route) => (
          <Route
            key={route}
            path={route}
            element={<InboxScreen requestsPanel={requestsPanel ?? undefined} />}
          />
        ))}
        <Route path="*" element={<p>elsewhere</p>} />
      </Routes>
      <Where />
    </MemoryRouter>,
  );
}
