import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { failureMessage } from '../../shared/failure/failureMessage';
import { BottomSheet } from '../../ui/BottomSheet';
import type { ChatRow } from '../records/chatRow';
import type { Person } from '../../shared/records/userRecords';
import { addGroupMember, fetchFriends, leaveGroup } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { friendName } from './friendName';
import { inboxPaths } from './inboxPaths';

const LEAVE_QUESTION = "Leave this group? You won't get new messages from it.";

function InviteList({ chat, onError }: { chat: ChatRow; onError: (text: string | null) => void }) {
  const [friends, setFriends] = useState<Person[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [inviting, setInviting] = useState<string | null>(null);
  const [invited, setInvited] = useState<string[]>([]);

  useEffect(() => {
    let live = true;
    const memberIds = new Set(chat.members.map((m) => m.id));
    fetchFriends()
      .then((list) => live && setFriends(list.filter((f) => !memberIds.has(f.id))))
      .catch(() => live && setFailed(true));
    return () => {
      live = false;
    };
    // The invitable friends are worked out once, when invite mode opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const invite = async (friend: Person) => {
    if (inviting !== null) return;
    setInviting(friend.id);
    onError(null);
    try {
      await addGroupMember(chat.id, friend.id);
      setInvited((ids) => [...ids, friend.id]);
      void useChatStore.getState().refreshInbox();
    } catch (error) {
      onError(failureMessage(error, "Couldn't invite"));
    } finally {
      setInviting(null);
    }
  };

  if (failed) return <p className="inbox-note inbox-note--error">Couldn't load friends</p>;
  if (friends === null) return <p className="inbox-note">Loading friends…</p>;
  if (friends.length === 0) return <p className="inbox-note">No friends left to invite.</p>;
  return (
    <ul className="inbox-list__rows">
      {friends.map((friend) => {
        const done = invited.includes(friend.id);
        return (
          <li key={friend.id} className="inbox-row">
            <span className="inbox-avatar inbox-avatar--small" aria-hidden="true">
              {friend.avatar_url ? (
                <img src={friend.avatar_url} alt="" />
              ) : (
                friend.username[0]?.toUpperCase() || '?'
              )}
            </span>
            <span className="inbox-row__text">
              <span className="inbox-row__name">{friendName(friend)}</span>
              <span className="inbox-row__preview">@{friend.username}</span>
            </span>
            <button
              type="button"
              className="inbox-chip"
              disabled={done || inviting === friend.id}
              onClick={() => void invite(friend)}
              aria-label={done ? `Invited ${friendName(friend)}` : `Invite ${friendName(friend)}`}
            >
              {done ? '✓' : 'Invite'}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export function GroupOptionsSheet({ chat, onClose }: { chat: ChatRow; onClose: () => void }) {
  const navigate = useNavigate();
  const [mode, setMode] = useState<'menu' | 'invite'>('menu');
  const [leaving, setLeaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const leave = async () => {
    if (leaving || !window.confirm(LEAVE_QUESTION)) return;
    setLeaving(true);
    setError(null);
    try {
      await leaveGroup(chat.id);
      useChatStore.getState().removeChat(chat.id);
      onClose();
      navigate(inboxPaths.inbox);
    } catch (failure) {
      setError(failureMessage(failure, "Couldn't leave group"));
      setLeaving(false);
    }
  };

  return (
    <BottomSheet
      title={mode === 'menu' ? 'Group options' : 'Invite people'}
      subtitle={chat.name}
      onClose={onClose}
    >
      {mode === 'menu' ? (
        <div className="inbox-sheet-menu">
          <button type="button" className="inbox-sheet-item" onClick={() => setMode('invite')}>
            Invite people
          </button>
          <button
            type="button"
            className="inbox-sheet-item inbox-sheet-item--danger"
            disabled={leaving}
            onClick={() => void leave()}
          >
            {leaving ? 'Leaving…' : 'Leave chat'}
          </button>
        </div>
      ) : (
        <div className="inbox-sheet-menu">
          <button type="button" className="inbox-sheet-item" onClick={() => setMode('menu')}>
            Back
          </button>
          <InviteList chat={chat} onError={setError} />
        </div>
      )}
      {error && <p className="inbox-note inbox-note--error">{error}</p>}
    </BottomSheet>
  );
}
