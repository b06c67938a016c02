import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { initialFeedState, useFeedStore, type FeedState } from '../feedStore';
import type { FeedItem } from '../records/feedItem';
import { FeedScreen } from './FeedScreen';

vi.mock('./FeedView', () => ({ FeedView: () => <p>the posts</p> }));

const item: FeedItem = { type: 'post', post: { id: 'p1' }, viewer: { isLiked: false, isReposted: false } };
const loadInitial = vi.fn(() => Promise.resolve());
const refresh = vi.fn(() => Promise.resolve());

function show(state: Partial<FeedState>) {
  useFeedStore.setState({ ...initialFeedState, ...state, loadInitial, refresh });
  render(
    <MemoryRouter>
      <FeedScreen />
    </MemoryRouter>,
  );
}

beforeEach(() => {
  loadInitial.mockClear();
  refresh.mockClear();
});

describe('feed screen states', () => {
  it.each([
    ['nothing loaded yet', {}, 'Loading your feed…'],
    ['the first load running', { isLoading: true, loadedAt: 1 }, 'Loading your feed…'],
    ['a failed first load', { error: 'Feed is resting', loadedAt: null }, 'Couldnt load feed'],
    ['an empty feed', { loadedAt: 1 }, 'Your feed is quiet'],
    ['posts', { items: [item], loadedAt: 1 }, 'the posts'],
    ['posts and a failed reload', { items: [item], loadedAt: 1, error: 'Feed is resting' }, 'the posts'],
    ['an empty feed refreshing', { loadedAt: 1, isRefreshing: true }, 'the posts'],
  ])('%s', (_, state, text) => {
    show(state);
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(loadInitial).toHaveBeenCalledWith();
    expect(document.title).toBe('Home · Velko Music');
  });

  it('"Try again" reloads', () => {
    show({ error: 'Feed is resting' });
    expect(screen.getByText('Feed is resting')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(refresh).toHaveBeenCalled();
  });
});
