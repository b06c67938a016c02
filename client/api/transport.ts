import type { nativeFetch } from './native/nativeFetch';
import { isDesktop, settings, type TimeLimits } from './settings';
import { withinTimeLimits, type Transport } from './timeLimits';

export type { Transport } from './timeLimits';

type NativeFetch = typeof nativeFetch;

let nativeFetchPromise: Promise<NativeFetch> | null = null;

/** Loads the bridge module on first use; it is its own chunk, never part of the web start-up. */
function loadNativeFetch(): Promise<NativeFetch> {
  if (!nativeFetchPromise) {
    nativeFetchPromise = import('./native/nativeFetch').then((module) => module.nativeFetch);
    // A failed load may be retried by the next request.
    nativeFetchPromise.catch(() => {
      nativeFetchPromise = null;
    });
  }
  return nativeFetchPromise;
}

const browserTransport = (input: string, init: RequestInit) =>
  fetch(input, { credentials: 'include', ...init });

// The shell keeps the same limits on its own side of the bridge.
const desktopTransport = async (input: string, init: RequestInit, limits: TimeLimits) => {
  const nativeFetch = await loadNativeFetch();
  return nativeFetch(input, { credentials: 'include', ...init }, limits);
};

/**
 * The transport of this setting: the shell's HTTP client in the desktop window, else the page's
 * fetch; a request without an answer within `limits` fails as timed out.
 */
export function transport(
  input: string,
  init: RequestInit,
  limits: TimeLimits = settings.limits.request,
): Promise<Response> {
  const send: Transport = isDesktop
    ? (url, options) => desktopTransport(url, options, limits)
    : browserTransport;
  return withinTimeLimits(send, limits)(input, init);
}

/**
 * Lets go of a reply whose body will not be read. In the desktop window an unread body keeps its
 * connection in the shell's client busy for as long as the handle lives; the page's fetch
 * releases it this way as well.
 */
export function releaseBody(response: Response): void {
  if (!response.body || response.bodyUsed || response.body.locked) return;
  response.body.cancel().catch(() => undefined);
}
