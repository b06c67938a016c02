// Screens are chunks of code fetched on first use, with their styles. A fetch that fails at the
// network level is tried again (after 1, 2, 4… s up to 10 s, or at once when the connection comes
// back) instead of failing the screen for good; a chunk that fails any other way fails as it is.
import { noteNetworkFailure, regainedOrAfter } from '../../api/connectivity';

export const CODE_RETRY_BASE_MS = 1_000;
export const CODE_RETRY_MAX_MS = 10_000;
/** The build's loader announces a chunk's styles or preloaded parts that failed to arrive. */
export const PRELOAD_FAILED_EVENT = 'vite:preloadError';

const preloadFailures = new WeakSet<object>();
if (typeof window !== 'undefined') {
  window.addEventListener(PRELOAD_FAILED_EVENT, (event) => {
    const failure = (event as Event & { payload?: unknown }).payload;
    if (failure && typeof failure === 'object') preloadFailures.add(failure);
  });
}

/** A chunk, its styles or one of its parts did not arrive (the import's own failure is a TypeError). */
function isNetworkFailure(failure: unknown): boolean {
  return (
    failure instanceof TypeError ||
    (typeof failure === 'object' && failure !== null && preloadFailures.has(failure))
  );
}

/** `load`, tried until it succeeds while it fails at the network level. */
export async function loadCode<T>(
  load: () => Promise<T>,
  wait: (ms: number) => Promise<void> = regainedOrAfter,
): Promise<T> {
  for (let attempt = 0; ; attempt += 1) {
    try {
      return await load();
    } catch (failure) {
      if (!isNetworkFailure(failure)) throw failure;
      noteNetworkFailure();
      await wait(Math.min(CODE_RETRY_BASE_MS * 2 ** attempt, CODE_RETRY_MAX_MS));
    }
  }
}
