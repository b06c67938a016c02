import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { postDetailCache } from '../../feed/postDetailCache';
import type { FeedItem } from '../../feed/records/feedItem';
import { readBackgroundLocation } from '../../frame/postModal';
import { deferred } from '../../shared/testing/deferred';
import type { PostPage } from '../service/profileListRequests';
import { PostGrid } from './PostGrid';

const requests = vi.hoisted(() => ({ fetchPostPage: vi.fn() }));
vi.mock('../service/profileListRequests', () => requests);

function item(id: string, artwork?: string): FeedItem {
  return {
    type: 'post',
    post: artwork ? { id, track: { artwork_url: artwork } } : { id },
    viewer: { isLiked: false, isReposted: false },
  };
}

function page(items: FeedItem[], nextCursor: string | null = null): PostPage {
  return { items, nextCursor, hasMore: nextCursor !== null };
}

function PostRoute() {
  const location = useLocation();
  return (
    <p data-testid="post-route">
      {location.pathname} over {readBackgroundLocation(location.state)?.pathname ?? 'nothing'}
    </p>
  );
}

function renderGrid(kind: 'posts' | 'reposts' = 'posts') {
  return render(
    <MemoryRouter initialEntries={['/u/ana']}>
      <Routes>
        <Route path="/u/:username" element={<PostGrid kind={kind} username="ana" />} />
        <Route path="/p/:postId" element={<PostRoute />} />
      </Routes>
    </MemoryRouter>,
  );
}

describe('PostGrid', () => {
  beforeEach(() => {
    requests.fetchPostPage.mockReset();
    postDetailCache.clear();
  });
  afterEach(() => vi.restoreAllMocks());

  it('shows the first page, then appends the next one from the held cursor', async () => {
    const next = deferred<PostPage>();
    requests.fetchPostPage
      .mockResolvedValueOnce(page([item('p1', 'https://x/a/{w}x{h}.jpg'), item('p2')], 'c1'))
      .mockReturnValueOnce(next.promise);
    renderGrid();
    expect(screen.getByText('Loading…')).toBeTruthy();
    await waitFor(() => expect(screen.getAllByRole('link', { name: 'Open post' })).toHaveLength(2));
    expect(requests.fetchPostPage).toHaveBeenCalledWith('posts', 'ana', null, expect.anything());
    expect(document.querySelector('img')?.getAttribute('src')).toBe('https://x/a/1000x1000.jpg');
    expect(screen.getByText('♪')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Load more' }));
    const more = screen.getByRole('button', { name: 'Loading…' });
    expect((more as HTMLButtonElement).disabled).toBe(true);
    expect(requests.fetchPostPage).toHaveBeenLastCalledWith('posts', 'ana', 'c1', expect.anything());
    await act(async () => next.resolve(page([item('p2'), item('p3')])));
    expect(screen.getAllByRole('link', { name: 'Open post' })).toHaveLength(3);
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
  });

  it('seeds and prefetches the post detail cache on hover and focus, and opens the post over the profile', async () => {
    const prefetch = vi.spyOn(postDetailCache, 'prefetch').mockImplementation(() => undefined);
    const shown = item('p1');
    requests.fetchPostPage.mockResolvedValueOnce(page([shown]));
    renderGrid();
    const cell = await screen.findByRole('link', { name: 'Open post' });
    expect(cell.getAttribute('href')).toBe('/p/p1');

    fireEvent.mouseEnter(cell);
    expect(postDetailCache.get('p1')).toEqual(shown);
    expect(prefetch).toHaveBeenCalledWith('p1');
    postDetailCache.clear();
    fireEvent.focus(cell);
    expect(postDetailCache.get('p1')).toEqual(shown);
    expect(prefetch).toHaveBeenCalledTimes(2);

    postDetailCache.clear();
    fireEvent.click(cell);
    expect(postDetailCache.get('p1')).toEqual(shown);
    expect(screen.getByTestId('post-route').textContent).toBe('/p/p1 over /u/ana');
  });

  it.each([
    ['posts', 'No posts yet.'],
    ['reposts', 'No reposts yet.'],
  ] as const)('an empty %s list reads "%s"', async (kind, text) => {
    requests.fetchPostPage.mockResolvedValueOnce(page([]));
    renderGrid(kind);
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it.each([
    [new ApiError('This account is private.', 403), 'This account is private.'],
    [new Error(''), 'Couldnt load posts'],
  ])('a failed first page shows its message (%s)', async (failure, text) => {
    requests.fetchPostPage.mockRejectedValueOnce(failure);
    renderGrid();
    expect((await screen.findByRole('alert')).textContent).toBe(text);
    expect(screen.queryByRole('link', { name: 'Open post' })).toBeNull();
  });

  it('"Try again" after a failed first page asks for the first page afresh', async () => {
    requests.fetchPostPage
      .mockRejectedValueOnce(new Error('offline'))
      .mockResolvedValueOnce(page([item('p1'), item('p2')]));
    renderGrid();
    fireEvent.click(await screen.findByRole('button', { name: 'Try again' }));
    expect(await screen.findAllByRole('link', { name: 'Open post' })).toHaveLength(2);
    expect(requests.fetchPostPage).toHaveBeenLastCalledWith('posts', 'ana', null, expect.anything());
  });

  it('a failed later page is silent and keeps the held posts', async () => {
    requests.fetchPostPage
      .mockResolvedValueOnce(page([item('p1')], 'c1'))
      .mockRejectedValueOnce(new Error('boom'));
    renderGrid();
    fireEvent.click(await screen.findByRole('button', { name: 'Load more' }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Load more' })).toBeTruthy());
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getAllByRole('link', { name: 'Open post' })).toHaveLength(1);
  });
});
