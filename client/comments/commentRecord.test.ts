import { describe, expect, it } from 'vitest';
import { readComment, readCommentEnvelope } from './commentRecord';

describe('comment record', () => {
  it('reads the service record; content.kind wins over kind', () => {
    const comment = readComment({
      id: 'cmt_1',
      kind: 'text',
      content: { kind: 'gif', text: '', gif: { url: 'https://x/g.gif' } },
      owner: { username: 'ada', display_name: 'Ada', avatar_url: null },
      created_at: '2026-12-01T10:00:00.000Z',
      like_count: 2,
      is_pinned: true,
      parent_comment_id: 'cmt_0',
      reply_to_user: { username: 'bob' },
      viewer: { is_liked: true, is_owner: false },
    });
    expect(comment).toMatchObject({
      id: 'cmt_1',
      kind: 'gif',
      gifUrl: 'https://x/g.gif',
      like_count: 2,
      reply_count: null,
      is_pinned: true,
      parent_comment_id: 'cmt_0',
      reply_to_user: { username: 'bob' },
      viewer: { is_liked: true, is_owner: false },
    });
  });

  it('a comment without an owner or counts is kept with empty values; one without an id is dropped', () => {
    expect(readComment({ id: 'c' })).toMatchObject({ owner: null, like_count: 0, text: '', kind: 'text' });
    expect(readComment({ content: { text: 'x' } })).toBeNull();
    expect(readComment('nope')).toBeNull();
  });
});

describe('comment list envelope', () => {
  it('reads the comments and the pagination', () => {
    const { page } = readCommentEnvelope({
      success: true,
      result: { comments: [{ id: 'a' }, { bad: 1 }, { id: 'b' }] },
      metadata: { pagination: { nextCursor: 'cm:0:1:a', hasMore: true } },
    });
    expect(page).toEqual({
      comments: [expect.objectContaining({ id: 'a' }), expect.objectContaining({ id: 'b' })],
      nextCursor: 'cm:0:1:a',
      hasMore: true,
    });
  });

  it.each([
    ['success false with a message', { success: false, error: { message: 'Nope.' } }, 'Nope.'],
    ['success false without a message', { success: false }, ''],
    ['no result', { success: true }, ''],
    ['not an object', 'garbage', ''],
  ])('%s is a refusal', (_, envelope, refusal) => {
    expect(readCommentEnvelope(envelope)).toEqual({ page: null, refusal });
  });

  it('a result without comments is an empty page', () => {
    expect(readCommentEnvelope({ success: true, result: {} }).page).toEqual({
      comments: [],
      nextCursor: null,
      hasMore: false,
    });
  });
});
