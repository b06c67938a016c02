// The one place the profile grids reach the post detail cache. The cache belongs to the feed; the
// app composition connects it here, and until it does, seeding and prefetching reach nobody.
import type { GridFeedItem } from '../records/postGridItem';

export interface PostDetailCacheLink {
  seed(item: GridFeedItem): void;
  prefetch(postId: string): void;
}

let connected: PostDetailCacheLink | null = null;

export function connectPostDetailCache(link: PostDetailCacheLink | null): void {
  connected = link;
}

export function seedPostDetail(item: GridFeedItem): void {
  connected?.seed(item);
}

/** Seeds the cache with the held item and asks for the full post in the background. */
export function warmPostDetail(item: GridFeedItem): void {
  connected?.seed(item);
  connected?.prefetch(item.post.id);
}
