import { isDesktop, settings } from '../api/settings';
import { withinTimeLimits } from '../api/timeLimits';
import type { MediaTransport } from './preloadCache';

const limits = settings.limits.preload;
const browserFetch: MediaTransport = withinTimeLimits((url, init) => fetch(url, init), limits);

let nativeTransport: Promise<MediaTransport> | null = null;

/**
 * The page's fetch in a browser, the shell's HTTP client (its allow-list and its cookies) in the
 * desktop window, either within the prefetch's own time limits. The bridge module is the request
 * layer's, loaded on first use as its own chunk; the request layer's own transport always sends
 * credentials, which media prefetches must not.
 */
export function mediaTransport(): Promise<MediaTransport> {
  if (!isDesktop) return Promise.resolve(browserFetch);
  if (!nativeTransport) {
    nativeTransport = import('../api/native/nativeFetch').then(({ nativeFetch }): MediaTransport =>
      withinTimeLimits((url, init) => nativeFetch(url, init, limits), limits),
    );
    nativeTransport.catch(() => {
      nativeTransport = null;
    });
  }
  return nativeTransport;
}
