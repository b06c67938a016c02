import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { FLAG_RULE, pressMark, type MarkHolder } from './optimisticMark';

/**
 * A screen's own on/off mark (an album's like, an artist's follow): flips at once, flips back
 * when sending fails. The press reads the flag as it is at that moment, so presses in quick
 * succession compose even before the screen draws again.
 */
export function useOptimisticFlag(
  initial: boolean,
  send: (on: boolean) => Promise<unknown>,
): [on: boolean, press: () => Promise<void>] {
  const [on, setOn] = useState(initial);
  const shown = useRef(initial);
  const sendRef = useRef(send);
  useLayoutEffect(() => {
    sendRef.current = send;
  });
  const press = useCallback(() => {
    const holder: MarkHolder<boolean> = {
      read: () => shown.current,
      write: (next) => {
        shown.current = next;
        setOn(next);
      },
    };
    return pressMark(holder, FLAG_RULE, (next) => sendRef.current(next));
  }, []);
  return [on, press];
}
