// The feed item every post screen holds, read tolerantly from the service's replies. The post record
// is kept exactly as the service sent it (screens replace it, never change it in place); the derived
// values in postRules read it.
import { asFields, identifier, type Fields } from '../../shared/records/readValues';

/** A post as the service sent it; only `id` is guaranteed. */
export type PostRecord = Fields & { id: string };

export interface PostViewer {
  isLiked: boolean;
  isReposted: boolean;
}

export interface FeedItem {
  type: 'post';
  post: PostRecord;
  viewer: PostViewer;
}

const POST_TYPE = 'post';

function flag(viewer: Fields | null, camel: string, snake: string): boolean {
  if (!viewer) return false;
  const value = viewer[camel] ?? viewer[snake];
  return value === true;
}

/** The listener's state for a post; a missing viewer or flag reads as false. */
export function readViewer(value: unknown): PostViewer {
  const viewer = asFields(value);
  return {
    isLiked: flag(viewer, 'isLiked', 'is_liked'),
    isReposted: flag(viewer, 'isReposted', 'is_reposted'),
  };
}

/** A post record with a usable id (text or a number written as text), else null. */
export function readPostRecord(value: unknown): PostRecord | null {
  const post = asFields(value);
  if (!post) return null;
  const id = identifier(post.id);
  return id === null ? null : { ...post, id };
}

/** One entry of a feed page: dropped (null) when it is not an object, lacks `post.id` or has another type. */
export function readFeedEntry(value: unknown): FeedItem | null {
  const entry = asFields(value);
  if (!entry) return null;
  if (entry.type !== undefined && entry.type !== null && entry.type !== POST_TYPE) return null;
  const post = readPostRecord(entry.post);
  if (!post) return null;
  return { type: POST_TYPE, post, viewer: readViewer(entry.viewer) };
}

/** A count as a whole number not below 0; anything else (absent, negative, text) is 0. */
export function readCount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.floor(value) : 0;
}

const COUNT_FIELDS = ['like_count', 'repost_count', 'comment_count'] as const;
export type CountField = (typeof COUNT_FIELDS)[number];

/** A post detail reply as a feed item: the owner and the three counters filled in when missing. */
export function feedItemFromDetail(post: PostRecord, viewer: unknown): FeedItem {
  const ownerId = typeof post.owner_id === 'string' ? post.owner_id : null;
  const owner = asFields(post.owner) ?? { id: ownerId, username: 'user', avatar_url: null };
  const filled: PostRecord = { ...post, owner };
  for (const field of COUNT_FIELDS) filled[field] = readCount(post[field]);
  return { type: POST_TYPE, post: filled, viewer: readViewer(viewer) };
}
