import { useRef, useState } from 'react';
import { useRequestScope } from '../../shared/requests/useRequestScope';

/**
 * One send at a time from a picker of the share sheet. When the store has finished the send,
 * whatever its outcome, the sheet closes, unless it was closed meanwhile: the close then belongs to
 * no sheet (another may have been opened since) and is left out.
 */
export function useShareSend(onDone: () => void) {
  const requests = useRequestScope();
  const [sendingId, setSendingId] = useState<string | null>(null);
  const sending = useRef(false);

  const send = async (id: string, work: () => Promise<void>) => {
    if (sending.current) return;
    sending.current = true;
    setSendingId(id);
    const turn = requests.begin('send');
    await work();
    sending.current = false;
    if (!turn.isCurrent()) return;
    setSendingId(null);
    onDone();
  };

  return { sendingId, send };
}
