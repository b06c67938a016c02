import { useCallback, useRef, useState } from 'react';
import { NOTHING_HELD, type HeldComments } from './heldComments';

/**
 * The thread view's held comments with a synchronous read: a like pressed twice before the screen
 * draws again reads what the first press wrote.
 */
export function useHeldComments() {
  const [held, setHeld] = useState<HeldComments>(NOTHING_HELD);
  const current = useRef<HeldComments>(NOTHING_HELD);
  const read = useCallback(() => current.current, []);
  const update = useCallback((change: (held: HeldComments) => HeldComments) => {
    current.current = change(current.current);
    setHeld(current.current);
  }, []);
  return { held, read, update };
}
