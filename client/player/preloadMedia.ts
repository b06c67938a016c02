import { mediaTransport } from './mediaTransport';
import { createPreloadCache } from './preloadCache';

/** The media preload cache of this page, kept for its whole life. */
export const mediaPreloadCache = createPreloadCache({
  transport: mediaTransport,
  createAudio: () => document.createElement('audio'),
  now: () => Date.now(),
});

/** Warms a media URL: its first 96 KiB into the HTTP cache and a muted audio element loading it. */
export function preloadMedia(url: string): void {
  mediaPreloadCache.preloadMedia(url);
}
