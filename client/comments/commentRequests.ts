// The service calls of comment threads. Lists are read in their whole envelope; a refusal inside
// it fails with its own message, else the list's own sentence.
import { endpoints } from '../api/endpoints';
import { apiRequest } from '../api/request';
import { UserFacingError } from '../shared/failure/failureMessage';
import { readComment, readCommentEnvelope, type Comment, type CommentPage } from './commentRecord';

export const LOAD_COMMENTS_FAILED = 'Couldnt load comments';
export const LOAD_REPLIES_FAILED = 'Couldnt load replies';

interface PageAsk {
  limit: number;
  cursor?: string | null;
  signal?: AbortSignal;
}

async function listRequest(path: string, ask: PageAsk, fallback: string): Promise<CommentPage> {
  const query: Record<string, string | number> = { limit: ask.limit };
  if (ask.cursor) query.cursor = ask.cursor;
  const reply = await apiRequest<unknown>(path, { query, raw: true, signal: ask.signal });
  const { page, refusal } = readCommentEnvelope(reply);
  if (!page) throw new UserFacingError(refusal || fallback);
  return page;
}

/** Where comments hang: a track of the own catalogue, or a post. */
export type CommentTarget = { kind: 'track'; id: string } | { kind: 'post'; id: string };

export function fetchComments(target: CommentTarget, ask: PageAsk): Promise<CommentPage> {
  const path =
    target.kind === 'track' ? endpoints.trackComments(target.id) : endpoints.postComments(target.id);
  return listRequest(path, ask, LOAD_COMMENTS_FAILED);
}

export function fetchReplies(target: CommentTarget, commentId: string, ask: PageAsk): Promise<CommentPage> {
  const path =
    target.kind === 'track'
      ? endpoints.trackCommentReplies(target.id, commentId)
      : endpoints.postCommentReplies(target.id, commentId);
  return listRequest(path, ask, LOAD_REPLIES_FAILED);
}

export interface NewComment {
  text: string;
  parentCommentId: string | null;
  replyToCommentId: string | null;
}

/** Posts a text comment. Track comments send both ids (null when none); post comments leave them out. */
export async function createComment(target: CommentTarget, comment: NewComment): Promise<Comment | null> {
  if (target.kind === 'track') {
    const body = { kind: 'text', ...comment };
    const reply = await apiRequest<{ comment?: unknown }>(endpoints.trackCommentCreate(target.id), {
      method: 'POST',
      body,
      once: true,
    });
    return readComment(reply?.comment);
  }
  const body: Record<string, string> = { kind: 'text', text: comment.text };
  if (comment.parentCommentId) body.parentCommentId = comment.parentCommentId;
  if (comment.replyToCommentId) body.replyToCommentId = comment.replyToCommentId;
  const reply = await apiRequest<{ comment?: unknown }>(endpoints.postCommentCreate(target.id), {
    method: 'POST',
    body,
    once: true,
  });
  return readComment(reply?.comment);
}

export function sendCommentLike(targetKind: CommentTarget['kind'], commentId: string, on: boolean) {
  const path =
    targetKind === 'track'
      ? (on ? endpoints.commentLike : endpoints.commentUnlike)(commentId)
      : (on ? endpoints.postCommentLike : endpoints.postCommentUnlike)(commentId);
  return apiRequest(path, { method: 'POST' });
}

export function sendCommentPin(commentId: string, pinned: boolean) {
  return apiRequest((pinned ? endpoints.commentPin : endpoints.commentUnpin)(commentId), { method: 'POST' });
}

export function sendCommentHide(commentId: string, hidden: boolean) {
  return apiRequest((hidden ? endpoints.commentHide : endpoints.commentUnhide)(commentId), {
    method: 'POST',
  });
}

export function deleteComment(commentId: string) {
  return apiRequest(endpoints.commentDelete(commentId), { method: 'POST' });
}

export function reportComment(commentId: string, reason: string) {
  return apiRequest(endpoints.reportCreate, {
    method: 'POST',
    body: {
      targetType: 'comment',
      targetId: commentId,
      reason,
      content: {},
      status: 'open',
      priority: 'normal',
    },
  });
}
