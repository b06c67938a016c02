// Comment records for tests: a plain text comment with the fields a test names changed.
import type { Comment } from './commentRecord';

export function testComment(fields: Partial<Comment> & { id: string }): Comment {
  return {
    kind: 'text',
    text: `text of ${fields.id}`,
    gifUrl: null,
    track: null,
    owner: { id: `usr_${fields.id}`, username: `user_${fields.id}`, display_name: null, avatar_url: null },
    created_at: '2026-12-01T10:00:00.000Z',
    like_count: 0,
    reply_count: 0,
    is_pinned: false,
    is_hidden: false,
    parent_comment_id: null,
    reply_to_user: null,
    viewer: { is_liked: false, is_owner: false },
    ...fields,
  };
}

/** The whole envelope of a list reply, as the service sends it. */
export function pageEnvelope(comments: unknown[], nextCursor: string | null = null) {
  return {
    success: true,
    result: { comments },
    metadata: { pagination: { nextCursor, hasMore: nextCursor !== null } },
  };
}
