import { useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { useChatStore } from '../store/useChatStore';
import { inboxPaths } from './inboxPaths';

/**
 * Starting a conversation from a screen, one at a time: the work names the conversation, the inbox
 * is refreshed so it holds it, and the conversation opens, but only while the screen is still
 * shown: a listener who left meanwhile stays where they went. The signal ends with the screen; the
 * work passes it to what only reads (a look-up), not to what changes the service.
 */
export function useOpenConversation() {
  const navigate = useNavigate();
  const requests = useRequestScope();
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const open = async (
    work: (signal: AbortSignal) => Promise<string>,
    failure: (error: unknown) => string,
  ): Promise<void> => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setError(null);
    const turn = requests.begin('open');
    try {
      const conversationId = await work(turn.signal);
      await useChatStore.getState().refreshInbox();
      if (turn.isCurrent()) void navigate(inboxPaths.conversation(conversationId));
    } catch (failed) {
      if (turn.isCurrent()) setError(failure(failed));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return { busy, error, setError, open, isRunning: () => running.current };
}
