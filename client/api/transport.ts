import type { nativeFetch } from './native/nativeFetch';
import { isDesktop } from './settings';

export type Transport = (input: string, init: RequestInit) => Promise<Response>;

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

const browserTransport: Transport = (input, init) => fetch(input, { credentials: 'include', ...init });

const desktopTransport: Transport = async (input, init) => {
  const nativeFetch = await loadNativeFetch();
  return nativeFetch(input, { credentials: 'include', ...init });
};

/** The transport of this setting: the shell's HTTP client in the desktop window, else the page's fetch. */
export function transport(input: string, init: RequestInit): Promise<Response> {
  return isDesktop ? desktopTransport(input, init) : browserTransport(input, init);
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
