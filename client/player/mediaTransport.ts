import { isDesktop } from '../api/settings';
import type { MediaTransport } from './preloadCache';

interface NativeFetchModule {
  nativeFetch: (input: string | URL, init?: RequestInit) => Promise<Response>;
}

// The same lazily loaded bridge module as the request layer's (one chunk, loaded on first use). The
// request layer's own transport always sends credentials, which media prefetches must not.
const bridgeLoaders = import.meta.glob<NativeFetchModule>('../api/native/nativeFetch.ts');

const browserFetch: MediaTransport = (url, init) => fetch(url, init);

/** The page's fetch in a browser, the shell's HTTP client (its allow-list and cookies) on the desktop. */
export async function mediaTransport(): Promise<MediaTransport> {
  if (!isDesktop) return browserFetch;
  const load = bridgeLoaders['../api/native/nativeFetch.ts'];
  if (!load) throw new Error('The desktop bridge module is missing from this build');
  const { nativeFetch } = await load();
  return (url, init) => nativeFetch(url, init);
}
