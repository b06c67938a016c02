import { useNavigate } from 'react-router';
import type { Person } from '../../shared/records/userRecords';
import type { ChatRow } from '../records/chatRow';
import { Avatar } from './Avatar';
import { friendName } from './friendName';
import { inboxPaths } from './inboxPaths';

export function FriendRow({
  friend,
  selected,
  onPick,
}: {
  friend: Person;
  selected?: boolean;
  onPick: () => void;
}) {
  const name = friendName(friend);
  return (
    <li>
      <button type="button" className="inbox-row" onClick={onPick} aria-pressed={selected}>
        <Avatar url={friend.avatar_url} name={name} />
        <span className="inbox-row__text">
          <span className="inbox-row__name">{name}</span>
          <span className="inbox-row__preview">@{friend.username}</span>
        </span>
        {selected && <span aria-label="Selected">✓</span>}
      </button>
    </li>
  );
}

export function ChatPickRow({ chat }: { chat: ChatRow }) {
  const navigate = useNavigate();
  return (
    <li>
      <button type="button" className="inbox-row" onClick={() => navigate(inboxPaths.conversation(chat.id))}>
        <Avatar url={chat.avatarUrl} name={chat.name} />
        <span className="inbox-row__text">
          <span className="inbox-row__name">
            {chat.name}
            {chat.time && ` · ${chat.time}`}
          </span>
          <span className="inbox-row__preview">{chat.lastMessage}</span>
        </span>
      </button>
    </li>
  );
}
