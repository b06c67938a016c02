import { useNavigate } from 'react-router';
import { useChatStore } from '../store/useChatStore';
import type { ChatRow } from '../records/chatRow';
import { inboxPaths } from './inboxPaths';
import { Avatar } from './Avatar';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

const EMPTY_TEXT = 'No conversations yet. When you message a friend, it\u2019ll show up here.';

function ChatListRow({ chat, open }: { chat: ChatRow; open: boolean }) {
  const navigate = useNavigate();
  const typing = useChatStore((s) => s.typingLabel(chat));
  const unread = chat.unreadCount > 0;
  const preview = typing ?? (chat.time ? `${chat.lastMessage} · ${chat.time}` : chat.lastMessage);
  return (
    <li>
      <button
        type="button"
        className={`inbox-row${open ? ' inbox-row--open' : ''}`}
        aria-current={open ? 'page' : undefined}
        onClick={() => navigate(inboxPaths.conversation(chat.id))}
      >
        <Avatar url={chat.avatarUrl} name={chat.name} />
        <span className="inbox-row__text">
          <span className="inbox-row__name">{chat.name}</span>
          <span className={`inbox-row__preview${unread && !typing ? ' inbox-row__preview--unread' : ''}`}>
            {preview}
          </span>
        </span>
        {unread && <span className="inbox-row__dot" role="status" aria-label="Unread" />}
      </button>
    </li>
  );
}

export function ConversationList({ openId, requestsOpen }: { openId: string | null; requestsOpen: boolean }) {
  const navigate = useNavigate();
  const chats = useChatStore((s) => s.chats);
  const isLoading = useChatStore((s) => s.isLoadingInbox);
  const error = useChatStore((s) => s.inboxError);

  let body;
  if (chats.length > 0) {
    body = (
      <ul className="inbox-list__rows">
        {chats.map((chat) => (
          <ChatListRow key={chat.id} chat={chat} open={chat.id === openId} />
        ))}
      </ul>
    );
  } else if (isLoading)
    body = (
      <LoadingShapes
        text="Loading conversations…"
        layout="round-rows"
        count={5}
        className="inbox-list__loading"
      />
    );
  else if (error)
    body = (
      <LoadFailure
        text={error}
        textClassName="inbox-note inbox-note--error"
        onRetry={() => void useChatStore.getState().refreshInbox()}
      />
    );
  else body = <p className="inbox-note">{EMPTY_TEXT}</p>;

  return (
    <section className="inbox-list" aria-label="Conversations">
      <header className="inbox-list__header">
        <h1>Messages</h1>
        <div className="inbox-list__actions">
          <button
            type="button"
            className={requestsOpen ? 'inbox-chip inbox-chip--on' : 'inbox-chip'}
            aria-pressed={requestsOpen}
            onClick={() => navigate(inboxPaths.requests)}
          >
            Requests
          </button>
          <button type="button" className="inbox-chip" onClick={() => navigate(inboxPaths.compose)}>
            New
          </button>
        </div>
      </header>
      {body}
    </section>
  );
}
