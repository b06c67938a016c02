// Work that needs the service (or the web server) and is worth waiting for: while it fails at the
// network level it is tried again, after 1, 2, 4… s up to 10 s, or at once when the connection
// comes back; any other failure, and a cancel, end it as they are.
import { noteNetworkFailure, regainedOrAfter } from '../../api/connectivity';

export const REACH_RETRY_BASE_MS = 1_000;
export const REACH_RETRY_MAX_MS = 10_000;

export interface ReachOptions {
  /** Whether a failure means the other side was not reached (a TypeError, as fetch raises them). */
  unreachable?: (failure: unknown) => boolean;
  wait?: (ms: number) => Promise<void>;
  /** Ends the waiting: the attempt then fails with the signal's reason. */
  signal?: AbortSignal;
}

const isTypeError = (failure: unknown) => failure instanceof TypeError;

export async function untilReached<T>(attempt: () => Promise<T>, options: ReachOptions = {}): Promise<T> {
  const { unreachable = isTypeError, wait = regainedOrAfter, signal } = options;
  for (let tries = 0; ; tries += 1) {
    try {
      return await attempt();
    } catch (failure) {
      if (signal?.aborted || !unreachable(failure)) throw failure;
      noteNetworkFailure();
      await wait(Math.min(REACH_RETRY_BASE_MS * 2 ** tries, REACH_RETRY_MAX_MS));
      if (signal?.aborted) throw signal.reason;
    }
  }
}
