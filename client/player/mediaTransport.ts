import { isDesktop } from '../api/settings';
import type { MediaTransport } from './preloadCache';

const browserFetch: MediaTransport = (url, init) => fetch(url, init);

let nativeTransport: Promise<MediaTransport> | null = null;

/**
 * The page's fetch in a browser, the shell's HTTP client (its allow-list and its cookies) in the
 * desktop window. The bridge module is the request layer's, loaded on first use as its own chunk;
 * the request layer's own transport always sends credentials, which media prefetches must not.
 */
export function mediaTransport(): Promise<MediaTransport> {
  if (!isDesktop) return Promise.resolve(browserFetch);
  if (!nativeTransport) {
    nativeTransport = import('../api/native/nativeFetch').then(
      ({ nativeFetch }): MediaTransport =>
        (url, init) =>
          nativeFetch(url, init),
    );
    nativeTransport.catch(() => {
      nativeTransport = null;
    });
  }
  return nativeTransport;
}
