// The resend wait of the verification screen: whole seconds, counting down to 0
// on one steady 1000 ms interval (restarted whenever a new wait starts).
import { useCallback, useEffect, useState } from 'react';

export const RESEND_TICK_MS = 1000;

export interface ResendWait {
  seconds: number;
  /** Starts (or restarts) the wait at the given number of seconds. */
  start(seconds: number): void;
  /** Starts a wait only when none is running. */
  startIfIdle(seconds: number): void;
  end(): void;
}

const whole = (value: number) => Math.max(0, Math.floor(value));

export function useResendWait(): ResendWait {
  const [seconds, setSeconds] = useState(0);
  const [generation, setGeneration] = useState(0);
  const running = seconds > 0;

  useEffect(() => {
    if (!running) return undefined;
    const timer = setInterval(() => setSeconds((left) => Math.max(0, left - 1)), RESEND_TICK_MS);
    return () => clearInterval(timer);
  }, [running, generation]);

  const start = useCallback((value: number) => {
    setSeconds(whole(value));
    setGeneration((count) => count + 1);
  }, []);
  const startIfIdle = useCallback(
    (value: number) => setSeconds((left) => (left > 0 ? left : whole(value))),
    [],
  );
  const end = useCallback(() => setSeconds(0), []);

  return { seconds, start, startIfIdle, end };
}
