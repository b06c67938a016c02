import { useState } from 'react';
import { useNavigate } from 'react-router';
import { failureMessage } from '../../shared/failure/failureMessage';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { BottomSheet } from '../../ui/BottomSheet';
import type { ChatRow } from '../records/chatRow';
import { leaveGroup } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { inboxPaths } from './inboxPaths';
import { InviteList } from './InviteList';

const LEAVE_QUESTION = "Leave this group? You won't get new messages from it.";
export const LEAVE_FAILED = "Couldn't leave group";

/**
 * Leaving the group, after the system confirmation. The chat goes from the store once the service
 * agreed; the sheet closes and the inbox opens only while the sheet is still shown.
 */
function useLeaveGroup(chat: ChatRow, onClose: () => void, onError: (text: string | null) => void) {
  const navigate = useNavigate();
  const requests = useRequestScope();
  const [leaving, setLeaving] = useState(false);

  const leave = async () => {
    if (leaving || !window.confirm(LEAVE_QUESTION)) return;
    setLeaving(true);
    onError(null);
    const turn = requests.begin('leave');
    try {
      await leaveGroup(chat.id);
    } catch (failure) {
      if (!turn.isCurrent()) return;
      onError(failureMessage(failure, LEAVE_FAILED));
      setLeaving(false);
      return;
    }
    useChatStore.getState().removeChat(chat.id);
    if (!turn.isCurrent()) return;
    onClose();
    void navigate(inboxPaths.inbox);
  };

  return { leaving, leave };
}

export function GroupOptionsSheet({ chat, onClose }: { chat: ChatRow; onClose: () => void }) {
  const [mode, setMode] = useState<'menu' | 'invite'>('menu');
  const [error, setError] = useState<string | null>(null);
  const { leaving, leave } = useLeaveGroup(chat, onClose, setError);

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
