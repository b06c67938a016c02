import { useCallback, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { paths } from '../../api/display';
import { failureMessage } from '../../shared/failure/failureMessage';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { followState, type ViewerRelation } from '../records/viewerRelation';
import type { Profile } from '../records/profileReply';
import {
  blockUser,
  ensureDirectConversation,
  followUser,
  reportUser,
  unblockUser,
  unfollowUser,
} from '../service/profileRequests';

export const FOLLOW_FAILED = 'Follow failed';
export const MESSAGE_FAILED = 'Messaging requires being friends first';
export const BLOCK_FAILED = 'Block failed';
export const REPORT_FAILED = 'Report failed';

export function blockQuestion(username: string, blocked: boolean): string {
  return blocked
    ? `Unblock @${username}?`
    : `Block @${username}? They wont be able to see your profile or message you.`;
}

/**
 * What the viewer does on another profile: follow, message, block and report, one at a time
 * behind one busy flag. The follow button never sets the state itself: after each press the
 * profile is reloaded and its relation is what shows.
 */
export function useProfileActions(
  profile: Profile | null,
  viewer: ViewerRelation | null,
  reload: () => Promise<void>,
) {
  const navigate = useNavigate();
  const requests = useRequestScope();
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const [actionError, setActionError] = useState<string | null>(null);

  /** Runs one action unless another runs; true when it succeeded. */
  const run = useCallback(async (action: () => Promise<void>, failedText: string): Promise<boolean> => {
    if (running.current) return false;
    running.current = true;
    setBusy(true);
    setActionError(null);
    try {
      await action();
      return true;
    } catch (failure) {
      setActionError(failureMessage(failure, failedText));
      return false;
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);

  const username = profile?.username ?? '';
  const blocked = viewer?.isBlocked === true;

  const pressFollow = () =>
    run(async () => {
      if (followState(viewer) === 'none') await followUser(username);
      else await unfollowUser(username);
      await reload();
    }, FOLLOW_FAILED);

  /** Opens the direct conversation, unless the listener left the profile before it was there. */
  const message = () => {
    if (!profile || blocked) return Promise.resolve(false);
    const turn = requests.begin('message');
    return run(async () => {
      const conversationId = await ensureDirectConversation(profile.id);
      if (turn.isCurrent()) await navigate(paths.conversation(conversationId));
    }, MESSAGE_FAILED);
  };

  /** Asks the system confirmation first; nothing happens when the listener declines. */
  const toggleBlock = (onDone: () => void) => {
    if (running.current || !window.confirm(blockQuestion(username, blocked))) return Promise.resolve(false);
    return run(async () => {
      if (blocked) await unblockUser(username);
      else await blockUser(username);
      onDone();
      await reload();
    }, BLOCK_FAILED);
  };

  const report = (reason: string) => {
    if (!profile) return Promise.resolve(false);
    return run(() => reportUser(profile, reason), REPORT_FAILED);
  };

  return { busy, actionError, pressFollow, message, toggleBlock, report };
}
