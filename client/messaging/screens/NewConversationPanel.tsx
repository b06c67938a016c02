import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router';
import type { ChatRow } from '../records/chatRow';
import type { UserSummary } from '../records/messagingRecords';
import { createGroup, ensureDirectConversation, fetchFriends, lookUpUser } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { Avatar } from './Avatar';
import { friendName } from './friendName';
import { BackToMessages } from './InboxScreen';
import { inboxPaths } from './inboxPaths';
import { trimText } from '../../shared/text/visibleText';

type Mode = 'dm' | 'group';

function FriendRow({
  friend,
  selected,
  onPick,
}: {
  friend: UserSummary;
  selected?: boolean;
  onPick: () => void;
}) {
  const name = friendName(friend);
  return (
    <li>
      <button type="button" className="inbox-row" onClick={onPick} aria-pressed={selected}>
        <Avatar url={friend.avatarUrl} name={name} />
        <span className="inbox-row__text">
          <span className="inbox-row__name">{name}</span>
          <span className="inbox-row__preview">@{friend.username}</span>
        </span>
        {selected && <span aria-label="Selected">✓</span>}
      </button>
    </li>
  );
}

function ChatPickRow({ chat }: { chat: ChatRow }) {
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

function useFriends(onError: (text: string) => void) {
  const [friends, setFriends] = useState<UserSummary[]>([]);
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    fetchFriends()
      .then((list) => live && setFriends(list))
      .catch(() => live && onError("Couldn't load friends"))
      .finally(() => live && setLoading(false));
    if (useChatStore.getState().chats.length === 0) void useChatStore.getState().refreshInbox();
    return () => {
      live = false;
    };
  }, [onError]);
  return { friends, loading };
}

const contains = (value: string | null | undefined, needle: string) =>
  (value ?? '').toLowerCase().includes(needle);

export function NewConversationPanel() {
  const navigate = useNavigate();
  const chats = useChatStore((s) => s.chats);
  const [mode, setMode] = useState<Mode>('dm');
  const [search, setSearch] = useState('');
  const [selected, setSelected] = useState<string[]>([]);
  const [groupName, setGroupName] = useState('');
  const [busy, setBusy] = useState(false);
  const busyGuard = useRef(false);
  const [error, setError] = useState<string | null>(null);
  const { friends, loading } = useFriends(setError);

  const needle = trimText(search).toLowerCase();
  const matchingFriends = friends.filter(
    (f) => contains(f.username, needle) || contains(f.displayName, needle),
  );
  const matchingChats = chats.filter((c) => contains(c.name, needle) || contains(c.subtitle, needle));

  const run = async (work: () => Promise<string>, failure: (error: unknown) => string) => {
    if (busyGuard.current) return;
    busyGuard.current = true;
    setBusy(true);
    setError(null);
    try {
      const conversationId = await work();
      await useChatStore.getState().refreshInbox();
      navigate(inboxPaths.conversation(conversationId));
    } catch (failed) {
      setError(failure(failed));
    } finally {
      busyGuard.current = false;
      setBusy(false);
    }
  };

  const startWith = (userId: string) =>
    run(
      () => ensureDirectConversation(userId),
      () => "Couldn't start a conversation",
    );

  const createTheGroup = () => {
    if (selected.length === 0) return;
    void run(
      () => createGroup(selected, groupName),
      () => "Couldn't create group",
    );
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const typed = trimText(search);
    if (mode !== 'dm' || typed === '' || busyGuard.current) return;
    const lower = typed.toLowerCase();
    const friend = friends.find(
      (f) => f.username.toLowerCase() === lower || friendName(f).toLowerCase() === lower,
    );
    if (friend) {
      void startWith(friend.id);
      return;
    }
    const name = typed.startsWith('@') ? typed.slice(1) : typed;
    void run(
      async () =>
        ensureDirectConversation((await lookUpUser(name).catch(() => Promise.reject(new LookupFailed()))).id),
      (failed) =>
        failed instanceof LookupFailed ? `No user found for @${name}` : "Couldn't start a conversation",
    );
  };

  const toggle = (id: string) =>
    setSelected((current) => (current.includes(id) ? current.filter((x) => x !== id) : [...current, id]));

  const friendsSection = (
    <section aria-label="Friends">
      <h3 className="inbox-section">Friends</h3>
      {matchingFriends.length > 0 ? (
        <ul className="inbox-list__rows">
          {matchingFriends.map((friend) => (
            <FriendRow
              key={friend.id}
              friend={friend}
              selected={mode === 'group' ? selected.includes(friend.id) : undefined}
              onPick={() => (mode === 'group' ? toggle(friend.id) : void startWith(friend.id))}
            />
          ))}
        </ul>
      ) : (
        <p className="inbox-note">
          {/* A failure is shown once, on the error line above. */}
          {loading && friends.length === 0 ? 'Loading friends…' : error ? '' : 'No friends found'}
        </p>
      )}
    </section>
  );

  return (
    <div className="inbox-compose">
      <BackToMessages />
      <header className="inbox-compose__header">
        <h2>{mode === 'dm' ? 'New Message' : 'New Group'}</h2>
        <p>{mode === 'dm' ? 'Pick a friend to chat with' : 'Pick friends to add'}</p>
        <div role="tablist" aria-label="Compose type" className="inbox-tabs">
          <button
            type="button"
            role="tab"
            aria-selected={mode === 'dm'}
            onClick={() => {
              setMode('dm');
              setSelected([]);
              setError(null);
            }}
          >
            Direct
          </button>
          <button
            type="button"
            role="tab"
            aria-selected={mode === 'group'}
            onClick={() => {
              setMode('group');
              setError(null);
            }}
          >
            Group
          </button>
        </div>
      </header>
      {mode === 'group' && (
        <input
          className="inbox-field"
          placeholder="Group name (optional)"
          aria-label="Group name"
          value={groupName}
          onChange={(event) => setGroupName(event.target.value)}
        />
      )}
      <form className="inbox-search" onSubmit={submit}>
        <label htmlFor="inbox-compose-to">To:</label>
        <input
          id="inbox-compose-to"
          className="inbox-field"
          placeholder="Search friends"
          autoFocus
          value={search}
          onChange={(event) => {
            setSearch(event.target.value);
            setError(null);
          }}
        />
      </form>
      {mode === 'group' && selected.length > 0 && (
        <div className="inbox-compose__selection">
          <span>{selected.length} selected</span>
          <button type="button" className="inbox-primary" disabled={busy} onClick={createTheGroup}>
            {busy ? 'Creating…' : 'Create group'}
          </button>
        </div>
      )}
      {busy && mode === 'dm' && <p className="inbox-note">Opening chat…</p>}
      {error && <p className="inbox-note inbox-note--error">{error}</p>}
      {mode === 'group' || needle !== '' ? (
        friendsSection
      ) : (
        <>
          <section aria-label="Messages">
            <h3 className="inbox-section">Messages</h3>
            {chats.length > 0 ? (
              <ul className="inbox-list__rows">
                {matchingChats.map((chat) => (
                  <ChatPickRow key={chat.id} chat={chat} />
                ))}
              </ul>
            ) : (
              <p className="inbox-note">
                {useChatStore.getState().isLoadingInbox ? 'Loading conversations…' : 'No conversations yet'}
              </p>
            )}
          </section>
          <section aria-label="Friends">
            <h3 className="inbox-section">Friends</h3>
            {loading ? (
              <p className="inbox-note">Loading friends…</p>
            ) : (
              <ul className="inbox-list__rows">
                {friends.map((friend) => (
                  <FriendRow key={friend.id} friend={friend} onPick={() => void startWith(friend.id)} />
                ))}
              </ul>
            )}
          </section>
        </>
      )}
    </div>
  );
}

class LookupFailed extends Error {}
