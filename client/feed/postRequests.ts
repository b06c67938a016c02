// The service calls for reading and acting on posts.
import { endpoints } from '../api/endpoints';
import { apiRequest, apiRequestPaged } from '../api/request';
import { UserFacingError } from '../shared/failure/failureMessage';
import { asFields, identifier, listOf, optionalText, text } from '../shared/records/readValues';
import {
  feedItemFromDetail,
  readFeedEntry,
  readPostRecord,
  type FeedItem,
  type PostRecord,
} from './records/feedItem';

export const FEED_PAGE_SIZE = 8;
export const ENGAGEMENT_PAGE_SIZE = 30;
export const POST_NOT_FOUND = 'Post not found';
export const LOAD_LIKES_FAILED = 'Couldnt load likes';
export const LOAD_REPOSTS_FAILED = 'Couldnt load reposts';

export interface FeedPage {
  items: FeedItem[];
  nextCursor: string | null;
  hasMore: boolean;
}

export async function fetchFeedPage(cursor: string | null, signal?: AbortSignal): Promise<FeedPage> {
  const query: Record<string, string | number> = { limit: FEED_PAGE_SIZE };
  if (cursor) query.cursor = cursor;
  const reply = await apiRequestPaged<unknown>(endpoints.feedHome, { query, signal });
  return {
    items: listOf(asFields(reply.result)?.items, readFeedEntry),
    nextCursor: optionalText(reply.pagination?.nextCursor),
    hasMore: reply.pagination?.hasMore === true,
  };
}

export async function fetchPostDetail(postId: string, signal?: AbortSignal): Promise<FeedItem> {
  const result = asFields(await apiRequest<unknown>(endpoints.post(postId), { signal }));
  const post = readPostRecord(result?.post);
  if (!post) throw new UserFacingError(POST_NOT_FOUND);
  return feedItemFromDetail(post, result?.viewer);
}

const action = (path: string) => apiRequest(path, { method: 'POST' }).then(() => undefined);

export const sendLike = (postId: string, on: boolean) =>
  action(on ? endpoints.postLike(postId) : endpoints.postUnlike(postId));
export const sendRepost = (postId: string, on: boolean) =>
  action(on ? endpoints.postRepost(postId) : endpoints.postUnrepost(postId));
export const deletePost = (postId: string) => action(endpoints.postDelete(postId));
export const sendShareCount = (postId: string) => action(endpoints.postShare(postId));

export function sendImpression(postId: string): Promise<void> {
  return apiRequest(endpoints.feedImpression, {
    method: 'POST',
    body: { entityType: 'post', entityId: postId },
  }).then(() => undefined);
}

export function reportPost(post: PostRecord, reason: string): Promise<void> {
  return apiRequest(endpoints.reportCreate, {
    method: 'POST',
    body: {
      targetType: 'post',
      targetId: post.id,
      reason,
      reportedUserId: typeof post.owner_id === 'string' ? post.owner_id : null,
      content: { source: 'feed' },
    },
  }).then(() => undefined);
}

export type EngagementKind = 'likes' | 'reposts';

export interface EngagedUser {
  id: string;
  username: string;
  displayName: string;
  avatarUrl: string | null;
}

export interface EngagementPage {
  users: EngagedUser[];
  nextCursor: string | null;
  hasMore: boolean;
}

function readEngagedUser(value: unknown): EngagedUser | null {
  const user = asFields(value);
  const id = identifier(user?.id);
  if (!user || id === null) return null;
  return {
    id,
    username: text(user.username),
    displayName: text(user.display_name),
    avatarUrl: optionalText(user.avatar_url),
  };
}

export interface EngagementCursor {
  cursorCreatedAt: string;
  cursorUserId: string;
}

/** The first (or a later) page of who liked or reposted a post, read from the whole envelope. */
export async function fetchEngagement(
  postId: string,
  kind: EngagementKind,
  cursor?: EngagementCursor,
  signal?: AbortSignal,
): Promise<EngagementPage> {
  const path = kind === 'likes' ? endpoints.postLikes(postId) : endpoints.postReposts(postId);
  const query: Record<string, string | number> = { limit: ENGAGEMENT_PAGE_SIZE };
  if (cursor) Object.assign(query, cursor);
  const reply = asFields(await apiRequest<unknown>(path, { query, raw: true, signal }));
  const result = asFields(reply?.result);
  if (!reply || reply.success === false || !result) {
    const message = optionalText(asFields(reply?.error)?.message);
    throw new UserFacingError(message ?? (kind === 'likes' ? LOAD_LIKES_FAILED : LOAD_REPOSTS_FAILED));
  }
  const pagination = asFields(asFields(reply.metadata)?.pagination);
  return {
    users: listOf(result.users, readEngagedUser),
    nextCursor: optionalText(pagination?.nextCursor),
    hasMore: pagination?.hasMore === true,
  };
}
