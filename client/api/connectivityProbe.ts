// While the listener is offline, the service is asked now and then whether it answers again (the
// realtime channel's own attempts wait up to 10 s): the first answer ends the offline state, and the
// screens that failed meanwhile load again.
import { connectivity, regainedOrAfter } from './connectivity';

export const PROBE_BASE_MS = 1_000;
export const PROBE_MAX_MS = 4_000;

/** Starts probing whenever the listener goes offline; returns the stopping. */
export function probeWhileOffline(
  probe: () => Promise<unknown>,
  wait: (ms: number) => Promise<void> = regainedOrAfter,
): () => void {
  let stopped = false;
  let probing = false;
  const run = async () => {
    probing = true;
    for (let attempt = 0; !stopped && connectivity.getState().offline; attempt += 1) {
      await wait(Math.min(PROBE_BASE_MS * 2 ** attempt, PROBE_MAX_MS));
      if (stopped || !connectivity.getState().offline) break;
      await probe().catch(() => undefined);
    }
    probing = false;
  };
  const unsubscribe = connectivity.subscribe((state) => {
    if (state.offline && !probing) void run();
  });
  return () => {
    stopped = true;
    unsubscribe();
  };
}
