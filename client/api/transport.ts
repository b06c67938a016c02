import { isDesktop } from './settings';

export type Transport = (input: string, init: RequestInit) => Promise<Response>;

interface NativeFetchModule {
  nativeFetch: (input: string | URL, init?: RequestInit) => Promise<Response>;
}

// The bridge module is loaded on first use and lands in its own chunk; a glob keeps the web build
// independent of whether the desktop bridge is part of this checkout.
const bridgeLoaders = import.meta.glob<NativeFetchModule>('./native/nativeFetch.ts');

let nativeFetchPromise: Promise<NativeFetchModule['nativeFetch']> | null = null;

function loadNativeFetch(): Promise<NativeFetchModule['nativeFetch']> {
  if (!nativeFetchPromise) {
    const load = bridgeLoaders['./native/nativeFetch.ts'];
    nativeFetchPromise = load
      ? load().then((module) => module.nativeFetch)
      : Promise.reject(new Error('The desktop bridge module is missing from this build'));
    // A failed load may be retried by the next request.
    nativeFetchPromise.catch(() => {
      nativeFetchPromise = null;
    });
  }
  return nativeFetchPromise;
}

const browserTransport: Transport = (input, init) => fetch(input, { ...init, credentials: 'include' });

const desktopTransport: Transport = async (input, init) => {
  const nativeFetch = await loadNativeFetch();
  return nativeFetch(input, { ...init, credentials: 'include' });
};

/** The transport of this setting: the shell's HTTP client in the desktop window, else the page's fetch. */
export function transport(input: string, init: RequestInit): Promise<Response> {
  return isDesktop ? desktopTransport(input, init) : browserTransport(input, init);
}
