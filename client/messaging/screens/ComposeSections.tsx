import type { Person } from '../../shared/records/userRecords';
import type { ChatRow } from '../records/chatRow';
import { useChatStore } from '../store/useChatStore';
import { ChatPickRow, FriendRow } from './ComposeRows';

export type ComposeMode = 'dm' | 'group';

export function ComposeHeader({ mode, onMode }: { mode: ComposeMode; onMode: (mode: ComposeMode) => void }) {
  return (
    <header className="inbox-compose__header">
      <h2>{mode === 'dm' ? 'New Message' : 'New Group'}</h2>
      <p>{mode === 'dm' ? 'Pick a friend to chat with' : 'Pick friends to add'}</p>
      <div role="tablist" aria-label="Compose type" className="inbox-tabs">
        <button type="button" role="tab" aria-selected={mode === 'dm'} onClick={() => onMode('dm')}>
          Direct
        </button>
        <button type="button" role="tab" aria-selected={mode === 'group'} onClick={() => onMode('group')}>
          Group
        </button>
      </div>
    </header>
  );
}

interface FriendsProps {
  friends: Person[];
  /** What stands in the section when no friend is listed. */
  emptyText: string;
  selected?: string[];
  onPick: (friend: Person) => void;
}

export function FriendsSection({ friends, emptyText, selected, onPick }: FriendsProps) {
  return (
    <section aria-label="Friends">
      <h3 className="inbox-section">Friends</h3>
      {friends.length > 0 ? (
        <ul className="inbox-list__rows">
          {friends.map((friend) => (
            <FriendRow
              key={friend.id}
              friend={friend}
              selected={selected?.includes(friend.id)}
              onPick={() => onPick(friend)}
            />
          ))}
        </ul>
      ) : (
        <p className="inbox-note">{emptyText}</p>
      )}
    </section>
  );
}

export function ChatsSection({ chats }: { chats: ChatRow[] }) {
  const loading = useChatStore((s) => s.isLoadingInbox);
  return (
    <section aria-label="Messages">
      <h3 className="inbox-section">Messages</h3>
      {chats.length > 0 ? (
        <ul className="inbox-list__rows">
          {chats.map((chat) => (
            <ChatPickRow key={chat.id} chat={chat} />
          ))}
        </ul>
      ) : (
        <p className="inbox-note">{loading ? 'Loading conversations…' : 'No conversations yet'}</p>
      )}
    </section>
  );
}
