import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { initialFeedState, useFeedStore } from '../feedStore';
import { postDetailCache } from '../postDetailCache';
import * as postRequests from '../postRequests';
import type { FeedItem } from '../records/feedItem';
import { PostPage } from './PostPage';

vi.mock('../postRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchPostDetail: vi.fn(),
  sendLike: vi.fn(),
  sendRepost: vi.fn(),
}));
vi.mock('../../player/playerContext', () => ({
  usePlayerState: <T,>(select: (state: { isPlaying: boolean }) => T) => select({ isPlaying: false }),
}));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => ({ user: { id: 'usr_me' } }) }));
vi.mock('../comments/PostCommentsSlot', () => ({
  PostCommentsSlot: ({ onCommentCreated }: { onCommentCreated: () => void }) => (
    <button type="button" onClick={onCommentCreated}>
      add a comment
    </button>
  ),
}));

const api = vi.mocked(postRequests);

function post(fields: Partial<FeedItem['post']> = {}, viewer: Partial<FeedItem['viewer']> = {}): FeedItem {
  return {
    type: 'post',
    post: {
      id: 'p1',
      owner_id: 'usr_ana',
      owner: { id: 'usr_ana', username: 'ana' },
      like_count: 3,
      ...fields,
    },
    viewer: { isLiked: false, isReposted: false, ...viewer },
  };
}

function showPost() {
  render(
    <MemoryRouter>
      <PostPage postId="p1" mode="page" />
    </MemoryRouter>,
  );
}

const likeButton = () => screen.getByRole('button', { name: /^(Like|Unlike)$/ });
/** The count shown with the like button, which describes it. */
const likeCount = () => {
  const id = likeButton().getAttribute('aria-describedby');
  return id ? document.getElementById(id)?.textContent : null;
};

beforeEach(() => {
  vi.resetAllMocks();
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
  api.sendLike.mockResolvedValue(undefined);
});
afterEach(() => {
  postDetailCache.clear();
  useFeedStore.setState(initialFeedState);
  vi.restoreAllMocks();
});

describe('loading the post', () => {
  it('shows a cached copy at once and then the fresh one, titled after its owner', async () => {
    postDetailCache.seed(post({ like_count: 3 }));
    const fresh = deferred<FeedItem>();
    api.fetchPostDetail.mockReturnValue(fresh.promise);
    showPost();
    expect(likeCount()).toBe('3');
    expect(screen.queryByText('Loading post…')).toBeNull();
    await act(async () => fresh.resolve(post({ like_count: 4 })));
    expect(likeCount()).toBe('4');
    expect(document.title).toBe('Post by @ana · Velko Music');
  });

  it.each([
    ['a missing post', new ApiError('Nothing here', 404), 'Post not found'],
    ['a refusal', new ApiError('This post is private', 403), 'This post is private'],
    ['a transport failure', new TypeError('offline'), 'Couldnt load post'],
  ])('without a cached copy, %s shows its sentence', async (_, failure, shown) => {
    const loading = deferred<FeedItem>();
    api.fetchPostDetail.mockReturnValue(loading.promise);
    showPost();
    expect(screen.getByText('Loading post…')).toBeInTheDocument();
    await act(async () => loading.reject(failure));
    expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it('a failure while a fresh cached copy exists keeps the copy and shows nothing', async () => {
    postDetailCache.seed(post());
    api.fetchPostDetail.mockRejectedValue(new ApiError('Service is down', 503));
    showPost();
    await act(async () => undefined);
    expect(likeCount()).toBe('3');
    expect(screen.queryByText('Service is down')).toBeNull();
  });
});

describe('like', () => {
  it('a like pressed while the fresh copy loads stays, and the next press sends unlike', async () => {
    postDetailCache.seed(post({ like_count: 3 }));
    const fresh = deferred<FeedItem>();
    api.fetchPostDetail.mockReturnValue(fresh.promise);
    showPost();
    fireEvent.click(likeButton());
    await act(async () => fresh.resolve(post({ like_count: 3 })));
    expect(likeButton()).toHaveAccessibleName('Unlike');
    expect(likeCount()).toBe('4');
    expect(postDetailCache.get('p1')).toMatchObject({ viewer: { isLiked: true }, post: { like_count: 4 } });
    fireEvent.click(likeButton());
    expect(api.sendLike.mock.calls.map(([, on]) => on)).toEqual([true, false]);
  });

  it('reaches the feed\u2019s copy of the post under the modal, and a refusal puts both back', async () => {
    const feedCopy = post({ like_count: 3, comment_count: 9 });
    useFeedStore.setState({ ...initialFeedState, items: [feedCopy] });
    api.fetchPostDetail.mockResolvedValue(post({ like_count: 3 }));
    const refused = deferred<undefined>();
    api.sendLike.mockReturnValueOnce(refused.promise);
    showPost();
    await act(async () => undefined);
    fireEvent.click(likeButton());
    expect(useFeedStore.getState().items[0]).toMatchObject({
      viewer: { isLiked: true },
      post: { like_count: 4, comment_count: 9 },
    });
    await act(async () => refused.reject(new Error('offline')));
    expect(likeButton()).toHaveAccessibleName('Like');
    expect(useFeedStore.getState().items[0]).toMatchObject({
      viewer: { isLiked: false },
      post: { like_count: 3 },
    });
  });

  it('unliking a post whose count is 0 but which the viewer liked shows 0', async () => {
    api.fetchPostDetail.mockResolvedValue(post({ like_count: 0 }, { isLiked: true }));
    showPost();
    await act(async () => undefined);
    fireEvent.click(likeButton());
    expect(likeCount()).toBe('0');
  });
});

describe('comments', () => {
  it('a new comment raises the count on screen and in the cache', async () => {
    api.fetchPostDetail.mockResolvedValue(post({ comment_count: 2 }));
    showPost();
    await act(async () => undefined);
    fireEvent.click(screen.getByRole('button', { name: 'add a comment' }));
    expect(screen.getByRole('button', { name: 'Comments' })).toHaveAccessibleDescription('3');
    expect(postDetailCache.get('p1')?.post.comment_count).toBe(3);
  });
});
