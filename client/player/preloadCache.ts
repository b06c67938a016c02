import { releaseBody } from '../api/transport';
import { releaseMedia, type ReleasableMedia } from '../shared/media/releaseMedia';
import { isBlankText } from '../shared/text/visibleText';

/** Bytes fetched ahead of playback: the range asked for is 0..PREFETCH_BYTES-1. */
export const PREFETCH_BYTES = 96 * 1024;
export const MAX_PREFETCHED_URLS = 12;
export const MAX_AUDIO_WARMERS = 6;

/** The transport the prefetch goes through (the page's fetch, or the desktop shell's client). */
export type MediaTransport = (url: string, init: RequestInit) => Promise<Response>;

/** The part of an audio element the warmers use. */
export interface WarmerElement extends ReleasableMedia {
  preload: string;
  muted: boolean;
  src: string;
}

export interface PreloadCacheDeps {
  transport: () => Promise<MediaTransport>;
  createAudio: () => WarmerElement;
  now: () => number;
}

export interface PreloadCache {
  preloadMedia(url: string): void;
  /** Read-only views for the views and checks that want to know what is warm. */
  prefetchedUrls(): string[];
  inFlightUrls(): string[];
  warmedUrls(): string[];
}

function dropOldest<V>(map: Map<string, V>, timeOf: (value: V) => number): [string, V] | null {
  let oldest: [string, V] | null = null;
  for (const entry of map) {
    if (!oldest || timeOf(entry[1]) < timeOf(oldest[1])) oldest = entry;
  }
  if (oldest) map.delete(oldest[0]);
  return oldest;
}

/**
 * Warms media URLs two ways: the first 96 KiB go into the HTTP cache, and a small pool of muted,
 * detached audio elements starts loading the file.
 */
export function createPreloadCache(deps: PreloadCacheDeps): PreloadCache {
  const prefetched = new Map<string, number>();
  const inFlight = new Set<string>();
  const warmers = new Map<string, { audio: WarmerElement; usedAt: number }>();

  async function prefetchHead(url: string): Promise<void> {
    if (prefetched.has(url) || inFlight.has(url)) return;
    inFlight.add(url);
    try {
      const send = await deps.transport();
      const response = await send(url, {
        method: 'GET',
        headers: { Range: `bytes=0-${PREFETCH_BYTES - 1}` },
        mode: 'cors',
        credentials: 'omit',
        cache: 'force-cache',
      });
      if (!response.ok && response.status !== 206) {
        releaseBody(response);
        return;
      }
      await response.arrayBuffer();
      prefetched.set(url, deps.now());
      if (prefetched.size > MAX_PREFETCHED_URLS) dropOldest(prefetched, (t) => t);
    } catch {
      // A failed prefetch only means playback starts cold.
    } finally {
      inFlight.delete(url);
    }
  }

  function warmAudio(url: string): void {
    const existing = warmers.get(url);
    if (existing) {
      existing.usedAt = deps.now();
      return;
    }
    if (warmers.size >= MAX_AUDIO_WARMERS) {
      const released = dropOldest(warmers, (w) => w.usedAt);
      if (released) releaseMedia(released[1].audio);
    }
    const audio = deps.createAudio();
    audio.preload = 'auto';
    audio.muted = true;
    audio.src = url;
    try {
      audio.load();
    } catch {
      // The element reports its own load failures; nothing depends on them.
    }
    warmers.set(url, { audio, usedAt: deps.now() });
  }

  return {
    preloadMedia(url: string) {
      if (typeof url !== 'string' || isBlankText(url)) return;
      void prefetchHead(url);
      warmAudio(url);
    },
    prefetchedUrls: () => [...prefetched.keys()],
    inFlightUrls: () => [...inFlight],
    warmedUrls: () => [...warmers.keys()],
  };
}
