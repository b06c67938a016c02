import { useEffect, useState, type FormEvent } from 'react';
import type { Person } from '../../shared/records/userRecords';
import { useChatStore } from '../store/useChatStore';
import { BackToMessages } from './BackToMessages';
import { ChatsSection, ComposeHeader, FriendsSection, type ComposeMode } from './ComposeSections';
import { useComposeActions } from './useComposeActions';
import { useFriendList } from './useFriendList';
import { useOpenConversation } from './useOpenConversation';
import { trimText } from '../../shared/text/visibleText';
import { LoadFailure } from '../../ui/LoadFailure';

const contains = (value: string | null | undefined, needle: string) =>
  (value ?? '').toLowerCase().includes(needle);

/** The pane for starting a direct conversation or a group with friends. */
export function NewConversationPanel() {
  const chats = useChatStore((s) => s.chats);
  const [mode, setMode] = useState<ComposeMode>('dm');
  const [search, setSearch] = useState('');
  const [selected, setSelected] = useState<string[]>([]);
  const [groupName, setGroupName] = useState('');
  const { friends, loading, error: friendsError, reload: reloadFriends } = useFriendList();
  const opening = useOpenConversation();
  const { setError } = opening;
  const error = opening.error;

  useEffect(() => {
    if (useChatStore.getState().chats.length === 0) void useChatStore.getState().refreshInboxOnOpen();
  }, []);

  const needle = trimText(search).toLowerCase();
  const matchingFriends = friends.filter(
    (f) => contains(f.username, needle) || contains(f.display_name, needle),
  );

  const { startWith, createTheGroup, submitName } = useComposeActions(opening, friends);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (mode === 'dm') submitName(search);
  };

  const switchTo = (next: ComposeMode) => {
    setMode(next);
    if (next === 'dm') setSelected([]);
    setError(null);
  };
  const toggle = (friend: Person) =>
    setSelected((ids) =>
      ids.includes(friend.id) ? ids.filter((id) => id !== friend.id) : [...ids, friend.id],
    );

  // A failure is shown once, on its own line.
  const noFriendText =
    loading && friends.length === 0 ? 'Loading friends…' : error || friendsError ? '' : 'No friends found';
  return (
    <div className="inbox-compose">
      <BackToMessages />
      <ComposeHeader mode={mode} onMode={switchTo} />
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
          <button
            type="button"
            className="inbox-primary"
            disabled={opening.busy}
            onClick={() => createTheGroup(selected, groupName)}
          >
            {opening.busy ? 'Creating…' : 'Create group'}
          </button>
        </div>
      )}
      {opening.busy && mode === 'dm' && <p className="inbox-note">Opening chat…</p>}
      {error && <p className="inbox-note inbox-note--error">{error}</p>}
      {friendsError && (
        <LoadFailure
          text={friendsError}
          textClassName="inbox-note inbox-note--error"
          onRetry={reloadFriends}
        />
      )}
      {mode === 'group' || needle !== '' ? (
        <FriendsSection
          friends={matchingFriends}
          emptyText={noFriendText}
          selected={mode === 'group' ? selected : undefined}
          onPick={mode === 'group' ? toggle : (friend) => void startWith(friend)}
        />
      ) : (
        <>
          <ChatsSection chats={chats} />
          <FriendsSection
            friends={loading ? [] : friends}
            emptyText={loading ? 'Loading friends…' : ''}
            onPick={(friend) => void startWith(friend)}
          />
        </>
      )}
    </div>
  );
}
