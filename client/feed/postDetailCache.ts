// Recently seen posts, shared by the post page, the modal and the profile grids, so that a post
// opened from a grid shows at once while a fresh copy loads. In memory only; one load per post id
// is shared by every caller that asks while it runs. Emptied at sign-out: the loads still running
// then are cancelled and store nothing.
import { registerSessionStore } from '../session/storeRegistry';
import { createRequestScope, DROPPED } from '../shared/requests/requestScope';
import { fetchPostDetail } from './postRequests';
import type { FeedItem } from './records/feedItem';

export const POST_CACHE_LIMIT = 40;
export const POST_FRESH_FOR_MS = 60_000;

interface Entry {
  item: FeedItem;
  storedAt: number;
}

/** How a load that was cancelled by a sign-out ends for whoever waited for it. */
export class PostLoadDropped extends Error {
  override name = 'PostLoadDropped';
}

export interface PostDetailCache {
  /** The item when it was stored at most the freshness window ago; an older entry is removed. */
  get(postId: string): FeedItem | undefined;
  put(postId: string, item: FeedItem): void;
  seed(item: FeedItem): void;
  /**
   * Loads the post, sharing a load already in flight; the result is stored. When the post was
   * changed (`update`) while the load ran, the changed entry stays and is what the load gives.
   */
  load(postId: string): Promise<FeedItem>;
  /** Loads unless a load is in flight; failures are ignored. */
  prefetch(postId: string): void;
  /** Replaces a held entry (fresh or not) by the changed item; nothing when none is held. */
  update(postId: string, change: (item: FeedItem) => FeedItem): void;
  /** Empties the cache and cancels every load (sign-out). */
  clear(): void;
}

export interface PostDetailCacheDeps {
  now: () => number;
  fetch: (postId: string, signal: AbortSignal) => Promise<FeedItem>;
}

export function createPostDetailCache({ now, fetch }: PostDetailCacheDeps): PostDetailCache {
  const entries = new Map<string, Entry>();
  const inFlight = new Map<string, Promise<FeedItem>>();
  // Posts changed while their load ran: the loaded copy is older than the change.
  const changedDuringLoad = new Set<string>();
  const requests = createRequestScope();

  const put = (postId: string, item: FeedItem) => {
    entries.delete(postId);
    entries.set(postId, { item, storedAt: now() });
    if (entries.size <= POST_CACHE_LIMIT) return;
    let oldest: string | undefined;
    let oldestAt = Infinity;
    for (const [id, entry] of entries)
      if (entry.storedAt < oldestAt) {
        oldest = id;
        oldestAt = entry.storedAt;
      }
    if (oldest !== undefined) entries.delete(oldest);
  };

  const settle = (postId: string, item: FeedItem): FeedItem => {
    const changed = changedDuringLoad.has(postId) ? entries.get(postId)?.item : undefined;
    if (changed) return changed;
    put(postId, item);
    return item;
  };

  const load = (postId: string): Promise<FeedItem> => {
    const running = inFlight.get(postId);
    if (running) return running;
    changedDuringLoad.delete(postId);
    const loading = requests
      .latest(postId, (signal) => fetch(postId, signal))
      .then((answer) => {
        if (answer === DROPPED) throw new PostLoadDropped('The post load was cancelled');
        return settle(postId, answer);
      })
      .finally(() => {
        // A load cancelled by a sign-out must not take the entry of a load started after it.
        if (inFlight.get(postId) !== loading) return;
        inFlight.delete(postId);
        changedDuringLoad.delete(postId);
      });
    inFlight.set(postId, loading);
    return loading;
  };

  return {
    get(postId) {
      const entry = entries.get(postId);
      if (!entry) return undefined;
      if (now() - entry.storedAt > POST_FRESH_FOR_MS) {
        entries.delete(postId);
        return undefined;
      }
      return entry.item;
    },
    put,
    seed: (item) => put(item.post.id, item),
    load,
    prefetch(postId) {
      if (inFlight.has(postId)) return;
      load(postId).catch(() => undefined);
    },
    update(postId, change) {
      const entry = entries.get(postId);
      if (!entry) return;
      put(postId, change(entry.item));
      if (inFlight.has(postId)) changedDuringLoad.add(postId);
    },
    clear() {
      requests.reset();
      entries.clear();
      inFlight.clear();
      changedDuringLoad.clear();
    },
  };
}

export const postDetailCache = createPostDetailCache({ now: () => Date.now(), fetch: fetchPostDetail });

// The viewer's likes and reposts belong to the signed-in listener.
registerSessionStore('postDetailCache', { reset: () => postDetailCache.clear() });
