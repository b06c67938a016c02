import { useMemo, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import type { Person } from '../../shared/records/userRecords';
import type { ChatRow } from '../records/chatRow';
import { addGroupMember } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { friendName } from './friendName';
import { useFriendList } from './useFriendList';
import { LoadFailure } from '../../ui/LoadFailure';

export const INVITE_FAILED = "Couldn't invite";

function InviteRow({
  friend,
  invited,
  inviting,
  onInvite,
}: {
  friend: Person;
  invited: boolean;
  inviting: boolean;
  onInvite: () => void;
}) {
  const name = friendName(friend);
  return (
    <li className="inbox-row">
      <span className="inbox-avatar inbox-avatar--small" aria-hidden="true">
        {friend.avatar_url ? (
          <img src={friend.avatar_url} alt="" />
        ) : (
          friend.username[0]?.toUpperCase() || '?'
        )}
      </span>
      <span className="inbox-row__text">
        <span className="inbox-row__name">{name}</span>
        <span className="inbox-row__preview">@{friend.username}</span>
      </span>
      <button
        type="button"
        className="inbox-chip"
        disabled={invited || inviting}
        onClick={onInvite}
        aria-label={invited ? `Invited ${name}` : `Invite ${name}`}
      >
        {invited ? '✓' : 'Invite'}
      </button>
    </li>
  );
}

/** The friends who are not members yet, each with an Invite button; one invite at a time. */
export function InviteList({ chat, onError }: { chat: ChatRow; onError: (text: string | null) => void }) {
  const { friends, loading, error, reload } = useFriendList();
  // The members as invite mode found them: friends invited meanwhile stay listed, with a check mark.
  const [memberIds] = useState(() => new Set(chat.members.map((m) => m.id)));
  const invitable = useMemo(() => friends.filter((f) => !memberIds.has(f.id)), [friends, memberIds]);
  const [inviting, setInviting] = useState<string | null>(null);
  const [invited, setInvited] = useState<string[]>([]);

  const invite = async (friend: Person) => {
    if (inviting !== null) return;
    setInviting(friend.id);
    onError(null);
    try {
      await addGroupMember(chat.id, friend.id);
      setInvited((ids) => [...ids, friend.id]);
      void useChatStore.getState().refreshInbox();
    } catch (failure) {
      onError(failureMessage(failure, INVITE_FAILED));
    } finally {
      setInviting(null);
    }
  };

  if (error)
    return <LoadFailure text={error} textClassName="inbox-note inbox-note--error" onRetry={reload} />;
  if (loading) return <p className="inbox-note">Loading friends…</p>;
  if (invitable.length === 0) return <p className="inbox-note">No friends left to invite.</p>;
  return (
    <ul className="inbox-list__rows">
      {invitable.map((friend) => (
        <InviteRow
          key={friend.id}
          friend={friend}
          invited={invited.includes(friend.id)}
          inviting={inviting === friend.id}
          onInvite={() => void invite(friend)}
        />
      ))}
    </ul>
  );
}
