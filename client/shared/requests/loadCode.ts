// Screens are chunks of code fetched on first use. A fetch that fails at the network level is tried
// again (after 1, 2, 4… s up to 10 s, or at once when the connection comes back) instead of
// failing the screen for good; a chunk that fails any other way fails as it is.
import { noteNetworkFailure, regainedOrAfter } from '../../api/connectivity';

export const CODE_RETRY_BASE_MS = 1_000;
export const CODE_RETRY_MAX_MS = 10_000;

/** `load`, tried until it succeeds while it fails with a network failure (a TypeError). */
export async function loadCode<T>(
  load: () => Promise<T>,
  wait: (ms: number) => Promise<void> = regainedOrAfter,
): Promise<T> {
  for (let attempt = 0; ; attempt += 1) {
    try {
      return await load();
    } catch (failure) {
      if (!(failure instanceof TypeError)) throw failure;
      noteNetworkFailure();
      await wait(Math.min(CODE_RETRY_BASE_MS * 2 ** attempt, CODE_RETRY_MAX_MS));
    }
  }
}
