import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRequest, apiRequestPaged } from '../api/request';
import { fetchEngagement, fetchFeedPage, fetchPostDetail, reportPost } from './postRequests';

vi.mock('../api/request', () => ({ apiRequest: vi.fn(), apiRequestPaged: vi.fn() }));
const request = vi.mocked(apiRequest);
const paged = vi.mocked(apiRequestPaged);

beforeEach(() => {
  request.mockReset();
  paged.mockReset();
});

describe('feed page', () => {
  it('asks 8 posts, leaves out an empty cursor and keeps only readable entries', async () => {
    paged.mockResolvedValueOnce({
      result: { items: [{ post: { id: 'a' } }, { type: 'ad', post: { id: 'b' } }, 'x', { post: {} }] },
      pagination: null,
    });
    const page = await fetchFeedPage(null);
    expect(paged).toHaveBeenCalledWith('/feed/home', expect.objectContaining({ query: { limit: 8 } }));
    expect(page).toEqual({
      items: [{ type: 'post', post: { id: 'a' }, viewer: { isLiked: false, isReposted: false } }],
      nextCursor: null,
      hasMore: false,
    });
  });

  it('sends the cursor and reads the pagination', async () => {
    paged.mockResolvedValueOnce({ result: { items: [] }, pagination: { nextCursor: 'c2', hasMore: true } });
    const page = await fetchFeedPage('c1');
    expect(paged).toHaveBeenCalledWith(
      '/feed/home',
      expect.objectContaining({ query: { limit: 8, cursor: 'c1' } }),
    );
    expect(page).toMatchObject({ nextCursor: 'c2', hasMore: true });
  });
});

describe('post detail', () => {
  it('fails with "Post not found" without a post id, and encodes the id in the path', async () => {
    request.mockResolvedValueOnce({ viewer: {} });
    await expect(fetchPostDetail('a/b')).rejects.toThrow('Post not found');
    expect(request).toHaveBeenCalledWith('/posts/a%2Fb', expect.anything());
  });
});

describe('likers and reposters', () => {
  it.each([
    ['a refused envelope', { success: false, error: { message: 'Slow down' } }, 'likes', 'Slow down'],
    ['no result, likers', { success: true }, 'likes', 'Couldnt load likes'],
    ['no result, reposters', { success: true }, 'reposts', 'Couldnt load reposts'],
    ['not an envelope', 'oops', 'reposts', 'Couldnt load reposts'],
  ] as const)('%s fails with its message', async (_, reply, kind, message) => {
    request.mockResolvedValueOnce(reply);
    await expect(fetchEngagement('p1', kind)).rejects.toThrow(message);
  });

  it('reads the users of the whole envelope with the raw flag and the 30 limit', async () => {
    request.mockResolvedValueOnce({
      success: true,
      result: {
        users: [{ id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: null }, { username: 'no id' }],
      },
      metadata: { pagination: { nextCursor: 'n', hasMore: true } },
    });
    const page = await fetchEngagement('p1', 'likes');
    expect(request).toHaveBeenCalledWith(
      '/posts/p1/likes',
      expect.objectContaining({ raw: true, query: { limit: 30 } }),
    );
    expect(page).toEqual({
      users: [{ id: 'u1', username: 'ana', displayName: 'Ana', avatarUrl: null }],
      nextCursor: 'n',
      hasMore: true,
    });
  });
});

it('reports a post with its author and the feed as source', async () => {
  request.mockResolvedValueOnce({});
  await reportPost({ id: 'p1', owner_id: 'u9' }, 'spam');
  expect(request).toHaveBeenCalledWith('/reports/create', {
    method: 'POST',
    body: {
      targetType: 'post',
      targetId: 'p1',
      reason: 'spam',
      reportedUserId: 'u9',
      content: { source: 'feed' },
    },
  });
});
