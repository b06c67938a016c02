// Screens are chunks of code fetched on first use, with their styles. A chunk that does not arrive
// is fetched again until it does (see untilReached) instead of failing the screen for good; a chunk
// that fails any other way fails as it is.
import { regainedOrAfter } from '../../api/connectivity';
import { untilReached } from './untilReached';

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
function didNotArrive(failure: unknown): boolean {
  return (
    failure instanceof TypeError ||
    (typeof failure === 'object' && failure !== null && preloadFailures.has(failure))
  );
}

/** `load`, tried until it succeeds while its code does not arrive. */
export function loadCode<T>(
  load: () => Promise<T>,
  wait: (ms: number) => Promise<void> = regainedOrAfter,
): Promise<T> {
  return untilReached(load, { unreachable: didNotArrive, wait });
}
